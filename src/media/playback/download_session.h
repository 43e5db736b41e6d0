// One download: into local files, a callback or both. It reports the end only when nothing is missing, and a
// failure otherwise. Any thread may call, also inside a callback.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "media/playback/download_target.h"
#include "media/playback/local_file.h"
#include "media/playback/recording_session.h"

namespace TQ_QUARVEL {

class DownloadSession final : public RecordingSession {
 public:
  DownloadSession(int32_t loginId, const SpanFiles& listed, DownloadTarget target,
                  const RecordingReceivers& receivers);

  // 100 when complete and below that until then; after a failure its error code.
  int32_t GetDownloadPos() const;

 private:
  Result<SinkPtr> MakeSink() override { return MakeDownloadSink(Callbacks()); }
  int32_t PrepareFile(size_t index) override;
  bool HasRoom() override { return file_.HasRoom(); }
  void OnReceived(ByteView data) override;
  bool KeepsData() const override { return !target_.paths.empty(); }
  void Conclude(int32_t error) override;
  void Release() override;

  bool Store(ByteView data);
  bool CloseFile();
  void ReportFailure(int32_t error);
  int32_t ReceivedKib() const;

  const DownloadTarget target_;
  const bool listComplete_;
  std::atomic<uint64_t> received_ = 0;
  std::atomic<int32_t> failure_ = 0;
  std::atomic<bool> earlierFileBroken_ = false;
  std::atomic<bool> complete_ = false;

  std::mutex fileMutex_;
  LocalFile file_;
  bool released_ = false;
};

}  // namespace TQ_QUARVEL
