#include "transport/nat_service.h"

#include <condition_variable>
#include <cstdio>
#include <map>

#include "nat/qz_nat.h"
#include "nat/server_address.h"
#include "quarvel/errors.h"
#include "runtime/address.h"
#include "runtime/event.h"
#include "runtime/immortal.h"
#include "runtime/last_error.h"
#include "runtime/os_thread.h"
#include "runtime/trace.h"

namespace TQ_QUARVEL {
namespace {

constexpr Milliseconds kResolveRetry{100};
constexpr Milliseconds kStartWait{5000};
constexpr size_t kMaxDottedLength = 15;

bool IsUsable(const std::optional<std::string>& answer) {
  return answer && !answer->empty() && answer->size() <= kMaxDottedLength;
}

// Nothing while the name does not resolve.
std::optional<std::string> ChooseServer(const std::string& name, const CloudDefaults& defaults,
                                        const std::stop_token& stop) {
  if (name != defaults.serverName) return ResolveHost(name);

  const auto& [firstQueryServer, secondQueryServer] = defaults.queryServers;
  auto answer = QueryServerAddress(firstQueryServer, stop);
  if (!answer) answer = QueryServerAddress(secondQueryServer, stop);
  if (IsUsable(answer) || stop.stop_requested()) return answer;

  const auto fallback = InetPton4(name) && !firstQueryServer.empty() ? firstQueryServer : ResolveHost(name);
  if (fallback && !answer) answer = QueryServerAddress(*fallback, stop);
  return IsUsable(answer) ? answer : fallback;
}

class NatService {
 public:
  enum class State { kStopped, kStarting, kStarted, kFailed };

  void Start(const std::string& serverName, CloudDefaults defaults) {
    const std::lock_guard lifecycle(lifecycleMutex_);
    if (serverName.empty() || GetState() != State::kStopped) return;
    stop_ = {};
    SetState(State::kStarting);
    const bool running = startThread_.Start(
        "NatInitThread", [this, serverName, defaults = std::move(defaults), stop = stop_.get_token()] {
          bool started = false;
          RunGuarded([&] { started = StartLibrary(serverName, defaults, stop); });
          // A start that was called off has no reason of its own to tell.
          if (!stop.stop_requested()) SetState(started ? State::kStarted : State::kFailed);
        });
    if (!running) SetState(State::kStopped);
  }

  bool Stop() {
    const std::lock_guard lifecycle(lifecycleMutex_);
    stop_.request_stop();
    startThread_.Join();
    SetState(State::kStopped);
    for (const auto& entry : TakeLinks()) {
      if (const auto link = entry.second.lock()) link->Close();
    }
    return qz_nat_cleanup() == 0;
  }

  State AwaitStart(const std::stop_token& cancel) {
    std::unique_lock lock(mutex_);
    stateChanged_.wait_for(lock, cancel, kStartWait, [this] { return state_ != State::kStarting; });
    return state_;
  }

  void File(int32_t id, const std::shared_ptr<NatLink>& link) {
    const std::lock_guard lock(mutex_);
    links_[id] = link;
  }

  std::shared_ptr<NatLink> Unfile(int32_t id) {
    const std::lock_guard lock(mutex_);
    const auto entry = links_.extract(id);
    return entry ? entry.mapped().lock() : nullptr;
  }

 private:
  using Links = std::map<int32_t, std::weak_ptr<NatLink>>;

  bool StartLibrary(const std::string& serverName, const CloudDefaults& defaults,
                    const std::stop_token& stop) {
    COSEvent stopped(COSEvent::kManualReset);
    const std::stop_callback onStop(stop, [&stopped] { stopped.Set(); });
    auto address = ChooseServer(serverName, defaults, stop);
    while (!address && !stopped.Wait(kResolveRetry)) address = ChooseServer(serverName, defaults, stop);
    if (stop.stop_requested()) return false;

    const int32_t result = qz_nat_init({.serverAddress = *address, .callbacks = Callbacks()}, stop);
    TracePrint("qz_nat_init[ip=%s],ret:%d\n", address->c_str(), result);
    return result == kNatOk;
  }

  NatCallbacks Callbacks() {
    return {
        .disconnected =
            [this](int32_t id) {
              if (const auto link = Unfile(id)) link->OnDisconnect();
            },
        // What comes before its link is filed is left with the library until then.
        .data =
            [this](int32_t id, ByteView message) {
              const auto link = Find(id);
              return link ? link->OnData(message) : 0;
            },
        .writable =
            [this](int32_t id) {
              if (const auto link = Find(id)) link->OnWritable();
            },
    };
  }

  std::shared_ptr<NatLink> Find(int32_t id) {
    const std::lock_guard lock(mutex_);
    const auto entry = links_.find(id);
    return entry == links_.end() ? nullptr : entry->second.lock();
  }

  Links TakeLinks() {
    const std::lock_guard lock(mutex_);
    return std::exchange(links_, {});
  }

  State GetState() {
    const std::lock_guard lock(mutex_);
    return state_;
  }

  void SetState(State state) {
    const std::lock_guard lock(mutex_);
    state_ = state;
    stateChanged_.notify_all();
  }

  std::mutex lifecycleMutex_;  // the threads joined under it never call the application
  std::stop_source stop_;
  COSThread startThread_;

  std::mutex mutex_;
  std::condition_variable_any stateChanged_;
  State state_ = State::kStopped;
  Links links_;  // until the library reports the connection's end, which it also does after a close
};

NatService& Service() {
  static Immortal<NatService> service;
  return *service;
}

}  // namespace

CloudDefaults BuiltInCloudDefaults() {
  return {QUARVEL_CLOUD_SERVER, {QUARVEL_CLOUD_QUERY_SERVER_1, QUARVEL_CLOUD_QUERY_SERVER_2}};
}

void StartNatService(const std::string& serverName, CloudDefaults defaults) {
  Service().Start(serverName, std::move(defaults));
}

bool StopNatService() { return Service().Stop(); }

Result<std::shared_ptr<NatLink>> NatConnectDevice(
    const std::string& uuid, const std::function<std::shared_ptr<PacketInbox>()>& newInbox,
    NatConnectType& type, const std::stop_token& cancel) {
  const NatService::State state = Service().AwaitStart(cancel);
  std::printf("qz_nat_get_status():%d\n", qz_nat_get_status());
  // After a failed start the library's status says why, and a connect would overwrite that.
  const int32_t id = state == NatService::State::kFailed ? kNatNotReady : qz_nat_connect(uuid, cancel);
  if (id == kNatRequestUnanswered) StoreLastError(VELTRA_ERROR_P2P_UNREACHABLE);
  if (id < 1) return Failure{id};

  // Filed first: a connection that still exists afterwards cannot have been lost unreported.
  auto link = std::make_shared<NatLink>(id, newInbox());
  Service().File(id, link);
  const NatRoute route = qz_nat_get_connect_type(id, type);
  if (route == kNatNoSuchConnection || qz_nat_get_status() != kNatOk) {
    Service().Unfile(id);
    StoreLastError(VELTRA_ERROR_P2P_TYPE_UNKNOWN);
    return Failure{kNatNotReady};
  }
  StoreLastError(route == kNatByProxy ? VELTRA_ERROR_P2P_BY_PROXY : VELTRA_ERROR_P2P_DIRECT);
  return link;
}

}  // namespace TQ_QUARVEL
