// The P2P library's one thread: it reads the sockets of all connections and runs their timers.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

#include "nat/udp_sender.h"
#include "runtime/os_thread.h"

namespace TQ_QUARVEL {

// What the thread serves. Besides following its datagrams, OnEvent is called every 50 ms and after Notify.
class CEventContext : public DatagramListener {
 public:
  // Once it is true the thread lets go of the context.
  virtual bool IsFinished() const = 0;
};

// Any thread may call it, but a context's own events must not stop it.
class CEventIOThread {
 public:
  ~CEventIOThread() { Stop(); }

  bool Start();
  // Joins the thread and lets go of every context. It is not started again.
  void Stop();

  std::shared_ptr<UdpSender> OpenSocket(uint16_t port) { return loop_.Open(port); }
  // `socket` comes from OpenSocket. False after Stop.
  bool Register(const std::shared_ptr<CEventContext>& context, UdpSender& socket);
  // Gives every context an event now.
  void Notify();

 private:
  void ThreadProc();
  // False when there is no context to serve.
  bool RunTimers(NatTime now);

  SocketLoop loop_;
  std::stop_source stop_;
  std::atomic<bool> notified_ = false;
  std::mutex mutex_;
  std::vector<std::shared_ptr<CEventContext>> contexts_;
  COSThread thread_;
};

}  // namespace TQ_QUARVEL
