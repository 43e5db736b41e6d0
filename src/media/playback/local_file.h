// A file that a download writes. The writing is done by a thread of its own, so that it overlaps with the
// receiving and a slow disk does not hold up the delivery thread.
//
// For one thread at a time. Only Close waits, and only its result says that every byte was written.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "runtime/bytes.h"
#include "runtime/os_thread.h"

namespace TQ_QUARVEL {

class LocalFile {
 public:
  // `onRoom` is called on the writing thread when HasRoom, having been false, is true again.
  explicit LocalFile(std::function<void()> onRoom) : onRoom_(std::move(onRoom)) {}
  ~LocalFile() { Close(); }

  // Replaces what is at the path, which is in the local code page. No file must be open.
  bool Create(const std::string& path);

  // Any thread may ask this.
  bool HasRoom();

  // False once a write has failed. Nothing is written after that, so the file has no hole. Without an open
  // file the bytes are ignored.
  bool Append(ByteView data);

  // True when no file is open.
  bool Close();

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  bool IsDue() const;
  void WriteUntilClosed();

  const std::function<void()> onRoom_;
  std::unique_ptr<std::FILE, Closer> file_;
  COSThread writer_;

  std::mutex mutex_;
  std::condition_variable due_;
  Bytes waiting_;
  uint32_t pieces_ = 0;  // in waiting_
  bool roomWanted_ = false;
  bool closing_ = false;
  bool failed_ = false;
};

// Makes the folder and those above it, unless it exists.
bool CreateRecordFolder(const std::string& folder);

}  // namespace TQ_QUARVEL
