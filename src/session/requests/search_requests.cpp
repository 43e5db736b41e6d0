#include "session/requests/search_requests.h"

#include <string>
#include <string_view>

#include "exchange/search_records.h"
#include "quarvel/search.h"
#include "runtime/text.h"
#include "session/requests/operation_request.h"

namespace TQ_QUARVEL {
namespace {

// File types count through the events, first for video and then again for pictures.
constexpr std::string_view kEventLetters = "*AMRH";
constexpr uint32_t kEveryDriverType = 0x0000FFFF;

struct FileSelection {
  std::string_view type;
  std::string event;
};

FileSelection SelectionOf(int32_t fileType, ReplyRoute route) {
  const bool byCondition = route == ReplyRoute::kFileSearch;
  if (byCondition && (fileType & VELTRA_FILES_BY_MASK) == VELTRA_FILES_BY_MASK) {
    FileSelection selection{"h264"};
    for (const char letter : std::string_view("RMAH")) {
      if (fileType & (1 << kEventLetters.find(letter))) selection.event += letter;
    }
    return selection;
  }
  if (byCondition && fileType == VELTRA_PICTURES_INDEX) return {"idximg", "*"};
  if (fileType == VELTRA_FILES_KEY && (byCondition || route == ReplyRoute::kFileSearchByTime))
    return {"h264", "K"};

  const bool pictures = fileType >= VELTRA_PICTURES_ALL;
  const auto event = static_cast<size_t>(pictures ? fileType - VELTRA_PICTURES_ALL : fileType);
  return {pictures ? "jpg" : "h264",
          event < kEventLetters.size() ? std::string(1, kEventLetters[event]) : ""};
}

template <typename Record>
Request SearchRequest(uint32_t sessionId, MessageId id, Operation operation, ReplyRoute route,
                      const Record& record) {
  Request request = OperationRequest(sessionId, id, operation, record);
  request.route = route;
  return request;
}

void Select(int32_t fileType, ReplyRoute route, std::span<char> type, std::span<char> event) {
  const FileSelection selection = SelectionOf(fileType, route);
  FillField(type, selection.type);
  FillField(event, selection.event);
}

SearchByTime ByTime(const ChannelSearchInfo& search, ReplyRoute route) {
  SearchByTime record{.highChannel = search.highChannel,
                      .lowChannel = search.channel,
                      .beginTime = search.beginTime,
                      .endTime = search.endTime,
                      .sync = search.sync};
  Select(search.fileType, route, record.type, record.event);
  return record;
}

}  // namespace

Request SearchConditionRequest(uint32_t sessionId, const ChannelSearchInfo& search) {
  constexpr auto kRoute = ReplyRoute::kFileSearch;
  SearchCondition record{.channel = search.channel,
                         .driverTypeMask = kEveryDriverType,
                         .beginTime = search.beginTime,
                         .endTime = search.endTime,
                         .streamType = search.streamType};
  Select(search.fileType, kRoute, record.type, record.event);
  return SearchRequest(sessionId, MessageId::kFileQuery, Operation::kFileQuery, kRoute, record);
}

Request SearchByTimeRequest(uint32_t sessionId, const ChannelSearchInfo& search) {
  constexpr auto kRoute = ReplyRoute::kFileSearchByTime;
  SearchByTime record = ByTime(search, kRoute);
  record.highStreamType = search.highStreamType;
  record.lowStreamType = search.streamType;
  return SearchRequest(sessionId, MessageId::kFileQueryByTime, Operation::kFileQuery, kRoute, record);
}

Request NetSearchByTimeRequest(uint32_t sessionId, const ChannelSearchInfo& search) {
  constexpr auto kRoute = ReplyRoute::kNetSearch;
  return SearchRequest(sessionId, MessageId::kNetSearch, Operation::kNetSearch, kRoute,
                       ByTime(search, kRoute));
}

Request LogSearchRequest(uint32_t sessionId, const ChannelSearchInfo& search) {
  const LogSearchCondition record{search.fileType, search.logPosition, search.beginTime, search.endTime};
  return SearchRequest(sessionId, MessageId::kLogQuery, Operation::kLogQuery, ReplyRoute::kLogSearch, record);
}

Request CalendarSearchRequest(uint32_t sessionId, const ChannelSearchInfo& search) {
  constexpr auto kRoute = ReplyRoute::kCalendarSearch;
  SearchCalendar record{.year = search.beginTime.year, .month = search.beginTime.month};
  Select(search.fileType, kRoute, record.fileType, record.event);
  return SearchRequest(sessionId, MessageId::kCalendarQuery, Operation::kCalendar, kRoute, record);
}

}  // namespace TQ_QUARVEL
