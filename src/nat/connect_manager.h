// One run of the P2P library, from its start to its cleanup: the NAT server, the connections and the thread
// that serves them. As a client it connects to devices by UUID; as a device it registers its own UUID and
// answers. Any thread may call it.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>

#include "nat/device_directory.h"
#include "nat/device_registration.h"
#include "nat/peer_connect.h"

namespace TQ_QUARVEL {

class CConnectManager {
 public:
  // Fetches the server list and tests the NAT, which takes up to 7.5 s unless `stop` is requested. Fails with
  // a NatStartError.
  static Result<std::shared_ptr<CConnectManager>> Init(NatSettings settings,
                                                       const std::stop_token& stop = {});

  CConnectManager(NatSettings settings, UdpAddress server, NatType natType);
  ~CConnectManager() { Cleanup(); }

  // Ends the calls that wait, closes the connections and joins the thread. Not from a callback.
  void Cleanup();

  // Whether connects may be made: a client always, a device while it is registered.
  bool IsReady() const;

  // The connection's id, or a NatConnectError. Connects run one at a time, each for up to 20 s.
  Result<int32_t> ConnectByUUID(const std::string& uuid, const std::stop_token& cancel = {});
  // As CPeerConnect::SafeSend; -1 also for an unknown id.
  int32_t SafeSend(int32_t id, ByteView message, bool first, bool last);
  // False for an unknown id.
  bool Close(int32_t id);
  NatRoute GetConnectType(int32_t id, uint32_t& linkWord) const;

  DeviceDirectory& Directory() { return directory_; }

 private:
  using Connection = std::shared_ptr<CPeerConnect>;

  Result<int32_t> Connect(const std::string& uuid, const std::stop_token& stop);
  bool StartDeviceRole(uint16_t localPort);
  void AnswerRequest(const ConnectRequest& request, const std::string& localIps);
  // Fills in the rest of the settings. Null when it cannot be started.
  Connection NewConnection(PeerSettings settings);
  int32_t TakeFreeId();
  Connection FindById(int32_t id) const;
  Connection Find(const std::function<bool(const CPeerConnect&)>& matches) const;

  const UdpAddress server_;
  const NatType natType_;
  const std::string uuid_;
  const NatCallbacks callbacks_;
  std::stop_source stop_;
  DeviceDirectory directory_;
  std::shared_ptr<DeviceRegistration> registration_;

  std::mutex turnMutex_;
  std::condition_variable_any turnFree_;
  bool connecting_ = false;

  mutable std::mutex mapMutex_;
  // By the part of the id that going idle leaves alone. The event thread owns them until they have ended.
  std::map<int32_t, std::weak_ptr<CPeerConnect>> connections_;
  CEventIOThread events_;
};

}  // namespace TQ_QUARVEL
