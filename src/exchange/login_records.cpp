#include "exchange/login_records.h"

namespace TQ_QUARVEL {
namespace {

constexpr EnumName kLoginClientTypeTable[] = {{"GUI", LoginClientType::kGui},
                                              {"Console", LoginClientType::kConsole},
                                              {"Kelvo-Web", LoginClientType::kWeb},
                                              {"Kelvo-SNS", LoginClientType::kSns},
                                              {"Kelvo-Mobile", LoginClientType::kMobile},
                                              {"Kelvo-NetKeyboard", LoginClientType::kNetKeyboard},
                                              {"Kelvo-Server", LoginClientType::kServer},
                                              {"Kelvo-AutoSearch", LoginClientType::kAutoSearch},
                                              {"Kelvo-Upgrade", LoginClientType::kUpgrade},
                                              {"MegaEye", LoginClientType::kMegaEye},
                                              {"Kelvo-Olvenhaus", LoginClientType::kOlvenhaus},
                                              {"Kelvo-Vistrel", LoginClientType::kVistrel},
                                              {"Kelvo-Tz515", LoginClientType::kTz515},
                                              {"Kelvo-Pendra", LoginClientType::kPendra}};

constexpr EnumName kDeviceTypeTable[] = {{"DVR", VELTRA_DEVICE_DVR}, {"NVS", VELTRA_DEVICE_NVS},
                                         {"IPC", VELTRA_DEVICE_IPC}, {"HVR", VELTRA_DEVICE_HVR},
                                         {"MVR", VELTRA_DEVICE_MVR}, {"IVR", VELTRA_DEVICE_IVR}};

}  // namespace

std::string_view GetLoginClientTypeName(LoginClientType type) {
  return NameOfValue(kLoginClientTypeTable, static_cast<int32_t>(type));
}

std::string_view GetEncryptTypeName(EncryptType type) {
  return NameOfValue(kEncryptTypeTable, static_cast<int32_t>(type));
}

void Exchange(CFieldExchanger json, LoginRequest& record) {
  Exchange(json["UserName"], record.userName);
  Exchange(json["PassWord"], record.passWord);
  ExchangeEnum(json["LoginType"], record.loginType, kLoginClientTypeTable);
  ExchangeEnum(json["EncryptType"], record.encryptType, kEncryptTypeTable);
}

void Exchange(CFieldExchanger json, LoginResponse& record) {
  Exchange(json["Ret"], record.ret);
  ExchangeHexWord(json["SessionID"], record.sessionId);
  ExchangeEnum(json["DeviceType "], record.deviceType, kDeviceTypeTable);  // Devices send the blank.
  Exchange(json["ChannelNum"], record.channelNum);
  Exchange(json["AliveInterval"], record.aliveInterval);
  Exchange(json["ExtraChannel"], record.extraChannel);
}

void Exchange(CFieldExchanger json, DASLoginInfo& record) {
  Exchange(json["UserName"], record.userName);
  Exchange(json["PassWord"], record.passWord);
  ExchangeEnum(json["EncryptType"], record.encryptType, kEncryptTypeTable);
  ExchangeEnum(json["DeviceType"], record.deviceType, kDeviceTypeTable);
  Exchange(json["DeviceID"], record.deviceId);
  ExchangeHexWord(json["ChannelNum"], record.channelNum);
}

}  // namespace TQ_QUARVEL
