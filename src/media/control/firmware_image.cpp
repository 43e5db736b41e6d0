#include "media/control/firmware_image.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/code_page.h"
#include "quarvel/errors.h"

namespace TQ_QUARVEL {
namespace {

constexpr size_t kLongestFileName = 255;
constexpr int32_t kBlockSize = 32768;

}  // namespace

Result<FirmwareImage> FirmwareImage::Open(std::string_view fileName) {
  if (fileName.size() > kLongestFileName) return Failure{VELTRA_ERROR_BAD_ARGUMENT};
  const std::filesystem::path path = PathFromLocalText(fileName);
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error || !std::in_range<int32_t>(size)) return Failure{VELTRA_ERROR_OPEN_FILE};

  FirmwareImage image;
  image.size_ = static_cast<int32_t>(size);
  image.file_.open(path, std::ios::binary);
  if (!image.file_) return Failure{VELTRA_ERROR_OPEN_FILE};
  return image;
}

std::optional<std::string> FirmwareImage::NextBlock() {
  const int32_t length = std::min(kBlockSize, size_ - bytesRead_);
  std::string block(static_cast<size_t>(length), '\0');
  if (!file_.read(block.data(), length)) return std::nullopt;
  bytesRead_ += length;
  if (AtEnd() && file_.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
  return block;
}

}  // namespace TQ_QUARVEL
