// A firmware image on disk, read block by block. One thread at a time.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/result.h"

namespace TQ_QUARVEL {

class FirmwareImage {
 public:
  // VELTRA_ERROR_BAD_ARGUMENT for a name that is too long, otherwise VELTRA_ERROR_OPEN_FILE.
  static Result<FirmwareImage> Open(std::string_view fileName);

  // As it was when the file was opened.
  int32_t Size() const { return size_; }
  int32_t BytesRead() const { return bytesRead_; }
  bool AtEnd() const { return bytesRead_ == size_; }

  // None when the file cannot be read or has changed its size: what was read is then not the whole image.
  std::optional<std::string> NextBlock();

 private:
  std::ifstream file_;
  int32_t size_ = 0;
  int32_t bytesRead_ = 0;
};

}  // namespace TQ_QUARVEL
