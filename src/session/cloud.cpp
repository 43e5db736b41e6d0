#include "session/cloud.h"

#include <cstdio>
#include <vector>

#include "nat/qz_nat.h"
#include "runtime/text.h"
#include "runtime/trace.h"

namespace TQ_QUARVEL {
namespace {

constexpr std::chrono::seconds kOutNetWait{5};
constexpr size_t kMaxOutNetInformation = 256;
constexpr int32_t kStateOnline = 1;
constexpr int32_t kStateOffline = -1;

}  // namespace

void DescribeCloudFailure(VELTRA_DeviceInfo& info) {
  if (info.statusLanguage < 0 || info.statusLanguage > UINT8_MAX) {
    info.statusLanguage = VELTRA_STATUS_SIMPLIFIED_CHINESE;
  }
  qz_nat_get_status_text(info.cloudStatus, static_cast<uint32_t>(info.statusLanguage));
  TracePrint("qz_nat_connect:%s\n", std::string(FieldText(info.cloudStatus)).c_str());
}

std::optional<std::string> QueryOutNetAddress(const std::string& uuid) {
  const auto found = qz_nat_get_outnet_ip(kOutNetWait, uuid, kMaxOutNetInformation);
  if (!found || found->address.empty()) return std::nullopt;
  return found->address;
}

int32_t CheckDevicesExist(VELTRA_DeviceList& devices, std::chrono::seconds wait,
                          VELTRA_PresenceCallback callback, VELTRA_USER user) {
  if (devices.count < 0 || devices.count > VELTRA_MAX_CHECKED_DEVICES) {
    std::printf("the number is more than 32!!!!\n");
    return -1;
  }
  std::vector<std::string> uuids;
  std::vector<int32_t*> states;
  for (int32_t i = 0; i < devices.count; ++i) {
    if (devices.state[i] != 0) continue;
    uuids.emplace_back(FieldText(devices.uuid[i]));
    states.push_back(&devices.state[i]);
  }
  return qz_nat_check_device_exist(wait, uuids, [&](size_t index, NatPresence presence) {
    if (presence != kNatNoAnswer) *states[index] = presence == kNatOnline ? kStateOnline : kStateOffline;
    callback(uuids[index].c_str(), presence, user);
  });
}

}  // namespace TQ_QUARVEL
