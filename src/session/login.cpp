#include "session/login.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "exchange/envelope.h"
#include "exchange/login_records.h"
#include "quarvel/errors.h"
#include "runtime/address.h"
#include "runtime/callback_gate.h"
#include "runtime/digest.h"
#include "runtime/encoding.h"
#include "runtime/last_error.h"
#include "runtime/text.h"
#include "runtime/trace.h"
#include "session/cloud.h"
#include "session/ret_codes.h"
#include "transport/iocp.h"

namespace TQ_QUARVEL {
namespace {

// Devices are given this long between the connect and the first byte.
constexpr Milliseconds kPauseBeforeLogin{50};
// A P2P-carried device that answers with this interval wants one connection for all its live streams.
constexpr int32_t kSharedMediaAliveInterval = 21;

struct CustomerVariant {
  uint32_t customer;
  LoginClientType loginType;
  EncryptType encryptType;
  std::string_view passwordPrefix;
};

constexpr CustomerVariant kUserDataVariants[] = {
    {VELTRA_CUSTOMER_FENRO, LoginClientType::kWeb, EncryptType::kFenro, "FENRO_"},
    {VELTRA_CUSTOMER_PENDRA, LoginClientType::kPendra, EncryptType::kPendra, "Pendra_"},
    {VELTRA_CUSTOMER_OSTREL, LoginClientType::kWeb, EncryptType::kOstrel, "Ostrel_"},
};
// Its encryption type has no name of its own, so it travels under the last one of the table.
constexpr CustomerVariant kDeviceInfoVariant = {VELTRA_CUSTOMER_DRAVIK, LoginClientType::kWeb, EncryptType{7},
                                                "DRAVIK_"};

void Apply(const CustomerVariant& variant, uint32_t customer, LoginRequest& request) {
  if (customer != variant.customer) return;
  request.loginType = variant.loginType;
  request.encryptType = variant.encryptType;
  request.passWord.insert(0, variant.passwordPrefix);
}

LoginRequest FillLoginRequest(const LoginArguments& arguments, const LoginSettings& settings) {
  LoginRequest request{.userName = AnsiToUtf8(arguments.userName),
                       .passWord = HashPassword(TextOrEmpty(arguments.password)),
                       .encryptType = EncryptType::kMd5,
                       .loginType = LoginClientType::kWeb};
  switch (arguments.clientType) {
    case VELTRA_CLIENT_UPGRADE: request.loginType = LoginClientType::kUpgrade; break;
    case VELTRA_CLIENT_OLVENHAUS: request.loginType = LoginClientType::kOlvenhaus; break;
    case VELTRA_CLIENT_TZ515: request.loginType = LoginClientType::kTz515; break;
    case VELTRA_CLIENT_PMWX:
    case VELTRA_CLIENT_PMWX_ALTERNATE: request.encryptType = EncryptType::kPmwx; break;
    case VELTRA_CLIENT_DIGEST_GIVEN: request.passWord = TextOrEmpty(arguments.password); break;
    default: break;
  }
  for (const CustomerVariant& variant : kUserDataVariants) Apply(variant, settings.userDataType, request);
  if (arguments.info) Apply(kDeviceInfoVariant, static_cast<uint32_t>(arguments.info->customer), request);
  return request;
}

Bytes JsonLoginPacket(const LoginArguments& arguments, const LoginSettings& settings) {
  const std::string text = TExchangeAL<LoginRequest>::Build(FillLoginRequest(arguments, settings));
  return FramePacket({.messageId = MessageId::kLogin}, AsBytes(text));
}

// The user name, the digest, a word of -1, and zeros.
Bytes RelayLoginPacket(const LoginArguments& arguments) {
  constexpr size_t kFieldSize = 128;
  constexpr size_t kRecordSize = 292;
  Bytes record(kRecordSize);
  const std::string userName = AnsiToUtf8(arguments.userName);
  std::ranges::copy(CutUtf8(userName, kFieldSize), record.begin());
  std::ranges::copy(HashPassword(TextOrEmpty(arguments.password)), record.begin() + kFieldSize);
  StoreLittleEndian<int32_t>(record, 2 * kFieldSize, -1);
  return FrameRelayMessage(RelayHeader::Type::kLogin, record);
}

// A relay speaks for one channel and numbers its results in its own way.
LoginResponse ReadRelayReply(ByteView reply) {
  constexpr uint32_t kFirstCode = 100;
  constexpr int32_t kRetOfCode[] = {100, 101, 103, 117, 104, 105, 106, 107,
                                    102, 108, 109, 110, 111, 116, 109};
  if (reply.size() < RelayHeader::kSize + sizeof(uint32_t)) return {};
  const uint32_t index = LoadLittleEndian<uint32_t>(reply, RelayHeader::kSize) - kFirstCode;
  return {.channelNum = 1, .ret = index < std::size(kRetOfCode) ? kRetOfCode[index] : kRetUnknownError};
}

LoginResponse ReadJsonReply(ByteView reply) {
  if (reply.size() < PacketHeader::kSize) return {};
  return TExchangeAL<LoginResponse>::Parse(ReplyEnvelope(AsText(reply.subspan(PacketHeader::kSize))));
}

// A cloud identifier is not a host name. Nor is the address of the three connect types after the relay,
// which have no socket: they must fail as such, not on the look-up.
std::optional<std::string> ResolveAddress(std::string_view address, ConnectType type) {
  constexpr ConnectType kLastUnresolvedType{7};
  const bool asGiven =
      type == ConnectType::kP2p || (type > ConnectType::kRelay && type <= kLastUnresolvedType);
  if (asGiven || InetPton6(address)) return std::string(address);
  return ResolveHost(address);
}

Failure AlsoAsLastError(int32_t code) {
  StoreLastError(code);
  return Failure{code};
}

Result<SocketPtr> ConnectDevice(const Endpoint& remote, const LoginArguments& arguments,
                                const LoginSettings& settings) {
  SocketPtr socket = CreateDeviceSocket(arguments.connectType);
  if (!socket) return Failure{VELTRA_ERROR_GENERAL};

  const bool p2p = arguments.connectType == ConnectType::kP2p;
  int32_t* const cloudLink = arguments.info ? arguments.info->cloudLink : nullptr;
  for (int32_t attempt = 0; attempt < settings.connectTries; ++attempt) {
    const int32_t result = socket->Connect(settings.localBind, remote, settings.connectWait, cloudLink);
    if (p2p) TracePrint("qz_nat_connect[%d]\n", result);
    if (result >= kSocketOk) return socket;
    if (result == kSocketNotAttached && !p2p) break;
  }
  if (!p2p) return Failure{VELTRA_ERROR_CONNECT};
  if (arguments.info) DescribeCloudFailure(*arguments.info);
  return AlsoAsLastError(VELTRA_ERROR_P2P_LOGIN);
}

}  // namespace

Result<AcceptedLogin> LoginDevice(const LoginArguments& arguments, const LoginSettings& settings) {
  // No reply could be delivered, and every session would wait with this login.
  if (InPacketCallback()) return Failure{VELTRA_ERROR_TIMEOUT};

  const auto address = ResolveAddress(arguments.address, arguments.connectType);
  if (!address) return AlsoAsLastError(VELTRA_ERROR_HOST_NAME);
  const Endpoint remote{*address, arguments.port};
  const auto connected = ConnectDevice(remote, arguments, settings);
  if (!connected) return Failure{connected.Error()};
  const SocketPtr& socket = *connected;

  const bool relayed = arguments.connectType == ConnectType::kRelay;
  if (relayed) socket->SetSocketKind(SocketKind::kRelay);
  OsSleep(kPauseBeforeLogin);
  const AnswerWait awaited = socket->AwaitAnswer();
  // A request that is lost shows as the missing reply.
  socket->Send(relayed ? RelayLoginPacket(arguments) : JsonLoginPacket(arguments, settings));
  const CallbackGate::Draining draining;
  const auto reply = socket->GetLoginReply(settings.connectWait);
  if (!reply) return Failure{VELTRA_ERROR_TIMEOUT};

  const LoginResponse response = relayed ? ReadRelayReply(*reply) : ReadJsonReply(*reply);
  if (response.ret != kRetOk) return Failure{RetCodeToError(response.ret)};
  return AcceptedLogin{socket,
                       {.connectType = arguments.connectType,
                        .local = settings.localBind,
                        .remote = remote,
                        .sessionId = response.sessionId,
                        .loginInfo = {response.deviceType, response.channelNum, response.extraChannel},
                        .sharedMediaConnection = arguments.connectType == ConnectType::kP2p &&
                                                 response.aliveInterval == kSharedMediaAliveInterval}};
}

}  // namespace TQ_QUARVEL
