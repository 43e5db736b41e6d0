// The server at which devices register. The delivery thread queues the registration; a worker makes the
// session, asks the device about itself and calls the application. Only a session whose device has answered
// holds its device id: of the registrations with one id, queued or being attached, the first to get there
// takes it and the others are refused, so a registrant that never answers holds nothing. Later the device
// opens its stream connections to the same port, and the server hands them to the session.
//
// A registrant that never answers holds a worker for the whole wait for its answer. So the queue holds one
// registration for each worker, and the workers take them by address, the least served first: strangers at a
// few addresses cannot keep a device elsewhere waiting for more than about one such wait.
//
// Any thread may call. Its lock is a leaf.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "runtime/os_thread.h"
#include "session/manager.h"
#include "session/servers/net_server.h"

namespace TQ_QUARVEL {

class CActiveConnect final : public CNetServer {
 public:
  CActiveConnect(CDvrManager& manager, UserCallback<VELTRA_MessageCallback> callback);

  bool Start(uint16_t port) override;
  // Also logs out the devices that are registered.
  void Stop() override;

  // Frees the device's id. Its connection, if it still stands, may then register again.
  void RemoveDevice(const CDvrDevice& device);

 private:
  struct RegistrationEntry {
    uint32_t connId = 0;
    std::shared_ptr<CconnectSocket> socket;
    std::string deviceId;
    DeviceSetup setup;
  };
  struct Connection {
    uint32_t connId = 0;
    std::string deviceId;
    DevicePtr device;
  };

  PacketVerdict OnPacket(uint32_t connId, const Packet& packet) override;
  PacketVerdict QueueRegistration(uint32_t connId, ByteView body);
  // Under the lock: makes room in a full queue for a registration from `address`. Returns the registration
  // that had to go, or none, and false when the newcomer must go instead.
  bool MakeRoom(const std::string& address, std::optional<RegistrationEntry>& dropped);
  // Under the lock: the registrations from `address` that are queued or being attached.
  size_t Presence(const std::string& address) const;
  PacketVerdict OnClaim(uint32_t connId, const PacketHeader& claim);
  std::shared_ptr<CconnectSocket> Bind(uint32_t connId);
  // Takes a queued registration out of the queue when its connection goes before a worker has come to it.
  void ForgetQueued(uint32_t connId);

  enum class IdClaim { kTaken, kHeldByAnother, kSessionGone };

  void Work();
  std::optional<RegistrationEntry> TakeRegistration();
  void Attach(const RegistrationEntry& entry);
  // Answers with a refusal, ends the session if there is one, and closes the connection.
  void Refuse(const RegistrationEntry& entry, const DevicePtr& device);
  bool IsRegistered(const std::string& deviceId);
  // Files the session by its session id, so that its stream connections find it.
  bool FileSession(const RegistrationEntry& entry, const DevicePtr& device);
  IdClaim TakeDeviceId(const RegistrationEntry& entry, const CDvrDevice& device);

  CDvrManager& manager_;
  const size_t workerCount_;

  std::mutex mutex_;
  std::condition_variable queueChanged_;
  std::list<RegistrationEntry> registrationQueue_;
  std::multiset<std::string> attachingFrom_;    // the peer addresses that occupy a worker
  std::map<std::string, int32_t> deviceIds_;    // registered ones, to the login id of their session
  std::map<uint32_t, Connection> connections_;  // by session id
  uint32_t registrationCounter_ = 0;
  bool stopped_ = false;
  std::list<COSThread> workers_;
};

}  // namespace TQ_QUARVEL
