#include <algorithm>
#include <memory>

#include "config/device_config.h"
#include "config/replies/command_ret.h"
#include "config/replies/record_file_name.h"
#include "config/replies/record_reader.h"
#include "exchange/envelope.h"
#include "exchange/name_tables.h"
#include "exchange/search_records.h"
#include "quarvel/errors.h"
#include "runtime/encoding.h"
#include "runtime/text.h"
#include "session/device.h"
#include "session/requests/search_requests.h"
#include "session/ret_codes.h"

namespace TQ_QUARVEL {

static void Exchange(CFieldExchanger json, VELTRA_RecordStorageInfo& record) {
  ExchangeBitMask(json["bStart"], record.recording);
  Exchange(json["BeginTime"], record.beginTime);
  Exchange(json["EndTime"], record.endTime);
  ExchangeHexWord(json["StorageCapacity"], record.storageCapacity);
  ExchangeHexWord(json["UseCapacity"], record.usedCapacity);
}

namespace {

constexpr Milliseconds kLogWait{10000};
constexpr int32_t kAnyChannel = 255;

// The reply's outcome as a "Ret"; the record is read when that is kRetOk.
template <typename Record>
Result<int32_t> Search(const DevicePtr& device, const Request& request, Milliseconds wait,
                       Operation operation, RetPolicy policy, Record& record) {
  const auto body = RequestAnswer(device, request, wait);
  if (!body) return Failure{body.Error()};
  const ReplyEnvelope reply(*body);
  const std::string_view name = GetOperationName(operation);
  const int32_t ret = ReplyOutcome(reply.Ret(), reply[name].IsPresent(), policy);
  if (ret == kRetOk) TExchangeAL<Record>::Parse(reply, name, record);
  return ret;
}

// Devices have several ways to say that they found nothing, so only a known refusal is a failure.
bool FailsFileSearch(int32_t ret) {
  return ret == CommandAnswer::kUnreadable || (IsKnownRefusal(ret) && ret != kRetNotFound);
}

ChannelSearchInfo SearchOf(const VELTRA_RecordInfoCondition& span) {
  return {.channel = span.lowChannels,
          .highChannel = span.highChannels,
          .fileType = span.fileType,
          .beginTime = span.beginTime,
          .endTime = span.endTime,
          .sync = span.sync};
}

RecordFileInfo FileOf(const FileListEntry& entry) {
  const std::string_view path = FieldText(entry.fileName);
  const RecordFileNameInfo named = ParseRecordFileName(path);
  RecordFileInfo file{.channel = named.channel,
                      .size = static_cast<int32_t>(entry.fileLength),
                      .startTime = entry.beginTime,
                      .endTime = entry.endTime,
                      .streamType = named.streamFlag};
  FillField(file.fileName, path);
  return file;
}

}  // namespace

SystemTime TimeOf(const VELTRA_SearchTime& time) {
  return {.year = time.year,
          .month = time.month,
          .day = time.day,
          .hour = time.hour,
          .minute = time.minute,
          .second = time.second};
}

Result<std::vector<RecordFileInfo>> Cdeviceconfig::FindFile(const DevicePtr& device,
                                                            const RecordFindInfo& condition,
                                                            Milliseconds wait) {
  if (condition.channel >= device->ChannelCount() && condition.channel != kAnyChannel)
    return Failure{VELTRA_ERROR_OPEN_CHANNEL};
  const Request request = SearchConditionRequest(device->SessionId(),
                                                 {.channel = condition.channel,
                                                  .fileType = condition.fileType,
                                                  .beginTime = TimeOf(condition.startTime),
                                                  .endTime = TimeOf(condition.endTime),
                                                  .streamType = static_cast<uint32_t>(condition.streamType)});
  const auto list = std::make_unique<FileList>();
  const auto ret = Search(device, request, wait, Operation::kFileQuery, RetPolicy::kRecordDecides, *list);
  if (!ret || FailsFileSearch(*ret)) return Failure{OutcomeOfRet(ret)};

  std::vector<RecordFileInfo> files;
  for (const FileListEntry& entry : FirstElements(list->entries, list->count)) files.push_back(FileOf(entry));
  return files;
}

int32_t Cdeviceconfig::FindFileByTime(const DevicePtr& device, const VELTRA_SearchByTimeCondition& condition,
                                      VELTRA_SearchByTimeResult& result, Milliseconds wait) {
  std::fill(std::begin(result.body), std::end(result.body), '\0');
  ChannelSearchInfo search = SearchOf(condition.span);
  search.streamType = condition.lowStreamTypes;
  search.highStreamType = condition.highStreamTypes;

  const auto body = RequestAnswer(device, SearchByTimeRequest(device->SessionId(), search), wait);
  if (!body) return body.Error();
  if (body->size() > sizeof result.body) return VELTRA_ERROR_BAD_REPLY;
  std::copy(body->begin(), body->end(), result.body);
  return VELTRA_OK;
}

int32_t Cdeviceconfig::RecordInfo(const DevicePtr& device, const VELTRA_RecordInfoCondition& condition,
                                  VELTRA_RecordStorageInfo& result, Milliseconds wait) {
  result = {};
  const Request request = NetSearchByTimeRequest(device->SessionId(), SearchOf(condition));
  return OutcomeOfRet(
      Search(device, request, wait, Operation::kNetSearch, RetPolicy::kRecordDecides, result));
}

int32_t Cdeviceconfig::SearchCalendar(const DevicePtr& device, const VELTRA_CalendarCondition& condition,
                                      uint32_t& days, Milliseconds wait) {
  const Request request = CalendarSearchRequest(
      device->SessionId(),
      {.fileType = condition.fileType, .beginTime = {.year = condition.year, .month = condition.month}});
  SearchCalendarMask answer;
  const auto ret = Search(device, request, wait, Operation::kCalendar, RetPolicy::kRecordDecides, answer);
  days = answer.mask;
  return OutcomeOfRet(ret);
}

int32_t Cdeviceconfig::FindDVRLog(const DevicePtr& device, const VELTRA_LogSearchCondition& condition,
                                  VELTRA_LogSearchResult& result) {
  const Request request = LogSearchRequest(device->SessionId(), {.fileType = condition.type,
                                                                 .beginTime = condition.beginTime,
                                                                 .endTime = condition.endTime,
                                                                 .logPosition = condition.logPosition});
  const auto ret = Search(device, request, kLogWait, Operation::kLogQuery, RetPolicy::kDecides, result);
  if (const int32_t error = OutcomeOfRet(ret)) return error;
  for (LogListEntry& entry : FirstElements(result.entries, result.count))
    Utf8ToAnsi(FieldText(entry.data), entry.data);
  return VELTRA_OK;
}

}  // namespace TQ_QUARVEL
