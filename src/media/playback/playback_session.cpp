#include "media/playback/playback_session.h"

#include <algorithm>
#include <cstdlib>

#include "quarvel/errors.h"
#include "transport/iocp.h"

namespace TQ_QUARVEL {
namespace {

constexpr int32_t kHundredPercent = 100;
constexpr int32_t kLastSeekPercent = 99;

PlayKind SpeedKind(bool fast) { return fast ? PlayKind::kFast : PlayKind::kSlow; }

int32_t OutcomeOfSending(bool sent) { return sent ? VELTRA_OK : VELTRA_ERROR_NETWORK; }

}  // namespace

PlayBackSession::PlayBackSession(int32_t loginId, const std::vector<RecordedFile>& files,
                                 const RecordingReceivers& receivers, VELTRA_WINDOW window)
    : RecordingSession(loginId, files, receivers),
      whole_(files.front().stream),
      seconds_(SecondsBetween(whole_.startTime, whole_.endTime)),
      window_(window) {}

Result<SinkPtr> PlayBackSession::MakeSink() {
  if (window_ != 0) {
    port_ = std::make_shared<CPlayerPort>(Handle());
    if (!port_->OpenPlayBackStream(window_, static_cast<uint32_t>(seconds_)))
      return Failure{VELTRA_ERROR_PLAYER};
  }
  return MakePlayBackSink(Callbacks(), port_, whole_.startTime, seconds_);
}

// The device begins every stream at normal speed.
void PlayBackSession::OnFileStarted() {
  if (const int32_t speed = speed_) Channel()->Control(SpeedKind(speed > 0), std::abs(speed));
}

// The port stays open, since a seek may follow.
void PlayBackSession::Conclude(int32_t error) {
  if (!HasSink()) return;
  Callbacks().ReportPosition(TotalKib(), error ? VELTRA_POSITION_FAILED : VELTRA_POSITION_END);
}

void PlayBackSession::Release() {
  if (port_) port_->Close();
}

int32_t PlayBackSession::Pause(bool pause) {
  if (const int32_t error = RecordingSession::Pause(pause)) return error;
  if (port_) port_->Pause(pause);
  return VELTRA_OK;
}

int32_t PlayBackSession::SeekSeconds(int32_t seconds) {
  if (IsByTime()) return VELTRA_ERROR_NOT_SUPPORTED;
  return OutcomeOfSending(seconds >= 0 && Locate(seconds));
}

int32_t PlayBackSession::SeekPercent(int32_t percent) {
  if (IsByTime()) return VELTRA_ERROR_NOT_SUPPORTED;
  return OutcomeOfSending(percent > 0 && percent <= kLastSeekPercent &&
                          Locate(int64_t{seconds_} * percent / kHundredPercent));
}

int32_t PlayBackSession::SetPlaySpeed(bool fast, int32_t steps) {
  if (!Channel()->Control(SpeedKind(fast), steps)) return VELTRA_ERROR_NETWORK;
  speed_ = std::max(steps, 0) * (fast ? 1 : -1);
  EndPause();
  return !port_ || port_->SetSpeed(fast, steps) ? VELTRA_OK : VELTRA_ERROR_PLAYER;
}

int32_t PlayBackSession::SetIntelligentPlay(int32_t speed, int32_t alarmTypes) {
  if (!IsByTime()) return VELTRA_ERROR_NOT_SUPPORTED;
  return OutcomeOfSending(Channel()->Control(PlayKind::kIntelligent, alarmTypes, speed));
}

float PlayBackSession::GetPlayPos() const {
  if (!port_) return 0.0F;
  if (!IsByTime()) return port_->GetPlayPosByPlayedTime();
  return whole_.startTime.year == 0 ? 0.0F : port_->GetPlayPosByTime(whole_.startTime);
}

int32_t PlayBackSession::SetPlayPos(float position) {
  const float percent = position * kHundredPercent;
  const bool inRange = percent > 0 && percent <= kLastSeekPercent;
  if (!inRange) return VELTRA_OK;
  if (!IsByTime()) return SeekPercent(static_cast<int32_t>(percent));
  return ReopenAt(static_cast<int64_t>(static_cast<double>(percent) * seconds_ / kHundredPercent));
}

int32_t PlayBackSession::ReopenAt(int64_t secondsFromStart) {
  if (!port_) return VELTRA_ERROR_NOT_SUPPORTED;
  // No answer could arrive, and the failed start would end the playback.
  if (InPacketCallback()) return VELTRA_ERROR_TIMEOUT;
  return Replace(SpanFrom(whole_, FromSeconds(ToSeconds(whole_.startTime) + secondsFromStart)));
}

}  // namespace TQ_QUARVEL
