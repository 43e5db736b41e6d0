// A socket on the completion port, as far as the port needs to know it: something to close when the transport
// stops. Private to this layer; any thread.
#pragma once

#include <cstdint>
#include <memory>

namespace TQ_QUARVEL {

class CompletionPort;

// Pending operations refer to it weakly, so dropping the last reference closes the socket.
class CPerHandleData : public std::enable_shared_from_this<CPerHandleData> {
 public:
  // Keeps the port alive, which a subclass's socket must not outlive.
  explicit CPerHandleData(std::shared_ptr<CompletionPort> port) : port_(std::move(port)) {}
  virtual ~CPerHandleData();

  // Enters the port's handle list. False when the transport has stopped meanwhile.
  bool IocpRegister();

  virtual void Close() = 0;

 protected:
  const std::shared_ptr<CompletionPort>& Port() const { return port_; }

  // A handler that calls `method` on this object, of class T, if it still exists.
  template <typename T, typename... Arguments>
  auto Weakly(void (T::*method)(Arguments...)) {
    return [weak = weak_from_this(), method](Arguments... arguments) {
      if (const auto self = weak.lock()) (static_cast<T&>(*self).*method)(std::move(arguments)...);
    };
  }

 private:
  const std::shared_ptr<CompletionPort> port_;
};

// 1, 2, 3 ... for the whole process.
uint32_t IocpNextConnId();

// The local port to try next for a UDP socket: 10001 to 19999, then round again from 10000.
uint16_t IocpNextPort();

}  // namespace TQ_QUARVEL
