// A file that a download writes. For one thread at a time. Every operation tells whether it worked; bytes are
// known to have reached the system only when Close has.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "runtime/bytes.h"

namespace TQ_QUARVEL {

class LocalFile {
 public:
  // Replaces what is at the path, which is in the local code page. No file must be open.
  bool Create(const std::string& path);

  // A failure closes the file, so that it ends where the bytes went missing and has no hole.
  bool Write(ByteView data);

  // True when no file is open.
  bool Close();

  bool IsOpen() const { return file_ != nullptr; }

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  std::unique_ptr<char[]> buffer_;  // outlives the file that uses it
  std::unique_ptr<std::FILE, Closer> file_;
  uint32_t writes_ = 0;
};

// Makes the folder and those above it, unless it exists.
bool CreateRecordFolder(const std::string& folder);

}  // namespace TQ_QUARVEL
