// Packets and losses on a session with streams, subscriptions and waiting requests behind it.
#include "quarvel/quarvel.h"
#include "support/scripted_device.h"

using namespace TQ_QUARVEL::fuzz;

namespace {

constexpr VELTRA_USER kUser = 1;

int32_t loginId = 0;
int32_t handle = 0;  // of what was opened last

// The callbacks pass the whole delivered range to Touch, so a wrong pointer or length from the
// library shows up here.
void OnData(int32_t, int32_t, const uint8_t* data, int32_t length, VELTRA_USER) { Touch(data, length); }
void OnFrame(int32_t, const VELTRA_StreamFrameInfo* frame, VELTRA_USER) { Touch(frame->data, frame->length); }
void OnPush(int32_t, int32_t, const void* data, int32_t length, VELTRA_USER) { Touch(data, length); }
void OnTalk(int32_t, const uint8_t* data, int32_t length, int32_t, VELTRA_USER) { Touch(data, length); }
void OnMessage(int32_t, const void* data, uint32_t length, VELTRA_USER, int32_t) { Touch(data, length); }
void OnPosition(int32_t, int32_t, int32_t, VELTRA_USER) {}
void OnUpgrade(int32_t, int32_t, int32_t, int32_t, VELTRA_USER) {}

int32_t OnRecordedData(int32_t, int32_t, const uint8_t* data, int32_t length, VELTRA_USER) {
  Touch(data, length);
  return 1;
}

int32_t OnRecordedFrame(int32_t, const VELTRA_StreamFrameInfo* frame, VELTRA_USER) {
  Touch(frame->data, frame->length);
  return 1;
}

// Takes the first two numbers of the line, channel and then file type, so a handler that needs
// more reads on from the third. The span itself is fixed at one day.
VELTRA_RecordFindInfo SpanOf(Line& line) {
  VELTRA_RecordFindInfo span{.channel = line.Number(), .fileType = line.Number()};
  span.startTime = {.year = 2020, .month = 1, .day = 1};
  span.endTime = {.year = 2020, .month = 1, .day = 2};
  return span;
}

// Sets both kinds of callback on the same stream, so each packet can take both paths. The handle
// is not tested first; after a refused request the setters get whatever was returned.
void Live(Line& line) {
  const VELTRA_RealPlayInfo info{.channel = line.Number()};
  handle = VELTRA_RealPlay(loginId, &info);
  VELTRA_SetRealDataCallBack(handle, OnData, kUser);
  VELTRA_SetRealDataCallBack_V2(handle, OnFrame, kUser);
}

// The sizes, times and channels of the files are the device's.
void PlaySpan(Line& line) {
  const VELTRA_RecordFindInfo span = SpanOf(line);
  handle = VELTRA_PlayBackByTime(loginId, &span, OnPosition, OnRecordedData, kUser);
}

void PlayFile(Line& line) {
  const VELTRA_RecordFindInfo span = SpanOf(line);
  // Starts as zeros and is played whether or not the search finds a file, so the playback also
  // gets an empty description.
  VELTRA_RecordFileInfo file{};
  int32_t count = 0;
  VELTRA_FindFile(loginId, &span, &file, 1, &count, UINT16_MAX);
  handle = VELTRA_PlayBackByName_V2(loginId, &file, OnPosition, OnRecordedFrame, kUser);
}

void Download(Line& line) {
  VELTRA_RecordFindInfo span = SpanOf(line);
  handle = VELTRA_GetFileByTime(loginId, &span, "", line.Number() != 0, OnPosition, kUser, OnRecordedData);
}

void Steer(Line& line) {
  // Read separately because two reads within one call's arguments would have no fixed order.
  const int32_t action = line.Number();
  VELTRA_PlayBackControl(handle, action, line.Number(), 0);
  // Asked whatever kind of thing the handle belongs to, so the position queries also meet handles
  // that are not theirs.
  VELTRA_GetDownloadPos(handle);
  VELTRA_GetPlayPos(handle);
}

// The result is not stored, so handle still names what was opened before. An endport line closes
// the port by a number of its own.
void OpenPort(Line& line) {
  const VELTRA_TransComAttribute attribute{.type = line.Number()};
  VELTRA_OpenTransComChannel(loginId, &attribute, OnPush, kUser);
}

void Upgrade(Line&) {
  const VELTRA_CloudUpgradeVersion version{};
  handle = VELTRA_Upgrade_Cloud(loginId, &version, 0, OnUpgrade, kUser);
}

// Handles of all kinds come from one counter, so at most one of these knows it.
void Stop(Line&) {
  // Stands apart from the loop because it takes a second argument; the four below share one
  // signature and fit in a list. handle keeps its value afterwards, so later lines can use one
  // that is already closed.
  VELTRA_StopRealPlay(handle, 0);
  for (const auto stop :
       {VELTRA_StopPlayBack, VELTRA_StopGetFile, VELTRA_StopVoiceCom, VELTRA_CloseUpgradeHandle}) {
    stop(handle);
  }
}

const ScriptedDevice::Calls kCalls = {
    {"live", Live},
    {"play", PlaySpan},
    {"playfile", PlayFile},
    {"download", Download},
    {"steer", Steer},
    {"talk", [](Line&) { handle = VELTRA_StartVoiceCom_MR(loginId, OnTalk, kUser); }},
    {"alarms", [](Line&) { VELTRA_SetupAlarmChan(loginId); }},
    {"upload", [](Line& line) { VELTRA_StartUploadData(loginId, line.Number(), OnPush, kUser); }},
    {"endupload", [](Line& line) { VELTRA_StopUploadData(loginId, line.Number()); }},
    {"port", OpenPort},
    {"endport", [](Line& line) { VELTRA_CloseTransComChannel(loginId, line.Number()); }},
    {"upgrade", Upgrade},
    {"stop", Stop},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Script script(data, size);
  ScriptedDevice device(script);
  // Registered before the login, so that messages arriving from the first moment of the session
  // already have a receiver.
  VELTRA_SetDVRMessCallBack(OnMessage, kUser);
  loginId = device.Login();
  // The variable outlives one input. Without the reset, a script could act on a handle of the
  // previous run and would not behave the same when run alone.
  handle = 0;
  device.Play(kCalls);
  return 0;
}
