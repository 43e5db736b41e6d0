#include "transport/iocp.h"

#include <atomic>
#include <exception>
#include <list>
#include <utility>

#include "platform/system.h"
#include "runtime/immortal.h"
#include "runtime/os_thread.h"
#include "runtime/trace.h"
#include "transport/completion_port.h"
#include "transport/endpoint.h"
#include "transport/ready_queue.h"

namespace TQ_QUARVEL {
namespace {

constexpr uint64_t kFirstUdpPort = 10'000;
constexpr uint64_t kUdpPortCount = 10'000;

struct Transport {
  std::mutex mutex;
  std::shared_ptr<CompletionPort> port;
  std::list<COSThread> threads;
};

Transport& TheTransport() {
  static Immortal<Transport> transport;
  return *transport;
}

void IocpProcessThread(uint64_t run) {
  ReadyQueue::Instance().Serve(run);
  TracePrint("退出处理线程\n");  // "leaving the processing thread"
}

bool StartThreads(const std::shared_ptr<CompletionPort>& port, std::list<COSThread>& threads) try {
  if (!threads.emplace_back().Start("IocpWorker", [port] { port->Work(); })) return false;
  // At least one more, to move bytes while the first is inside a callback.
  for (int spare = ProcessorCount(); spare > 0; --spare) {
    if (!threads.emplace_back().Start("IocpWorker", [port] { port->Relieve(); })) return false;
  }
  // Callbacks never overlap, so a second processing thread would only ever wait for the first.
  return threads.emplace_back().Start("IocpProcess",
                                      [run = ReadyQueue::Instance().Start()] { IocpProcessThread(run); });
} catch (const std::exception&) {
  return false;
}

// Closing sockets and joining threads both run other people's code, so they happen outside the lock.
void StopTransport(std::unique_lock<std::mutex> lock) {
  const std::shared_ptr<CompletionPort> port = std::exchange(TheTransport().port, nullptr);
  std::list<COSThread> threads = std::exchange(TheTransport().threads, {});
  ReadyQueue::Instance().Stop();
  lock.unlock();
  if (port) port->Stop();
  for (COSThread& thread : threads) thread.Join();
}

}  // namespace

int32_t IocpStartup() try {
  Transport& transport = TheTransport();
  std::unique_lock lock(transport.mutex);
  if (transport.port) return kSocketOk;
  transport.port = std::make_shared<CompletionPort>();
  if (StartThreads(transport.port, transport.threads)) return kSocketOk;
  StopTransport(std::move(lock));
  return kSocketFailed;
} catch (const std::exception&) {
  return kSocketFailed;
}

int32_t IocpCleanup() {
  StopTransport(std::unique_lock(TheTransport().mutex));
  return kSocketOk;
}

bool InPacketCallback() { return ReadyQueue::InTurn(); }

uint32_t IocpNextConnId() {
  static std::atomic<uint32_t> counter = 0;
  const uint32_t connId = ++counter;
  return connId != 0 ? connId : ++counter;
}

uint16_t IocpNextPort() {
  static std::atomic<uint64_t> counter = 0;
  return static_cast<uint16_t>(kFirstUdpPort + ++counter % kUdpPortCount);
}

std::shared_ptr<CompletionPort> CompletionPort::Current() {
  std::lock_guard lock(TheTransport().mutex);
  return TheTransport().port;
}

}  // namespace TQ_QUARVEL
