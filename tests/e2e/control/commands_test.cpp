#include <memory>

#include "e2e/control/control_fixture.h"

namespace e2e {
namespace {

constexpr uint16_t kDevTalk = 1436, kKeyFrame = 1562, kUploadStart = 1610, kUploadStop = 1612;
constexpr uint16_t kUploadData = 1614, kRecordState = 1616, kLocalSearch = 1634, kMusicFiles = 1646;
constexpr uint16_t kMusicPlay = 1648, kUploadData4 = 2022, kConsumer = 2070;

std::string OperationText(const std::string& name, const std::string& record) {
  return R"({ "Name" : ")" + name + R"(", ")" + name + R"(" : )" + record + ", \"SessionID\" : \"0x2a\" }\n";
}

TEST_F(ControlTest, EachCommandSendsItsRequestAndFailsByAKnownRefusal) {
  const VELTRA_MusicPlay play{1, "bell.wav"};
  const VELTRA_Consumer433DevCmd rename{VELTRA_433_CHANGE_DEV_NAME, "id", "door", 2, 3};
  const auto found = std::make_unique<VELTRA_NetLocalSearch>();
  VELTRA_MusicFileList files;
  int32_t word = 0;
  const std::tuple<uint16_t, std::function<VELTRA_BOOL()>, std::string> commands[] = {
      {kKeyFrame, [&] { return VELTRA_MakeKeyFrame(login, 259, 1); }, ""},
      {kDevTalk, [&] { return VELTRA_StartDevTalk(login, 3, kPatientMs); },
       OperationText("OPTalk", R"({ "Action" : "Start", "Channel" : 3 })")},
      {kDevTalk, [&] { return VELTRA_StopDevTalk(login, 3, kPatientMs); },
       OperationText("OPTalk", R"({ "Action" : "Stop", "Channel" : 3 })")},
      {kMusicPlay, [&] { return VELTRA_ControlAudio(login, &play, kPatientMs); },
       OperationText("OPMusicPlay", R"({ "Action" : 1, "FileName" : "bell.wav" })")},
      {kMusicFiles, [&] { return VELTRA_FindAudioFile(login, &files, kPatientMs); },
       "{ \"Name\" : \"OPMusicFileQuery\", \"SessionID\" : \"0x0000002A\" }\n"},
      {kConsumer, [&] { return VELTRA_ConsumerCmd(login, &rename, &word, kPatientMs); },
       OperationText("OPConsumerProCmd", R"({ "Arg1" : "id", "Arg2" : "door", "Channel" : 2, )"
                                         R"("Cmd" : "ChangeDevName", "DefenceType" : 3 })")},
      {kLocalSearch,
       [&] { return VELTRA_SearchDeviceEX(login, found.get(), VELTRA_PROTOCOL_ALL, kPatientMs); },
       OperationText("OPLocalSearch", R"({ "SearchProtocol" : "ALL" })")},
      {kUploadStart, [&] { return VELTRA_StartUploadData(login, ++word, nullptr, 0); },
       OperationText("OPTUpData", R"({ "UpLoadDataType" : 4 })")},
  };
  const std::pair<int, Outcome> answers[] = {{107, Fails(VELTRA_ERROR_NO_RIGHT)},
                                             {300, kSuccess},
                                             {-1, Fails(VELTRA_ERROR_BAD_REPLY)},
                                             {100, kSuccess}};
  for (const auto& [messageId, call, body] : commands) {
    for (const auto& [ret, outcome] : answers) {
      recorder.Refuse(messageId, ret);
      EXPECT_EQ(OutcomeOf(call()), outcome) << messageId << " answered with " << ret;
    }
    EXPECT_EQ(recorder.Received(messageId).back().body, body);
  }
  EXPECT_EQ(recorder.WaitFor(kKeyFrame).bytes,
            std::string("\xFF\0\0\0\x2A\0\0\0\0\0\0\0\3\1\x1A\6\0\0\0\0", 20));
}

TEST_F(ControlTest, AnswersFillTheCallersRecordsWithinTheirBounds) {
  AnswerWith(kMusicFiles, {R"({"Ret":100,"OPMusicFileQuery":{"Action":99,"FileName":["a.wav","b.wav"]}})"});
  VELTRA_MusicFileList files;
  EXPECT_TRUE(VELTRA_FindAudioFile(login, &files, kPatientMs));
  EXPECT_EQ(files.count, 8);
  EXPECT_STREQ(files.fileNames[1], "b.wav");

  std::string list = R"({"TCPPort":0})";
  for (int port = 1; port < 300; ++port) list += R"(,{"TCPPort":)" + std::to_string(port) + "}";
  AnswerWith(kLocalSearch, {R"({"Ret":100,"OPLocalSearch":[)" + list + "]}"});
  const auto found = std::make_unique<VELTRA_NetLocalSearch>();
  EXPECT_TRUE(VELTRA_SearchDeviceEX(login, found.get(), VELTRA_PROTOCOL_TCP, kPatientMs));
  EXPECT_EQ(found->count, 256);
  EXPECT_EQ(found->devices[255].tcpPort, 255);

  const VELTRA_Consumer433DevCmd query{VELTRA_433_GET_LINK_STATE};
  int32_t linkState = 0;
  AnswerWith(kConsumer, {R"({"Ret":100,"GetLinkState":{"LinkState":7}})"});
  EXPECT_TRUE(VELTRA_ConsumerCmd(login, &query, &linkState, kPatientMs));
  EXPECT_EQ(linkState, 7);
  AnswerWith(kConsumer, {"no JSON"});
  EXPECT_EQ(OutcomeOf(VELTRA_ConsumerCmd(login, &query, &linkState, kPatientMs)),
            Fails(VELTRA_ERROR_BAD_REPLY));
  recorder.Ignore(kConsumer);
  EXPECT_EQ(OutcomeOf(VELTRA_ConsumerCmd(login, &query, &linkState, 10)), Fails(VELTRA_ERROR_TIMEOUT));
  EXPECT_EQ(linkState, 0);

  AnswerWith(kKeyFrame, {"{}"});
  EXPECT_FALSE(VELTRA_MakeKeyFrame(login, 0, 0));
  AnswerWith(kKeyFrame, {""});
  EXPECT_TRUE(VELTRA_MakeKeyFrame(login, 0, 0));
}

TEST_F(ControlTest, UploadKindsComeAndGoOneByOne) {
  EXPECT_TRUE(VELTRA_StartUploadData(login, VELTRA_UPLOAD_DATA, OnPushed, Self()));
  EXPECT_TRUE(VELTRA_StartUploadData(login, VELTRA_UPLOAD_RECORD_STATE, OnPushed, Self()));
  EXPECT_FALSE(VELTRA_StartUploadData(login, VELTRA_UPLOAD_DATA, nullptr, 0));
  recorder.Refuse(kUploadStart, 102);
  EXPECT_FALSE(VELTRA_StartUploadData(login, VELTRA_UPLOAD_DATA_4, OnPushed, Self()));

  Push(kUploadData4, "refused");
  Push(kUploadData, "kept");
  Settle();
  EXPECT_TRUE(VELTRA_StopUploadData(login, VELTRA_UPLOAD_DATA));
  EXPECT_EQ(recorder.WaitFor(kUploadStop).body, OperationText("OPTUpData", R"({ "UpLoadDataType" : 0 })"));
  Push(kUploadData, "stopped");
  Push(kRecordState, R"({"Status.RecordState":{"Channel":3,"RecordState":1}})");
  EXPECT_EQ(pushed.WaitForCount(2),
            (std::vector<Pushed>{{login, 0, "kept"}, {login, 1, std::string("\3\0\0\0\1\0\0\0", 8)}}));
}

TEST_F(ControlTest, EachReportReachesItsKindInItsRecord) {
  using namespace std::string_literals;
  const std::tuple<uint16_t, std::string, int32_t, std::string> reports[] = {
      {kRecordState, "no JSON", 1, std::string(8, '\0')},
      {1618, R"({"Status.DigitChn":{"Channel":2,"DigitState":"Conneted"}})", 2, "\2\0\0\0\4\0\0\0"s},
      {1620, R"({"Status.TitleName":{"Channel":1,"TitleName":")" + std::string(300, 't') + "\"}}", 3,
       "\1\0\0\0"s + std::string(255, 't') + '\0'},
      {kUploadData4, "four", 4, "four"},
      {2024, "five", 5, "five"},
      {2050, "six", 6, "six"},
      {1622, R"({"Add433DevResult":{"Channel":1,"433DevChn":2,"AddRet":3,"DevID":"abcdefghi"}})", 7,
       "\1\0\0\0\2\0\0\0\3\0\0\0abcdefgh"s},
  };
  std::vector<Pushed> expected;
  for (const auto& [messageId, body, kind, record] : reports) {
    ASSERT_TRUE(VELTRA_StartUploadData(login, kind, OnPushed, Self()));
    Push(messageId, body);
    expected.emplace_back(login, kind, record);
  }
  EXPECT_EQ(pushed.WaitForCount(expected.size()), expected);
}

TEST_F(ControlTest, AnUploadCanBeStoppedFromItsCallback) {
  inCallback = [&] { EXPECT_TRUE(VELTRA_StopUploadData(login, VELTRA_UPLOAD_DATA)); };
  ASSERT_TRUE(VELTRA_StartUploadData(login, VELTRA_UPLOAD_DATA, OnPushed, Self()));
  Push(kUploadData, "first");
  Push(kUploadData, "second");
  recorder.WaitFor(kUploadStop);
  Settle();
  EXPECT_EQ(pushed.Count(), 1U);
}

TEST_F(ControlTest, AShorterKeepAliveTakesEffect) {
  recorder.Ignore(sim::kKeepAlive);
  EXPECT_TRUE(VELTRA_SetKeepLifeTime(login, 1, 1));
  EXPECT_EQ(disconnects.WaitForCount(1)[0].loginId, login);
}

TEST_F(ControlTest, TheFunctionsWithoutEffectOnlyCheckTheirArguments) {
  EXPECT_TRUE(VELTRA_SetupPushChan(login) && VELTRA_ClosePushChan(login, 0));
  EXPECT_FALSE(VELTRA_WhiteListCmd(login) || VELTRA_SendToDevice());
  EXPECT_EQ(OutcomeOf(VELTRA_ClosePushChan(login, -1)), Fails(VELTRA_ERROR_INVALID_HANDLE));
  EXPECT_FALSE(VELTRA_SetupPushChan(login + 1));
  EXPECT_EQ(OutcomeOf(VELTRA_CheckEncrypt("00:11:22:33:44:55")), Fails(VELTRA_ERROR_INVALID_HANDLE));
  EXPECT_EQ(OutcomeOf(VELTRA_CheckEncrypt(nullptr)), Fails(VELTRA_ERROR_BAD_ARGUMENT));
}

}  // namespace
}  // namespace e2e
