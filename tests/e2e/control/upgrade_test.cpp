#include <filesystem>
#include <functional>
#include <tuple>
#include <vector>

#include "e2e/library_fixture.h"
#include "support/noise.h"
#include "support/temp_folder.h"

namespace e2e {
namespace {

constexpr uint16_t kStart = 1520, kBlock = 1522, kBlockAnswer = 1523, kProgress = 1524, kState = 1527;
constexpr uint16_t kCloudStart = 2002, kCloudProgress = 2006, kCloudStartV2 = 2018;
constexpr int kBlockSize = 32768;

using Report = std::pair<int32_t, int32_t>;
constexpr Report kDone{0, -1}, kFailed{0, -2};

class UpgradeTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    recorder.Ignore(kBlock);
    login = LogIn();
  }

  static void OnReport(int32_t loginId, int32_t handle, int32_t total, int32_t value, VELTRA_USER user) {
    auto& test = FromUserWord<UpgradeTest>(user);
    test.caller = {loginId, handle};
    if (test.inCallback) test.inCallback(handle);
    test.reports.Add({total, value});
  }

  int32_t Start(size_t imageSize, VELTRA_UpgradeCallback callback = OnReport) {
    image = sim::Noise(imageSize);
    sim::SaveFile(file, image);
    return VELTRA_Upgrade(login, file.c_str(), 0, callback, UserWord(this));
  }

  void Push(uint16_t messageId, int ret, bool relayed = false) {
    recorder.Connections().back()->Send(
        {.messageId = messageId, .relayed = relayed, .body = "{\"Ret\":" + std::to_string(ret) + "}"});
  }

  void AwaitReport(Report report, size_t nth = 1) {
    reports.WaitFor([&](Report seen) { return seen == report; }, nth);
  }

  // The blocks and end marks, once all that the library has sent so far has arrived.
  std::vector<sim::Request> Sent() {
    EXPECT_TRUE(VELTRA_StopDevTalk(login, 0, kPatientMs));
    return recorder.Received(kBlock);
  }

  sim::TempFolder folder;
  std::string file = folder.File("image.bin");
  std::string image;
  int32_t login = 0;
  Report caller;
  std::function<void(int32_t handle)> inCallback;
  sim::Collector<Report> reports;
};

TEST_F(UpgradeTest, TheImageArrivesByteForByteAndEachBlockAwaitsItsAnswer) {
  constexpr int kSize = 2 * kBlockSize + 100;
  const int32_t handle = Start(kSize);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(recorder.WaitFor(kStart).body,
            R"({ "Name" : "OPSystemUpgrade", "OPSystemUpgrade" : { "Action" : "Start", "Type" : "System" }, )"
            "\"SessionID\" : \"0x2a\" }\n");

  std::string arrived;
  for (size_t index = 0; index < 3; ++index) {
    const sim::Request block = recorder.WaitFor(kBlock, index + 1);
    EXPECT_EQ(std::tuple(block.sessionId, block.sequence, block.currentPacket), std::tuple(0x2A, index, 0));
    arrived += block.body;
    reports.WaitForCount(2 * index + 1);
    Push(kBlockAnswer, 50);  // progress, which acknowledges nothing
    reports.WaitForCount(2 * index + 2);
    EXPECT_EQ(Sent().size(), index + 1);
    block.Reply();
  }
  EXPECT_TRUE(arrived == image);
  EXPECT_EQ(recorder.WaitFor(kBlock, 4).bytes,
            std::string("\xFF\0\0\0\x2A\0\0\0\3\0\0\0\0\1\xF2\5\0\0\0\0", 20));
  EXPECT_EQ(VELTRA_GetUpgradeState(handle), VELTRA_UPGRADE_RUNNING);

  Push(kProgress, 515);
  const std::vector<Report> expected = {
      {kSize, kBlockSize}, {-1, 50}, {kSize, 2 * kBlockSize}, {-1, 50}, {kSize, kSize}, {-1, 50}, kDone};
  EXPECT_EQ(reports.WaitForCount(expected.size()), expected);
  EXPECT_EQ(caller, Report(login, handle));
  EXPECT_EQ(VELTRA_GetUpgradeState(handle), VELTRA_UPGRADE_DONE);
  EXPECT_TRUE(VELTRA_CloseUpgradeHandle(handle));
  EXPECT_EQ(Sent().size(), 4U);
  EXPECT_EQ(VELTRA_GetUpgradeState(handle), VELTRA_ERROR_INVALID_HANDLE);
}

TEST_F(UpgradeTest, WhateverBreaksTheTransferIsAFailureWithoutAnEndMark) {
  const auto resizeTo = [&](int size) {
    return [this, size] {
      std::filesystem::resize_file(file, size);
      Push(kBlockAnswer, 100);
    };
  };
  const std::pair<const char*, std::function<void()>> faults[] = {
      {"refusal", [&] { Push(kBlockAnswer, 513); }},
      {"state without a code", [&] { Push(kState, 9); }},
      {"file shrinks", resizeTo(kBlockSize + 10)},
      {"file grows", resizeTo(3 * kBlockSize)},
  };
  size_t blocks = 0;
  for (const auto& [name, fault] : faults) {
    SCOPED_TRACE(name);
    // No callback: the state is kept all the same.
    const int32_t handle = Start(2 * kBlockSize, nullptr);
    recorder.WaitFor(kBlock, ++blocks);
    fault();
    ASSERT_TRUE(sim::Eventually([&] { return VELTRA_GetUpgradeState(handle) == VELTRA_UPGRADE_FAILED; }));
    EXPECT_TRUE(VELTRA_CloseUpgradeHandle(handle));
    EXPECT_EQ(Sent().size(), blocks);
  }
}

TEST_F(UpgradeTest, ALostConnectionMidwayIsReported) {
  const int32_t handle = Start(3 * kBlockSize);
  recorder.WaitFor(kBlock).connection->Reset();
  AwaitReport(kFailed);
  EXPECT_EQ(VELTRA_GetUpgradeState(handle), VELTRA_UPGRADE_FAILED);
}

TEST_F(UpgradeTest, ASecondImageIsRefusedUntilTheFirstHasFailed) {
  const int32_t first = Start(3 * kBlockSize);
  recorder.WaitFor(kBlock);
  EXPECT_EQ(VELTRA_Upgrade(login, file.c_str(), 0, nullptr, 0), 0);
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_CHANNEL_IN_USE);

  Push(kState, 10);
  AwaitReport({0, -11812});
  AwaitReport(kFailed);
  const int32_t second = VELTRA_Upgrade(login, file.c_str(), 0, nullptr, 0);
  EXPECT_TRUE(VELTRA_CloseUpgradeHandle(first));  // must not take the second one off the device
  recorder.WaitFor(kBlock, 2).Reply();
  EXPECT_EQ(recorder.WaitFor(kBlock, 3).sequence, 1U);

  EXPECT_TRUE(VELTRA_Logout(login));
  EXPECT_EQ(VELTRA_StopUpgrade_Cloud(second), VELTRA_ERROR_INVALID_HANDLE);
}

TEST_F(UpgradeTest, ClosingFromTheCallbackAfterTheLastBlockStillMarksTheEnd) {
  inCallback = [](int32_t handle) { EXPECT_TRUE(VELTRA_CloseUpgradeHandle(handle)); };
  ASSERT_GT(Start(10), 0);
  const sim::Request mark = recorder.WaitFor(kBlock, 2);
  EXPECT_EQ(std::tuple(mark.sequence, mark.currentPacket, mark.body), std::tuple(0, 1, ""));
  VELTRA_Cleanup();
  EXPECT_EQ(reports.Items(), (std::vector<Report>{{10, 10}}));
}

TEST_F(UpgradeTest, AStartThatCannotGoAheadSaysWhy) {
  const auto errorOf = [&](const char* name) {
    EXPECT_EQ(VELTRA_Upgrade(login, name, 0, OnReport, UserWord(this)), 0);
    return VELTRA_GetLastError();
  };
  EXPECT_EQ(errorOf(nullptr), VELTRA_ERROR_BAD_ARGUMENT);
  EXPECT_EQ(errorOf(file.c_str()), VELTRA_ERROR_OPEN_FILE);
  EXPECT_EQ(errorOf(std::string(256, 'a').c_str()), VELTRA_ERROR_BAD_ARGUMENT);
  EXPECT_EQ(errorOf(folder.Path().string().c_str()), VELTRA_ERROR_OPEN_FILE);
  EXPECT_TRUE(recorder.Received(kStart).empty());

  sim::SaveFile(file, "image");
  recorder.Refuse(kStart, 511);
  EXPECT_EQ(errorOf(file.c_str()), -511);
  EXPECT_TRUE(Sent().empty());

  recorder.Connections().back()->Reset();
  disconnects.WaitForCount(1);
  EXPECT_EQ(errorOf(file.c_str()), VELTRA_ERROR_GENERAL);
  EXPECT_EQ(reports.Count(), 0U);
}

TEST_F(UpgradeTest, ACloudUpgradeRelaysReportsFromTheOneRightBehindTheAnswer) {
  recorder.On(kCloudStart, [&](const sim::Request& request) {
    request.Reply();
    Push(kCloudProgress, 100);
    Push(kCloudProgress, 101);  // no percentage
    Push(kProgress, 200);
    Push(kState, 1);
  });
  const VELTRA_CloudUpgradeVersion version{"V4", "2020-01-02", 77};
  const int32_t handle = VELTRA_Upgrade_Cloud(login, &version, 0, OnReport, UserWord(this));
  EXPECT_EQ(recorder.WaitFor(kCloudStart).body,
            R"({ "Name" : "OPReqVersion", "OPReqVersion" : { "Length" : 77, "VersionDate" : "2020-01-02", )"
            "\"VersionName\" : \"V4\" }, \"SessionID\" : \"0x2a\" }\n");
  EXPECT_EQ(reports.WaitForCount(3), (std::vector<Report>{{-2, 100}, {-2, 200}, {0, -11804}}));
  EXPECT_EQ(VELTRA_StopUpgrade_Cloud(handle), 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(UpgradeTest, ThroughARelayProgress200IsTheEnd) {
  const VELTRA_CloudUpgradeStartReq start{"uuid", "dev", "fw.bin", "2020", 1};
  ASSERT_GT(VELTRA_Upgrade_Cloud_V2(LogIn(VELTRA_SOCKET_RELAY), &start, 0, OnReport, UserWord(this)), 0);
  const sim::Request request = recorder.WaitFor(kCloudStartV2);
  EXPECT_TRUE(request.relayed);
  EXPECT_EQ(request.Json()["OPStartUpgradeReq"]["FileName"], "fw.bin");
  Push(kCloudProgress, 150, true);
  Push(kCloudProgress, 200, true);
  EXPECT_EQ(reports.WaitForCount(2), (std::vector<Report>{{-1, 150}, kDone}));
}

}  // namespace
}  // namespace e2e
