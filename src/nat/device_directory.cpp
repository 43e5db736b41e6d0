#include "nat/device_directory.h"

#include <set>

#include "nat/kp_print.h"
#include "nat/messages.h"
#include "nat/server_query.h"

namespace TQ_QUARVEL {
namespace {

using namespace std::chrono_literals;

constexpr auto kCheckResend = 500ms;
constexpr auto kLookUpWait = 5s;
constexpr auto kOutNetResend = 1500ms;

RegisterRecord RecordOf(const CheckUuidResponse& answer) {
  return {UdpAddress::From(answer.registerIp, answer.registerPort), NatType{answer.natType}};
}

void LogRefusal(const CheckUuidResponse& answer) {
  const char* uuid = answer.uuid.c_str();
  switch (answer.result) {
    case CheckUuidResponse::kOffline: kp_print_info(kNatTag, "%s is offline\n", uuid); break;
    case CheckUuidResponse::kRefused: kp_print_info(kNatTag, "%s was refused\n", uuid); break;
    case CheckUuidResponse::kUnknownError:
      kp_print_error(kNatTag, "unknown error of check UUID%s...\n", uuid);
      break;
    default: kp_print_error(kNatTag, "please check out the format of uuid ...\n");
  }
}

Bytes ListRequest(const std::vector<std::string>& uuids, const std::set<size_t>& wanted) {
  std::string list;
  for (size_t index : wanted) list += uuids[index] + ',';
  list.back() = '\0';
  return Encode(CheckUuidRequest{AsBytes(list)});
}

}  // namespace

DeviceDirectory::DeviceDirectory(uint32_t natServerIp, std::stop_token stop)
    : checkServer_{natServerIp, kUuidCheckPort}, stop_(std::move(stop)) {}

std::optional<RegisterRecord> DeviceDirectory::GetUUIDSvrAddr(const std::string& uuid,
                                                              const std::stop_token& stop) {
  if (const auto cached = GetSvrIPFromMap(uuid)) return cached;
  kp_print_info(kNatTag,
                "GetSvrIPFromMap is not find  , begin QueryUUIDRegisterSvrAddr from natserver===>>\n");
  const auto record = QueryUUIDRegisterSvrAddr(uuid, stop);
  if (record) StoreRegisterRecord(uuid, *record);
  return record;
}

std::optional<RegisterRecord> DeviceDirectory::QueryUUIDRegisterSvrAddr(const std::string& uuid,
                                                                        const std::stop_token& stop) {
  std::optional<CheckUuidResponse> answer;
  const auto isAboutUuid = [&](ByteView datagram) {
    answer = Decode<CheckUuidResponse>(datagram);
    return answer && answer->uuid == uuid;
  };
  if (!ServerQuery(stop).Ask(checkServer_, Encode(CheckUuidRequest{AsBytes(uuid)}),
                             {kCheckResend, kLookUpWait}, isAboutUuid)) {
    kp_print_info(kNatTag, "no answer about %s\n", uuid.c_str());
    return std::nullopt;
  }
  if (answer->result == CheckUuidResponse::kOnline) return RecordOf(*answer);
  LogRefusal(*answer);
  return std::nullopt;
}

bool DeviceDirectory::CheckDeviceExist(std::chrono::seconds wait, const std::vector<std::string>& uuids,
                                       const NatPresenceCallback& callback) {
  std::set<size_t> unanswered;
  for (size_t index = 0; index < uuids.size(); ++index) {
    EraseRegisterRecord(uuids[index]);
    unanswered.insert(index);
  }
  ServerQuery query(stop_);
  if (!query.IsReady()) return false;
  if (uuids.empty()) return true;

  const auto ask = [&] { query.SendTo(ListRequest(uuids, unanswered), checkServer_); };
  const auto note = [&](const Datagram& datagram) {
    const auto answer = Decode<CheckUuidResponse>(datagram.bytes);
    if (!answer || datagram.from != checkServer_) return false;
    const bool online = answer->result == CheckUuidResponse::kOnline;
    if (!online && answer->result != CheckUuidResponse::kOffline) {
      LogRefusal(*answer);
      return false;
    }
    for (size_t index = 0; index < uuids.size(); ++index) {
      if (uuids[index] != answer->uuid || unanswered.erase(index) == 0) continue;
      if (online) StoreRegisterRecord(answer->uuid, RecordOf(*answer));
      callback(index, online ? kNatOnline : kNatOffline);
    }
    return unanswered.empty();
  };
  query.Run({kCheckResend, wait}, ask, note);
  for (size_t index : unanswered) callback(index, kNatNoAnswer);
  return true;
}

Result<OutNetInfo> DeviceDirectory::GetOutNetInfo(std::chrono::seconds wait, const std::string& uuid,
                                                  size_t maxInformation) {
  ServerQuery query(stop_);
  if (!query.IsReady()) return Failure{kOutNetUnknown};
  const auto record = GetUUIDSvrAddr(uuid, stop_);
  if (!record) {
    kp_print_error(kNatTag, "GetUUIDSvrAddr failed ==>>uuid[%s]\n", uuid.c_str());
    return Failure{kOutNetUnknown};
  }
  Result<OutNetInfo> outcome = Failure{kOutNetUnanswered};
  query.Ask(record->server, Encode(OutNetRequest{uuid}), {kOutNetResend, wait}, [&](ByteView datagram) {
    const auto answer = Decode<OutNetResponse>(datagram);
    if (!answer) return false;
    if (answer->found == 0) {
      outcome = Failure{kOutNetUnknown};
    } else if (answer->informationLength > maxInformation) {
      outcome = Failure{kOutNetTooLong};
    } else if (answer->informationLength <= answer->rest.size()) {
      const ByteView information = answer->rest.first(answer->informationLength);
      outcome = OutNetInfo{answer->ip, Bytes(information.begin(), information.end())};
    }
    return outcome.Error() != kOutNetUnanswered;
  });
  return outcome;
}

std::optional<RegisterRecord> DeviceDirectory::GetSvrIPFromMap(const std::string& uuid) {
  const std::lock_guard lock(mutex_);
  const auto found = cache_.find(uuid);
  return found == cache_.end() ? std::nullopt : std::optional(found->second);
}

void DeviceDirectory::StoreRegisterRecord(const std::string& uuid, const RegisterRecord& record) {
  const std::lock_guard lock(mutex_);
  cache_[uuid] = record;
}

void DeviceDirectory::EraseRegisterRecord(const std::string& uuid) {
  const std::lock_guard lock(mutex_);
  cache_.erase(uuid);
}

}  // namespace TQ_QUARVEL
