// What the operations of a socket on the completion port end in. Called on worker threads, several at once,
// and also after a close. Private to this layer.
#pragma once

#include <cstddef>

namespace TQ_QUARVEL {

class IOCPListener {
 public:
  struct Transfer {
    size_t count = 0;
    bool failed = false;
  };

  virtual void OnOpened(bool success) = 0;
  // A read will not block. It may still find nothing, or the connection's end.
  virtual void OnReadable() = 0;
  virtual void OnWritten(Transfer written) = 0;

 protected:
  ~IOCPListener() = default;
};

}  // namespace TQ_QUARVEL
