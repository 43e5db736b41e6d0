#include "command_cases.h"

namespace e2e {
namespace {

constexpr VELTRA_SystemTime kBegin{.year = 2024, .month = 5, .day = 6, .hour = 7, .minute = 8, .second = 9};
constexpr VELTRA_SystemTime kEnd{.year = 2024, .month = 6, .day = 7, .hour = 8, .minute = 9, .second = 10};
const std::string kTimes = R"("BeginTime": "2024-05-06 07:08:09", "EndTime": "2024-06-07 08:09:10")";

class Search : public ConfigTest {
 protected:
  // The last error, which a success clears.
  int32_t FindFiles(int32_t capacity = 64) {
    const bool found = VELTRA_FindFile(loginId, &span, files.data(), capacity, &count, kPatientMs);
    EXPECT_EQ(found, VELTRA_GetLastError() == 0);
    return VELTRA_GetLastError();
  }

  void ExpectAsked(uint16_t messageId, const std::string& name, const std::string& members) {
    const sim::Request request = NextRequest();
    EXPECT_EQ(request.messageId, messageId);
    EXPECT_EQ(request.Json()[name], sim::ParseJson("{" + members + "}"));
  }

  VELTRA_RecordFindInfo span{.channel = 4,
                             .fileType = VELTRA_FILES_MOTION,
                             .startTime = {2024, 5, 6, 7, 8, 9},
                             .endTime = {2024, 6, 7, 8, 9, 10},
                             .streamType = 1};
  std::vector<VELTRA_RecordFileInfo> files{64};
  int32_t count = -1;
};

TEST_F(Search, FilesAreListedWithTheChannelAndStreamOfTheirPath) {
  const std::tuple<std::string, int32_t, int32_t> paths[] = {
      {"/disk/2024-05-06/005/08.00.00-09.00.00[R][@0][0].h264", 4, 0},
      {"/2024-05-06/001/08.00.00-09.00.00(1)[M][@ff][3].mp4", 0, 1},
      {"/(0)/2024-05-06/002/08.00.00-09.00.00(1)[M][@ff][3].h264", 1, 0},
      {"/a/2017-01-02/016/03.04.05(1).jpg", 15, 0},
      {"clip.h264", -1, 0},
      {"/2024-05-06/009/notes.txt", 0, 0},
  };
  std::string list;
  for (const auto& [path, channel, stream] : paths) {
    list += (list.empty() ? "[" : ", ") +
            (R"({"FileLength": "0x00000400", "FileName": ")" + path + "\", " + kTimes + "}");
  }
  AnswerWith(1440, R"({"Ret": 100, "OPFileQuery": )" + list + "]}");

  ASSERT_EQ(FindFiles(), 0);
  ExpectAsked(1440, "OPFileQuery", kTimes + R"(, "Channel": 4, "Type": "h264", "Event": "M",
      "DriverTypeMask": "0x0000FFFF", "StreamType": "0x00000001")");
  ASSERT_EQ(count, 6);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(std::tuple(std::string(files[i].fileName), files[i].channel, files[i].streamType), paths[i]);
  }
  EXPECT_EQ(files[0].size, 1024);
  EXPECT_EQ(files[0].startTime.second, 9);
  EXPECT_EQ(files[0].endTime.second, 10);
}

TEST_F(Search, OutcomesOfAFileSearch) {
  const std::tuple<std::string, int32_t, int32_t> cases[] = {
      {R"({"Ret": 100})", 0, 0},
      {R"({"Ret": 109})", 0, 0},
      {R"({"Ret": 119})", 0, 0},
      {R"({"Ret": 107})", VELTRA_ERROR_NO_RIGHT, 0},
      {R"({"Ret": 107, "OPFileQuery": [{}]})", 0, 1},
      {R"({"OPFileQuery": )" + ArrayJson(70, "{}") + "}", 0, 64},
      {"nonsense", VELTRA_ERROR_BAD_REPLY, 0},
  };
  for (const auto& [body, error, found] : cases) {
    AnswerWith(1440, body);
    EXPECT_EQ(FindFiles(), error) << body;
    EXPECT_EQ(count, found) << body;
  }

  AnswerWith(1440, R"({"OPFileQuery": [{"FileLength": "0x1"}, {"FileLength": "0x2"}]})");
  EXPECT_EQ(FindFiles(1), VELTRA_ERROR_BAD_REPLY);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(files[1].size, 0);
  EXPECT_EQ(FindFiles(0), VELTRA_ERROR_BAD_REPLY) << "the last error is left as it was";

  // The recorder has one extra channel.
  for (const int32_t channel : {5, 6, 255}) {
    span.channel = channel;
    EXPECT_EQ(FindFiles(), channel == 6 ? VELTRA_ERROR_OPEN_CHANNEL : 0) << channel;
  }
}

TEST_F(Search, ASearchByTimeDeliversTheBodyIfItFits) {
  const VELTRA_SearchByTimeCondition condition{{1, 2, VELTRA_FILES_ALARM, kBegin, kEnd, 3}, 4, 5};
  const auto result = std::make_unique<VELTRA_SearchByTimeResult>();
  AnswerWith(1444, "anything");
  ASSERT_TRUE(VELTRA_FindFileByTime(loginId, &condition, result.get(), kPatientMs));
  ExpectAsked(1444, "OPFileQuery",
              kTimes + R"(, "HighChannel": 1, "LowChannel": 2, "Type": "h264", "Event": "A",
      "Sync": 3, "HighStreamType": "0x00000004", "LowStreamType": "0x00000005")");
  EXPECT_STREQ(result->body, "anything");

  AnswerWith(1444, std::string(46341, 'x'));
  EXPECT_FALSE(VELTRA_FindFileByTime(loginId, &condition, result.get(), kPatientMs));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_BAD_REPLY);
  EXPECT_STREQ(result->body, "");
}

TEST_F(Search, RecordInformation) {
  const VELTRA_RecordInfoCondition condition{1, 2, VELTRA_FILES_ALL, kBegin, kEnd, 3};
  VELTRA_RecordStorageInfo result;
  AnswerWith(1640,
             R"({"OPNetSerach": {"bStart": "0x00000201", "StorageCapacity": "0x64", "UseCapacity": "0xA", )" +
                 kTimes + "}}");
  ASSERT_TRUE(VELTRA_RecordInfo(loginId, &condition, &result, kPatientMs));
  EXPECT_EQ(NextRequest().Record()["LowChannel"], 2);
  EXPECT_EQ((std::vector<int64_t>{result.recording[0], result.recording[1], result.beginTime.day,
                                  result.endTime.day, result.storageCapacity, result.usedCapacity}),
            (std::vector<int64_t>{1, 2, 6, 7, 100, 10}));

  recorder.Refuse(1640, 107);
  EXPECT_FALSE(VELTRA_RecordInfo(loginId, &condition, &result, kPatientMs));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_NO_RIGHT);
}

TEST_F(Search, Calendar) {
  const VELTRA_CalendarCondition condition{2024, 5, VELTRA_PICTURES_ALL};
  uint32_t days = 0;
  AnswerWith(1446, R"({"Ret": 119, "OPSCalendar": {"Mask": 5}})");
  ASSERT_TRUE(VELTRA_SearchCalendar(loginId, &condition, &days, kPatientMs));
  ExpectAsked(1446, "OPSCalendar", R"("Year": 2024, "Month": 5, "FileType": "jpg", "Event": "*", "Rev": "")");
  EXPECT_EQ(days, 5u);

  recorder.Refuse(1446, 102);
  EXPECT_FALSE(VELTRA_SearchCalendar(loginId, &condition, &days, kPatientMs));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(days, 0u);
  EXPECT_FALSE(VELTRA_SearchCalendar(loginId, &condition, nullptr, kPatientMs));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_BAD_ARGUMENT);
}

TEST_F(Search, Log) {
  const VELTRA_LogSearchCondition condition{VELTRA_LOG_ALARM, 40, kBegin, kEnd};
  const auto log = std::make_unique<VELTRA_LogSearchResult>();
  const auto find = [&](uint32_t size = 20484) {
    return VELTRA_FindDVRLog(loginId, &condition, log.get(), size);
  };
  AnswerWith(
      1442, R"({"Ret": 100, "OPLogQuery": )" + ArrayJson(130, R"({"Data": "event #", "Position": #})") + "}");
  ASSERT_TRUE(find());
  ExpectAsked(1442, "OPLogQuery", kTimes + R"(, "Type": "LogAlarm", "LogPosition": 40)");
  EXPECT_EQ(log->count, 128);
  EXPECT_STREQ(log->entries[127].data, "event 128");
  EXPECT_EQ(log->entries[127].position, 128);

  EXPECT_FALSE(VELTRA_FindDVRLog(loginId + 1, &condition, log.get(), sizeof *log));
  EXPECT_EQ(log->count, 128) << "an unknown login id leaves the result alone";
  EXPECT_FALSE(find(20480));
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_BAD_REPLY);
  recorder.Refuse(1442, 106);
  EXPECT_FALSE(find());
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_PASSWORD);
  EXPECT_EQ(log->count, 0);
  AnswerWith(1442, "nonsense");
  EXPECT_FALSE(find());
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_BAD_REPLY);
}

}  // namespace
}  // namespace e2e
