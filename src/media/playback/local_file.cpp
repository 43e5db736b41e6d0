#include "media/playback/local_file.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "platform/code_page.h"

namespace TQ_QUARVEL {
namespace {

// A write is due at either of these: a system call per packet would cost more than gathering them.
constexpr size_t kBytesPerWrite = 256 * 1024;
constexpr uint32_t kPiecesPerWrite = 40;
constexpr size_t kMostWaiting = 1024 * 1024;

}  // namespace

bool LocalFile::Create(const std::string& path) {
  file_.reset(std::fopen(path.c_str(), "wb+"));
  if (!file_) return false;
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  {
    const std::lock_guard lock(mutex_);
    closing_ = failed_ = false;
  }
  if (!writer_.Start("download-writer", [this] { WriteUntilClosed(); })) file_.reset();
  return file_ != nullptr;
}

bool LocalFile::HasRoom() {
  const std::lock_guard lock(mutex_);
  roomWanted_ = waiting_.size() >= kMostWaiting;
  return !roomWanted_;
}

bool LocalFile::Append(ByteView data) {
  if (!file_) return true;
  std::unique_lock lock(mutex_);
  if (failed_) return false;
  try {
    waiting_.insert(waiting_.end(), data.begin(), data.end());
  } catch (const std::bad_alloc&) {
    failed_ = true;
    return false;
  }
  ++pieces_;
  const bool due = IsDue();
  lock.unlock();
  if (due) due_.notify_one();
  return true;
}

bool LocalFile::Close() {
  if (!file_) return true;
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  due_.notify_one();
  writer_.Join();
  return std::fclose(file_.release()) == 0 && !failed_;
}

bool LocalFile::IsDue() const {
  return closing_ || waiting_.size() >= kBytesPerWrite || pieces_ >= kPiecesPerWrite;
}

void LocalFile::WriteUntilClosed() {
  Bytes block;
  bool intact = true;
  for (bool last = false; !last; block.clear()) {
    std::unique_lock lock(mutex_);
    due_.wait(lock, [this] { return IsDue(); });
    block.swap(waiting_);
    pieces_ = 0;
    last = closing_;
    const bool roomWanted = std::exchange(roomWanted_, false);
    lock.unlock();

    if (roomWanted) RunGuarded(onRoom_);
    if (!intact || block.empty()) continue;
    intact = std::fwrite(block.data(), 1, block.size(), file_.get()) == block.size();
    lock.lock();
    if (!intact) failed_ = true;
  }
}

bool CreateRecordFolder(const std::string& folder) {
  const std::filesystem::path path = PathFromLocalText(folder);
  std::error_code error;
  if (std::filesystem::exists(path, error)) return true;
  std::filesystem::create_directories(path, error);
  return !error;
}

}  // namespace TQ_QUARVEL
