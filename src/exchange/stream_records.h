// The requests that steer live view, playback, talk and snapshots, and their codecs. Any thread may use them.
#pragma once

#include <string>

#include "exchange/codec.h"
#include "quarvel/snapshot.h"
#include "quarvel/talk.h"

namespace TQ_QUARVEL {

using AudioInFormat = VELTRA_AudioInFormat;
using NetBreviaryPic = VELTRA_NetBreviaryPic;

enum class MonitorAction : int32_t {
  kStart = 0,
  kStop = 1,
  kClaim = 2,
  kPause = 3,
  kContinue = 4,
  kRequest = 5
};

enum class TransMode : int32_t { kTcp = 0, kUdp = 1, kMcast = 2, kRtp = 3 };

enum class PlayBackAction : int32_t {
  kStart = 0,
  kStop = 1,
  kPause = 2,
  kContinue = 3,
  kLocate = 4,
  kEof = 5,
  kClaim = 7,
  kDownloadStart = 8,
  kDownloadStop = 9,
  kFast = 10,
  kSlow = 11,
  kRequest = 12,
  kDownloadRequest = 13,
  kDownloadPause = 14,
  kDownloadContinue = 15,
  kBadNetLoseData = 16,
  kBadNetNotLoseData = 17,
  kSetIntelligentType = 18
};

enum class PlayMode : int32_t { kByName = 0, kByTime = 1 };

enum class TalkAction : int32_t {
  kStart = 0,
  kStop = 1,
  kClaim = 2,
  kRequest = 3,
  kPauseUpload = 4,
  kResumeUpload = 5
};

struct MonitorControl {
  static constexpr int32_t kCombineAll = 255;  // The combinMode "CONNECT_ALL".

  MonitorAction action = MonitorAction::kStart;
  int32_t channel = 0;
  int32_t streamType = 0;  // VELTRA_LiveStreamType
  TransMode transMode = TransMode::kTcp;
  int32_t combinMode = 0;  // 0: no combined picture.
};

struct PlayBackControl {
  PlayBackAction action = PlayBackAction::kStart;
  TransMode transMode = TransMode::kTcp;
  std::string fileName;
  SystemTime startTime{};
  SystemTime endTime{};
  PlayMode playMode = PlayMode::kByName;
  int32_t value = 0;
  int32_t streamType = 0;
  std::string intelligentPlayBackEvent;
  int32_t intelligentPlayBackSpeed = 0;
};

struct TalkControl {
  TalkAction action = TalkAction::kStart;
  AudioInFormat audioFormat{};
};

struct TalkChannelAction {
  TalkAction action = TalkAction::kStart;
  int32_t channel = 0;
};

struct NetSnap {
  int32_t channel = 0;
};

void Exchange(CFieldExchanger json, MonitorControl& record);
void Exchange(CFieldExchanger json, PlayBackControl& record);
void Exchange(CFieldExchanger json, AudioInFormat& record);
void Exchange(CFieldExchanger json, TalkControl& record);
void Exchange(CFieldExchanger json, TalkChannelAction& record);
void Exchange(CFieldExchanger json, NetSnap& record);
void Exchange(CFieldExchanger json, NetBreviaryPic& record);

}  // namespace TQ_QUARVEL
