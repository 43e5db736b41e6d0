// The replies to searches and commands, each into a block of exactly the size that the caller names.
#include "quarvel/quarvel.h"
#include "support/commands.h"
#include "support/scripted_device.h"

using namespace TQ_QUARVEL;
using namespace TQ_QUARVEL::fuzz;

namespace {

constexpr size_t kLargestBuffer = 5000;
constexpr size_t kMostFiles = 100;

// At namespace scope because the handlers in kCalls receive nothing but their line; it is set
// before the device plays the script.
int32_t loginId = 0;

// N is deduced from the array itself, so the bound follows the struct if its size changes. The
// sign is tested before the cast, which would turn a negative count into a huge one.
template <typename Element, size_t N>
void RequireWithin(int32_t count, const Element (&)[N]) {
  Require(count >= 0 && static_cast<size_t>(count) <= N, "a count lies within its array");
}

// Calls a search with a condition of zeros.
template <typename Condition, typename Result>
std::unique_ptr<Result> Search(VELTRA_BOOL (*search)(int32_t, const Condition*, Result*, uint32_t),
                               uint32_t last = kWaitMs) {
  const Condition condition{};
  // make_unique zeroes the result, so the count is 0 and passes the checks if the search fails
  // before writing one.
  auto result = std::make_unique<Result>();
  search(loginId, &condition, result.get(), last);
  return result;
}

// Calls what fills a buffer of the line's size and reports a length.
template <typename Call>
void Fill(Line& line, Call call) {
  // The block has exactly the size that the call is told, so a write beyond it leaves the
  // allocation. The call's own result is ignored: the length must be within bounds after a failure
  // too, and it starts at 0 for calls that never set it.
  const auto size = static_cast<int32_t>(line.Below(kLargestBuffer));
  const auto buffer = std::make_unique<uint8_t[]>(size);
  int32_t length = 0;
  call(buffer.get(), size, &length);
  Require(length >= 0 && length <= size, "a length lies within its buffer");
}

void FindFile(Line& line) {
  const VELTRA_RecordFindInfo condition{};
  // May be empty, in which case the search is told that there is room for 0 files.
  std::vector<VELTRA_RecordFileInfo> files(line.Below(kMostFiles));
  int32_t count = 0;
  if (VELTRA_FindFile(loginId, &condition, files.data(), static_cast<int32_t>(files.size()), &count,
                      kWaitMs)) {
    Require(count >= 0 && count <= std::ssize(files), "the files found lie within the caller's array");
  }
}

void FindLog(Line&) {
  // The last parameter of this search is the size of the result, not a waiting time as in the
  // others that use the default.
  const auto log = Search(VELTRA_FindDVRLog, sizeof(VELTRA_LogSearchResult));
  RequireWithin(log->count, log->entries);
}

void FindAudio(Line&) {
  const auto files = std::make_unique<VELTRA_MusicFileList>();
  VELTRA_FindAudioFile(loginId, files.get(), kWaitMs);
  RequireWithin(files->count, files->fileNames);
}

void FindDevices(Line& line) {
  const auto found = std::make_unique<VELTRA_NetLocalSearch>();
  VELTRA_SearchDeviceEX(loginId, found.get(), line.Number(), kWaitMs);
  RequireWithin(found->count, found->devices);
}

void Version(Line&) {
  const VELTRA_CloudVersionQuery query{};
  const auto answer = std::make_unique<VELTRA_CloudVersionInfo>();
  uint32_t returnedSize = 0;
  // There is nothing to compare afterwards; the answer has a heap block of its own size, so a
  // write past its end leaves the allocation.
  VELTRA_GetUpgradeVersion(loginId, &query, answer.get(), sizeof *answer, &returnedSize, kWaitMs);
}

void Accessory(Line& line) {
  const VELTRA_Consumer433DevCmd command{.cmd = line.Number()};
  int32_t linkState = 0;
  VELTRA_ConsumerCmd(loginId, &command, &linkState, kWaitMs);
}

void General(Line& line) {
  Fill(line, [&](void* buffer, int32_t size, int32_t* length) {
    // Kept in a variable because AsText only gives a view of it, which must remain valid during
    // the call.
    const Bytes text = line.Payload();
    // Fill has already taken the first number as the buffer size, so this one is the second. The
    // length may be written through the unsigned type of the same width; a value above INT32_MAX
    // then reads as negative and fails the check in Fill.
    VELTRA_CmdGeneral(loginId, line.Number(), "", buffer, size, reinterpret_cast<uint32_t*>(length), kWaitMs,
                      AsText(text).data(), static_cast<int32_t>(text.size()), 0);
  });
}

void Picture(Line& line) {
  Fill(line, [&](void* buffer, int32_t size, int32_t* length) {
    VELTRA_CatchPicInBuffer(loginId, 0, buffer, size, length, line.Number());
  });
}

void Thumbnails(Line& line) {
  const VELTRA_NetBreviaryPic request{};
  // The bound arguments come first and Fill adds the buffer, its size and the length behind them,
  // which completes the parameter list.
  Fill(line, std::bind_front(VELTRA_GetNetPic, loginId, &request));
}

// Maps the verbs of the script to their calls. For serial the number is read while the arguments
// of Fill are built, so it precedes the buffer size on the line, unlike in General and Picture.
// The temporary in oem lives until its call has returned.
const ScriptedDevice::Calls kCalls = {
    {"files", FindFile},
    {"log", FindLog},
    {"bytime", [](Line&) { Search(VELTRA_FindFileByTime); }},
    {"storage", [](Line&) { Search(VELTRA_RecordInfo); }},
    {"calendar", [](Line&) { Search(VELTRA_SearchCalendar); }},
    {"audio", FindAudio},
    {"devices", FindDevices},
    {"version", Version},
    {"oem", [](Line&) { VELTRA_GetOEMInfo(loginId, std::make_unique<VELTRA_OEMInfo>().get()); }},
    {"accessory", Accessory},
    {"general", General},
    {"picture", Picture},
    {"screen", [](Line& line) { VELTRA_CatchPicUI(loginId, "/dev/null", line.Number()); }},
    {"thumbnails", Thumbnails},
    {"serial", [](Line& line) { Fill(line, std::bind_front(VELTRA_SerialRead, loginId, line.Number())); }},
    {"keyframe", [](Line&) { VELTRA_MakeKeyFrame(loginId, 0, 0); }},
    {"control", [](Line& line) { VELTRA_ControlDVR(loginId, line.Number(), kWaitMs); }},
    {"record", [](Line& line) { VELTRA_StartDVRRecord(loginId, line.Number(), VELTRA_RECORD_CLOSED); }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Script script(data, size);
  ScriptedDevice device(script);
  loginId = device.Login();
  device.Play(kCalls);
  return 0;
}
