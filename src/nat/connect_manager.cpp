#include "nat/connect_manager.h"

#include <atomic>
#include <cstdio>
#include <random>

#include "nat/kp_print.h"
#include "nat/server_query.h"
#include "runtime/text.h"
#include "runtime/trace.h"

namespace TQ_QUARVEL {
namespace {

using namespace std::chrono_literals;

constexpr QueryTiming kServerListTiming{.resendEvery = 500ms, .wait = 3s};
constexpr auto kConnectLimit = 20s;
constexpr int32_t kFirstConnectionId = 100;
constexpr uint32_t kConnectionIdCount = kIdleIdStep - kFirstConnectionId;

// They run on from one start to the next, so that a late caller's id or datagram meets no new connection.
std::atomic<uint32_t> connectionsMade = 0;
std::atomic<uint32_t> nextSerialNumber = 1000;

int32_t KeyOf(int32_t id) { return id % kIdleIdStep; }

bool IsServerAddress(UdpAddress address) {
  const uint32_t firstPart = address.ip >> 24;
  return firstPart != 0 && firstPart != UINT8_MAX;
}

std::optional<std::vector<std::string>> GetServerList(UdpAddress server, const std::stop_token& stop) {
  std::optional<ServerListResponse> answer;
  ServerQuery(stop).Ask(server, Encode(MessageWord::SEVLIST_REQ), kServerListTiming, [&](ByteView datagram) {
    answer = Decode<ServerListResponse>(datagram);
    return answer.has_value();
  });
  kp_print_info(kNatTag, "wait===SEVLIST_RSP result[%d]\n", answer ? 0 : -1);
  if (answer) return answer->servers;
  std::printf("CConnectManager failed =====GetServerList Timeout>>>\n");
  return std::nullopt;
}

std::string MakeClientId(NatClientKind kind) {
  const char* word = kind == NatClientKind::kWeb     ? "IEClient"
                     : kind == NatClientKind::kPhone ? "PhoneClient"
                                                     : "DevClient";
  std::random_device random;
  return FormatText("%s-%s-%04u%04u%04u", "!kqnatuuid", word, OsTickCount(), random() % 10000,
                    random() % 0x8000);
}

}  // namespace

Result<std::shared_ptr<CConnectManager>> CConnectManager::Init(NatSettings settings,
                                                               const std::stop_token& stop) {
  const UdpAddress server = UdpAddress::From(settings.serverAddress, kNatServerPort);
  if (settings.serverAddress.empty()) return Failure{kNatNoServerAddress};
  if (!IsServerAddress(server)) return Failure{kNatBadServerAddress};
  if (settings.serverPort != kNatServerPort && settings.serverPort != kLegacyNatServerPort) {
    return Failure{kNatBadServerPort};
  }

  const auto testServers = GetServerList(server, stop);
  if (!testServers) return Failure{kNatNoServerList};
  const NatType natType =
      testServers->size() < 2 ? NatType::kTooFewServers : NatTypeTest(server.ip, *testServers, stop);
  std::printf("%s\n", NatTypeReport(natType).c_str());

  const bool isDevice = !settings.uuid.empty();
  const bool clientKind =
      settings.clientKind == NatClientKind::kWeb || settings.clientKind == NatClientKind::kPhone;
  if (isDevice && clientKind) return Failure{kNatClientHasUuid};

  const uint16_t localPort = settings.localPort;
  auto manager = std::make_shared<CConnectManager>(std::move(settings), server, natType);
  if ((isDevice && !manager->StartDeviceRole(localPort)) || !manager->events_.Start()) {
    return Failure{kNatSystemRefused};
  }
  if (!isDevice) {
    TracePrint("svrip[%s] port[%d]", server.IpText().c_str(), server.port);
    std::printf("m_initFlag[1], m_serverStatus[1]   CConnectManager success\n");
  }
  return manager;
}

CConnectManager::CConnectManager(NatSettings settings, UdpAddress server, NatType natType)
    : server_(server),
      natType_(natType),
      uuid_(settings.uuid.empty() ? MakeClientId(settings.clientKind)
                                  : settings.uuid.substr(0, kUuidFieldSize - 1)),
      callbacks_(std::move(settings.callbacks)),
      directory_(server.ip, stop_.get_token()) {}

void CConnectManager::Cleanup() {
  stop_.request_stop();
  while (const auto open = Find([](const CPeerConnect& c) { return c.Status() != CLOSED_STATUS; })) {
    open->CleanUp();
  }
  events_.Stop();
}

bool CConnectManager::IsReady() const {
  return !stop_.stop_requested() && (!registration_ || registration_->IsRegistered());
}

bool CConnectManager::StartDeviceRole(uint16_t localPort) {
  const auto socket = events_.OpenSocket(localPort);
  if (!socket) return false;
  // The addresses are looked up now: the event thread, which answers, must not wait for a name service.
  registration_ = std::make_shared<DeviceRegistration>(
      socket, server_, uuid_, natType_, [this, localIps = getMyLocalIPList()](const ConnectRequest& request) {
        AnswerRequest(request, localIps);
      });
  return events_.Register(registration_, *socket);
}

void CConnectManager::AnswerRequest(const ConnectRequest& request, const std::string& localIps) {
  Peer peer{.uuid = request.uuid};
  peer.Learn(request);
  const auto known = Find([&](const CPeerConnect& connection) {
    return connection.Status() != CLOSED_STATUS && connection.PeerWanAddress() == peer.wanAddress;
  });
  if (known) return known->SetRestart();
  std::printf("==================>limit_status = %x\n", request.linkWord);
  NewConnection({.server = server_,
                 .localIps = localIps,
                 .peer = std::move(peer),
                 .answering = true,
                 .skipP2P = request.skipP2P == 1});
}

Result<int32_t> CConnectManager::ConnectByUUID(const std::string& uuid, const std::stop_token& cancel) {
  std::stop_source stop;
  const auto giveUp = [&stop] { stop.request_stop(); };
  const std::stop_callback onCancel(cancel, giveUp);
  const std::stop_callback onCleanup(stop_.get_token(), giveUp);

  std::unique_lock lock(turnMutex_);
  turnFree_.wait(lock, stop.get_token(), [this] { return !connecting_; });
  if (stop.stop_requested() || !IsReady()) return Failure{kNatNotReady};
  connecting_ = true;
  lock.unlock();

  Result<int32_t> outcome = Failure{kNatNotReady};
  RunGuarded([&] { outcome = Connect(uuid, stop.get_token()); });
  lock.lock();
  connecting_ = false;
  turnFree_.notify_all();
  return outcome;
}

Result<int32_t> CConnectManager::Connect(const std::string& uuid, const std::stop_token& stop) {
  const auto idle = Find([&](const CPeerConnect& c) { return c.PeerUuid() == uuid && c.CanWakeUp(); });
  if (idle) {
    const Result<int32_t> woken = idle->WakeUp(stop);
    std::printf("=====wakeup %s=======>\n", woken ? "success" : "failed");
    if (woken) return woken;
  }

  const auto record = directory_.GetUUIDSvrAddr(uuid, stop);
  if (!record) {
    kp_print_error(kNatTag, "GetUUIDSvrAddr failed ==>>dest_uuid[%s]\n", uuid.c_str());
    return Failure{kNatDeviceUnknown};
  }
  std::printf("Device register srvaddr[%s] port[%d]\n", record->server.IpText().c_str(), record->server.port);
  std::printf("m_natType====%d,remoteNatType====%d\n", static_cast<int>(natType_),
              static_cast<int>(record->natType));

  const auto connection = NewConnection({.server = record->server,
                                         .localIps = getMyLocalIPList(),
                                         .peer = {.uuid = uuid},
                                         .skipP2P = NeedsProxy(natType_, record->natType)});
  if (!connection) return Failure{kNatNoPublicAddress};
  const Result<int32_t> outcome = connection->WaitConnected(kConnectLimit, stop);
  if (outcome) return outcome;
  if (outcome.Error() == kNatDeviceOffline) directory_.EraseRegisterRecord(uuid);
  connection->CleanUp();
  return outcome;
}

int32_t CConnectManager::SafeSend(int32_t id, ByteView message, bool first, bool last) {
  if (const auto connection = FindById(id)) {
    return connection->SafeSend(id, message, first, last, OsTickCount());
  }
  std::printf("SafeSend failed pConnect == NULL\n");
  return -1;
}

bool CConnectManager::Close(int32_t id) {
  std::printf("CConnectManager::Close[%d]\n", id);
  const auto connection = FindById(id);
  if (!connection) return false;
  connection->CleanUp();
  events_.Notify();
  return true;
}

NatRoute CConnectManager::GetConnectType(int32_t id, uint32_t& linkWord) const {
  if (const auto connection = FindById(id)) return connection->GetConnectType(linkWord);
  std::printf("GetConnectType failed pConnect == NULL\n");
  return kNatNoSuchConnection;
}

CConnectManager::Connection CConnectManager::NewConnection(PeerSettings settings) {
  const auto socket = events_.OpenSocket(0);
  if (!socket) return nullptr;
  settings.serialNumber = nextSerialNumber++;
  settings.ownUuid = uuid_;
  settings.callbacks = callbacks_;

  const std::lock_guard lock(mapMutex_);
  std::erase_if(connections_, [](const auto& entry) { return entry.second.expired(); });
  if (stop_.stop_requested() || connections_.size() == kConnectionIdCount) return nullptr;
  const int32_t id = settings.id = TakeFreeId();
  const auto connection = std::make_shared<CPeerConnect>(std::move(settings), socket);
  connections_[id] = connection;
  return events_.Register(connection, *socket) ? connection : nullptr;
}

int32_t CConnectManager::TakeFreeId() {
  for (;;) {
    const auto id = kFirstConnectionId + static_cast<int32_t>(connectionsMade++ % kConnectionIdCount);
    if (!connections_.contains(id)) return id;
  }
}

CConnectManager::Connection CConnectManager::FindById(int32_t id) const {
  const std::lock_guard lock(mapMutex_);
  const auto entry = connections_.find(KeyOf(id));
  const Connection connection = entry == connections_.end() ? nullptr : entry->second.lock();
  return connection && connection->Id() == id ? connection : nullptr;
}

CConnectManager::Connection CConnectManager::Find(
    const std::function<bool(const CPeerConnect&)>& matches) const {
  const std::lock_guard lock(mapMutex_);
  for (const auto& entry : connections_) {
    if (auto connection = entry.second.lock(); connection && matches(*connection)) return connection;
  }
  return nullptr;
}

}  // namespace TQ_QUARVEL
