#include "nat/qz_nat.h"

#include <atomic>
#include <cstdio>

#include "nat/connect_manager.h"
#include "nat/status_texts.h"
#include "runtime/encoding.h"
#include "runtime/immortal.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

constexpr int32_t kConnectStatusOffset = -100;
constexpr size_t kMinStatusTextSize = 64;
constexpr std::array<int, std::tuple_size_v<NatConnectType>> kLinkFieldBits = {7, 1, 8, 3, 5, 3, 5};

std::atomic<int32_t> status = kNatOk;

struct Library {
  std::mutex mutex;
  std::shared_ptr<CConnectManager> manager;
};

Library& TheLibrary() {
  static Immortal<Library> library;
  return *library;
}

// Null while the library is not started.
std::shared_ptr<CConnectManager> Manager() {
  const std::lock_guard lock(TheLibrary().mutex);
  return TheLibrary().manager;
}

int32_t Start(NatSettings settings, const std::stop_token& stop) {
  if (Manager()) return kNatAlreadyStarted;
  const auto manager = CConnectManager::Init(std::move(settings), stop);
  if (!manager) return manager.Error();
  const std::lock_guard lock(TheLibrary().mutex);
  if (TheLibrary().manager) return kNatAlreadyStarted;
  TheLibrary().manager = *manager;
  return kNatOk;
}

}  // namespace

int32_t qz_nat_init(NatSettings settings, const std::stop_token& stop) {
  std::printf("libkpnat Version[$Build in:%s, %s]\n", __DATE__, __TIME__);
  return status = Start(std::move(settings), stop);
}

int32_t qz_nat_cleanup() {
  std::unique_lock lock(TheLibrary().mutex);
  const auto manager = std::move(TheLibrary().manager);
  lock.unlock();
  if (!manager) return kNatNotStarted;
  manager->Cleanup();
  return 0;
}

int32_t qz_nat_get_status() {
  const auto manager = Manager();
  if (!manager) return kNatNotStarted;
  return manager->IsReady() ? kNatOk : 0;
}

int32_t qz_nat_connect(const std::string& uuid, const std::stop_token& stop) {
  const auto manager = Manager();
  const Result<int32_t> id = manager ? manager->ConnectByUUID(uuid, stop) : Failure{kNatNotReady};
  status = id ? kNatOk : id.Error() + kConnectStatusOffset;
  return id ? *id : id.Error();
}

int32_t qz_nat_send(int32_t id, ByteView message, bool first, bool last) {
  const auto manager = Manager();
  return manager ? manager->SafeSend(id, message, first, last) : 0;
}

int32_t qz_nat_close(int32_t id) {
  const auto manager = Manager();
  return !manager || manager->Close(id) ? 0 : -1;
}

NatRoute qz_nat_get_connect_type(int32_t id, NatConnectType& fields) {
  const auto manager = Manager();
  uint32_t word = 0;
  const NatRoute route = manager ? manager->GetConnectType(id, word) : kNatDirect;
  for (size_t i = 0; i < fields.size(); ++i) {
    fields[i] = static_cast<int32_t>(word & ((1U << kLinkFieldBits[i]) - 1));
    word >>= kLinkFieldBits[i];
  }
  return route;
}

Result<OutNetInfo> qz_nat_get_outnet_ip(std::chrono::seconds wait, const std::string& uuid,
                                        size_t maxInformation) {
  const auto manager = Manager();
  if (!manager) return Failure{kOutNetUnknown};
  return manager->Directory().GetOutNetInfo(wait, uuid, maxInformation);
}

int32_t qz_nat_check_device_exist(std::chrono::seconds wait, const std::vector<std::string>& uuids,
                                  const NatPresenceCallback& callback) {
  const auto manager = Manager();
  return manager && manager->Directory().CheckDeviceExist(wait, uuids, callback) ? 0 : -1;
}

int32_t qz_nat_get_status_text(std::span<char> buffer, uint32_t language) {
  if (buffer.size() < kMinStatusTextSize) {
    FillField(buffer, "size must more than 64 BYTE!");
    return 0;
  }
  const int32_t current = status;
  const std::string_view text = current >= kNatOk ? "everything is ok!" : NatStatusText(current, language);
  if (!text.empty()) Utf8ToAnsi(text, buffer);
  return current;
}

}  // namespace TQ_QUARVEL
