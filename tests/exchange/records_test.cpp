#include "codec_testing.h"
#include "exchange/account_records.h"
#include "exchange/control_records.h"
#include "exchange/discovery_records.h"
#include "exchange/login_records.h"
#include "exchange/ptz_records.h"
#include "exchange/report_records.h"
#include "exchange/search_records.h"
#include "exchange/stream_records.h"
#include "exchange/upgrade_records.h"

namespace TQ_QUARVEL {
namespace {

constexpr SystemTime kMorning = {2020, 1, 2, 0, 8, 0, 0, 0};
constexpr SystemTime kEvening = {2020, 1, 2, 0, 20, 0, 0, 0};

TEST(LoginRecords, TheRequestIsExact) {
  EXPECT_EQ(
      TExchangeAL<LoginRequest>::Build({"admin", "awAU3E4X", EncryptType::kMd5, LoginClientType::kWeb}),
      R"({ "EncryptType" : "MD5", "LoginType" : "Kelvo-Web", "PassWord" : "awAU3E4X", "UserName" : "admin" })"
      "\n");
}

TEST(LoginRecords, OnlyTheLoginReplyHasABlankInItsDeviceTypeKey) {
  const auto reply = TExchangeAL<LoginResponse>::Parse(ReplyEnvelope(
      R"({"DeviceType ":"NVS","SessionID":"0x2A","Ret":100,"ChannelNum":4,"ExtraChannel":2,"AliveInterval":21})"));
  EXPECT_EQ((std::vector<int64_t>{reply.deviceType, reply.sessionId, reply.ret, reply.channelNum,
                                  reply.extraChannel, reply.aliveInterval}),
            (std::vector<int64_t>{1, 42, 100, 4, 2, 21}));
  EXPECT_EQ(Read<LoginResponse>(R"({"DeviceType":"NVS"})").deviceType, 4);

  const auto registration = Read<DASLoginInfo>(R"({"DeviceType":"NVS","ChannelNum":"0x10"})");
  EXPECT_EQ(registration.deviceType, 1);
  EXPECT_EQ(registration.channelNum, 16u);
}

TEST(AccountRecords, TheUserCountIsBoundedBothWays) {
  const auto map =
      Read<UserMap>(R"({"UserNum":70,"User":)" + JsonArrayOf(70, R"({"AuthorityList":["a","b"]})") + "}");
  EXPECT_EQ(map.userNum, 64);
  EXPECT_EQ(map.users[63].authorityList, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Read<UserMap>(R"({"UserNum":-1})").userNum, 0);

  UserMap tooMany{70};
  const ReplyEnvelope sent(Written(tooMany));
  EXPECT_EQ(sent["User"].Size(), 64u);
  EXPECT_EQ(tooMany.userNum, 70);
}

TEST(OperationRecords, NestTheirParameters) {
  EXPECT_EQ(Written(MonitorControl{.action = MonitorAction::kClaim, .channel = 3, .streamType = 1}),
            R"({ "Action" : "Claim", "Parameter" : { "Channel" : 3, "CombinMode" : "NONE", )"
            R"("StreamType" : "Extra1", "TransMode" : "TCP" } })");
  EXPECT_EQ(Written(PlayBackControl{PlayBackAction::kDownloadRequest, TransMode::kTcp, "/a.h264", kMorning,
                                    kEvening, PlayMode::kByTime, 1, 2, "ALL", 3}),
            R"({ "Action" : "DownooadRequest", "EndTime" : "2020-01-02 20:00:00", "Parameter" : { )"
            R"("FileName" : "/a.h264", "IntelligentPlayBackEvent" : "ALL", "IntelligentPlayBackSpeed" : 3, )"
            R"("PlayMode" : "ByTime", "StreamType" : 2, "TransMode" : "TCP", "Value" : 1 }, )"
            R"("StartTime" : "2020-01-02 08:00:00" })");
  EXPECT_EQ(
      Written(PTZControl{9, 1, 2, 3, 4, PtzPatternAction::kClear, PtzMenuKey::kOk, 5, PtzAuxStatus::kOff, 6,
                         7, 8, 9}),
      R"({ "Command" : "ZoomTile", "Parameter" : { "AUX" : { "Number" : 5, "Status" : "Off" }, )"
      R"("Channel" : 1, "MenuOpts" : "OK", "POINT" : { "bottom" : 9, "left" : 6, "right" : 8, "top" : 7 }, )"
      R"("Pattern" : "clear", "Preset" : 3, "Step" : 2, "Tour" : 4 } })");
}

TEST(ControlRecords, TheStorageActionDecidesTheOtherMembers) {
  const struct {
    int32_t action;
    const char* text;
  } kCases[] = {
      {0, R"({ "Action" : "SetType", "PartNo" : 3, "SerialNo" : 2, "Type" : "ReadOnly" })"},
      {1, R"({ "Action" : "Recover", "PartNo" : 3, "SerialNo" : 2 })"},
      {2, R"({ "Action" : "Partition", "PartNo" : 3, )"
          R"("PartitionSize" : [ { "Record" : 100 }, { "SnapShot" : 20 } ], "SerialNo" : 2 })"},
      {3, R"({ "Action" : "Clear", "PartNo" : 3, "SerialNo" : 2, "Type" : "Partition" })"},
  };
  for (const auto& test : kCases) {
    EXPECT_EQ(Written(StorageDeviceControl{test.action, 2, 3, 1, 100, 20}), test.text);
    EXPECT_EQ(Written(Read<StorageDeviceControl>(test.text)), test.text);
  }
}

TEST(ControlRecords, DefaultsAreRestoredByGroupIdAndNotByRow) {
  EXPECT_EQ(
      Written(DefaultConfigRequest{{0, 0, 0, 1}, 1}),
      R"({ "Account" : false, "Alarm" : false, "CameraPARAM" : false, "CommPtz" : false, "Encode" : false, )"
      R"("Factory" : true, "General" : false, "NetCommon" : false, "NetServer" : true, "Preview" : false, )"
      R"("Record" : false })");
}

TEST(ResultRecords, CountsNeverExceedTheirArrays) {
  const auto files = Read<FileList>(JsonArrayOf(70, R"({"FileLength":"0x400","FileName":"/a"})"));
  EXPECT_EQ(files.count, 64);
  EXPECT_EQ(files.entries[63].fileLength, 1024u);
  EXPECT_STREQ(Read("[]", files).entries[0].fileName, "");
  EXPECT_EQ(Read<LogList>(JsonArrayOf(129, "{}")).count, 128);
  EXPECT_EQ(Read<CloudUpgradeVersionList>(JsonArrayOf(21, "{}")).count, 20);
  EXPECT_EQ(Read<MusicFileList>(R"({"Action":9})").count, 8);
}

TEST(UpgradeRecords, TheLogoAreaNeedsBothEnds) {
  const auto info = Read<UpgradeInfo>(R"({"LogoArea":{"Begin":"0x10","End":"0x20"}})");
  EXPECT_EQ(info.logoAreaBegin, 16u);
  EXPECT_EQ(info.logoAreaEnd, 32u);
  EXPECT_EQ(Read(R"({"LogoArea":{"Begin":16,"End":"0x20"}})", info).logoAreaEnd, 0u);
}

TEST(UpgradeRecords, AnEmptyVersionListIsOneClearedVersion) {
  CloudUpgradeVersionList stale = {0, {{"old", "2020", 5}}};
  EXPECT_EQ(Written(stale), R"([ { "Length" : 0, "VersionDate" : "", "VersionName" : "" } ])");
  EXPECT_EQ(stale.versions[0].length, 5);
  EXPECT_EQ(Read("[]", stale).versions[0].length, 0);
}

TEST(ReportRecords, AnAlarmSendsItsExtraTextOnlyWhenItHasOne) {
  EXPECT_EQ(
      Written(AlarmInfo{1, 12, 4, kMorning}),
      R"({ "Channel" : 1, "Event" : "StorrageLowSpace", "StartTime" : "2020-01-02 08:00:00", "Status" : "Pulse" })");
  const auto alarm = Read<AlarmInfo>(R"({"Event":"Unheard","ExtInfo":"door"})");
  EXPECT_EQ(alarm.event, 37);
  EXPECT_STREQ(alarm.extInfo, "door");
}

TEST(ReportRecords, AnAccessoryIdMayFillItsField) {
  const auto result = Read<Add433DevResult>(R"({"433DevChn":2,"DevID":"123456789"})");
  EXPECT_EQ(result.devChannel, 2);
  EXPECT_EQ(std::string_view(result.devId, sizeof result.devId), "12345678");
}

TEST(DiscoveryRecords, AnAnswerMayLackItsNewerMembers) {
  const auto full = Read<NetCommonConfig_V2>(R"({"HostIP":"0x0A01A8C0","SN":"abc","ChannelNum":0})");
  EXPECT_EQ(full.hostIp, 0x0A01A8C0u);
  EXPECT_EQ(full.channelNum, 0);
  const auto bare = Read(R"({"SN":null})", full);
  EXPECT_STREQ(bare.sn, "abc");
  EXPECT_EQ(bare.channelNum, 1);
}

}  // namespace
}  // namespace TQ_QUARVEL
