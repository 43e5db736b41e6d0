// The completion port of one run of the transport, and the list of its sockets. It lives until the last of
// them is gone. Private to this layer, since it brings in Asio; any thread.
#pragma once

#include <asio/io_context.hpp>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "transport/handle_data.h"
#include "transport/worker_relief.h"

namespace TQ_QUARVEL {

class CompletionPort {
 public:
  // Null while the transport is stopped.
  static std::shared_ptr<CompletionPort> Current();

  ~CompletionPort();

  asio::io_context& Context() { return *context_; }
  WorkerRelief& Relief() { return relief_; }

  // The bodies of the first worker thread and of the spare ones. They return after Stop.
  void Work();
  void Relieve();

  // Closes every listed socket and takes no further ones.
  void Stop();

  bool Register(CPerHandleData& handle);
  void Unregister(const CPerHandleData& handle);

 private:
  std::unique_ptr<asio::io_context> context_ = std::make_unique<asio::io_context>();
  WorkerRelief relief_;
  std::mutex mutex_;
  std::unordered_map<const CPerHandleData*, std::weak_ptr<CPerHandleData>> handles_;
  bool stopped_ = false;
};

}  // namespace TQ_QUARVEL
