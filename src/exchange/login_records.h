// The records of a login, and their codecs. Counts are as the device gave them: bound them before use.
// Any thread may use them.
#pragma once

#include <string>
#include <string_view>

#include "exchange/codec.h"
#include "quarvel/identity.h"

namespace TQ_QUARVEL {

enum class LoginClientType : int32_t {
  kGui = 0,
  kConsole = 1,
  kWeb = 2,
  kSns = 3,
  kMobile = 4,
  kNetKeyboard = 5,
  kServer = 6,
  kAutoSearch = 7,
  kUpgrade = 8,
  kMegaEye = 9,
  kOlvenhaus = 10,
  kVistrel = 11,
  kTz515 = 12,
  kPendra = 13
};

enum class EncryptType : int32_t {
  kNone = 0,
  kMd5 = 1,
  kTripleDes = 2,
  kPmwx = 3,
  kFenro = 4,
  kOstrel = 5,
  kPendra = 6
};

inline constexpr EnumName kEncryptTypeTable[] = {
    {"NONE", EncryptType::kNone},    {"MD5", EncryptType::kMd5},     {"3DES", EncryptType::kTripleDes},
    {"PMWX", EncryptType::kPmwx},    {"FENRO", EncryptType::kFenro}, {"Ostrel", EncryptType::kOstrel},
    {"Pendra", EncryptType::kPendra}};

// Empty for a value that has no name.
std::string_view GetLoginClientTypeName(LoginClientType type);
std::string_view GetEncryptTypeName(EncryptType type);

struct LoginRequest {
  std::string userName;
  std::string passWord;  // As it travels: usually the digest.
  EncryptType encryptType = EncryptType::kNone;
  LoginClientType loginType = LoginClientType::kGui;
};

struct LoginResponse {
  int32_t channelNum = 0;
  int32_t aliveInterval = 0;
  int32_t ret = 0;         // Also 0 when missing; ReplyEnvelope::Ret tells the two apart.
  int32_t deviceType = 0;  // VELTRA_DeviceType
  uint32_t sessionId = 0;
  int32_t extraChannel = 0;
};

// How a device that connects by itself introduces itself.
struct DASLoginInfo {
  std::string userName;
  std::string passWord;
  EncryptType encryptType = EncryptType::kNone;
  std::string deviceId;
  int32_t deviceType = 0;  // VELTRA_DeviceType
  uint32_t channelNum = 0;
};

void Exchange(CFieldExchanger json, LoginRequest& record);
void Exchange(CFieldExchanger json, LoginResponse& record);
void Exchange(CFieldExchanger json, DASLoginInfo& record);

}  // namespace TQ_QUARVEL
