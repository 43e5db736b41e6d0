#include "media/playback/download_session.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "quarvel/errors.h"

namespace TQ_QUARVEL {
namespace {

constexpr uint64_t kBytesPerKib = 1024;
constexpr int32_t kComplete = 100;
constexpr Milliseconds kGapBetweenFiles{200};

std::vector<RecordedFile> AsDownloads(std::vector<RecordedFile> files) {
  for (RecordedFile& file : files) file.stream.download = true;
  return files;
}

}  // namespace

DownloadSession::DownloadSession(int32_t loginId, const SpanFiles& listed, DownloadTarget target,
                                 const RecordingReceivers& receivers)
    : RecordingSession(loginId, AsDownloads(listed.files), receivers,
                       target.merged ? Milliseconds::zero() : kGapBetweenFiles),
      target_(std::move(target)),
      listComplete_(listed.complete),
      file_([this] { Channel()->ResumeConnection(); }) {}

int32_t DownloadSession::PrepareFile(size_t index) {
  if (index >= target_.paths.size()) return VELTRA_OK;
  // Like any failed write, this is reported but does not end the download.
  if (!CloseFile()) earlierFileBroken_ = true;
  const std::lock_guard lock(fileMutex_);
  if (released_) return VELTRA_ERROR_INVALID_HANDLE;
  const bool created =
      (index == 0 || CreateRecordFolder(target_.folder)) && file_.Create(target_.paths[index]);
  return created ? VELTRA_OK : VELTRA_ERROR_WRITE_FILE;
}

void DownloadSession::OnReceived(ByteView data) {
  received_ += data.size();
  if (!Store(data) || earlierFileBroken_) ReportFailure(VELTRA_ERROR_WRITE_FILE);
  if (failure_ == 0) Callbacks().ReportPosition(TotalKib(), ReceivedKib());
}

bool DownloadSession::Store(ByteView data) {
  const std::lock_guard lock(fileMutex_);
  return file_.Append(data);
}

bool DownloadSession::CloseFile() {
  const std::lock_guard lock(fileMutex_);
  return file_.Close();
}

void DownloadSession::Conclude(int32_t error) {
  if ((!CloseFile() || earlierFileBroken_) && !error) error = VELTRA_ERROR_WRITE_FILE;
  if (!listComplete_ && !error) error = VELTRA_ERROR_NO_RESOURCES;
  if (error) return ReportFailure(error);
  if (failure_ != 0) return;
  complete_ = true;
  Callbacks().ReportPosition(TotalKib(), VELTRA_POSITION_END);
}

void DownloadSession::ReportFailure(int32_t error) {
  int32_t none = 0;
  if (failure_.compare_exchange_strong(none, error))
    Callbacks().ReportPosition(TotalKib(), VELTRA_POSITION_FAILED);
}

void DownloadSession::Release() {
  const std::lock_guard lock(fileMutex_);
  released_ = true;
  file_.Close();
}

int32_t DownloadSession::ReceivedKib() const {
  return static_cast<int32_t>(
      std::min<uint64_t>(received_ / kBytesPerKib, std::numeric_limits<int32_t>::max()));
}

int32_t DownloadSession::GetDownloadPos() const {
  if (const int32_t failure = failure_) return failure;
  if (complete_) return kComplete;
  if (TotalKib() == 0) return 0;
  // The records' sizes are only estimates, and an application takes 100 as leave to stop.
  return static_cast<int32_t>(
      std::min<int64_t>(int64_t{ReceivedKib()} * kComplete / TotalKib(), kComplete - 1));
}

}  // namespace TQ_QUARVEL
