#include "media/playback/local_file.h"

#include <filesystem>
#include <system_error>

#include "platform/code_page.h"

namespace TQ_QUARVEL {
namespace {

// A system call per packet would cost more than the copy; this much still stays in the processor's cache.
constexpr size_t kBufferSize = 256 * 1024;
constexpr uint32_t kWritesPerFlush = 40;

}  // namespace

bool LocalFile::Create(const std::string& path) {
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  file_.reset(std::fopen(path.c_str(), "wb+"));
  if (!file_) return false;
  std::setvbuf(file_.get(), buffer_.get(), _IOFBF, kBufferSize);
  writes_ = 0;
  return true;
}

bool LocalFile::Write(ByteView data) {
  const bool written = std::fwrite(data.data(), 1, data.size(), file_.get()) == data.size() &&
                       (++writes_ % kWritesPerFlush != 0 || std::fflush(file_.get()) == 0);
  if (!written) file_.reset();
  return written;
}

bool LocalFile::Close() { return !file_ || std::fclose(file_.release()) == 0; }

bool CreateRecordFolder(const std::string& folder) {
  const std::filesystem::path path = PathFromLocalText(folder);
  std::error_code error;
  if (std::filesystem::exists(path, error)) return true;
  std::filesystem::create_directories(path, error);
  return !error;
}

}  // namespace TQ_QUARVEL
