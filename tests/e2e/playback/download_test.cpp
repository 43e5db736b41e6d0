#include <filesystem>
#include <map>
#include <thread>

#include "e2e/playback/archive_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

class DownloadTest : public ArchiveTest {
 protected:
  int32_t ByName(const Recording& recording, const char* path, VELTRA_RecordDataCallback onData = nullptr) {
    const VELTRA_RecordFileInfo record = RecordOf(recording);
    return VELTRA_GetFileByName(loginId, &record, path, Receiver::OnPosition, user, onData);
  }

  int32_t ByTime(const std::string& into, bool merge) {
    return VELTRA_GetFileByTime(loginId, &span, into.c_str(), merge, Receiver::OnPosition, user, nullptr);
  }

  static Files FilesIn(const fs::path& path) {
    Files files;
    for (const auto& entry : fs::directory_iterator(path)) {
      files[entry.path().filename().string()] = sim::LoadFile(entry.path());
    }
    return files;
  }

  const std::string root = folder.Path().string();
  const std::string file = folder.File("clip.h264");

  // For callbacks that stop their download, and so may outlast the test's body.
  std::atomic<int> stopPlace = 0;
  std::atomic<int32_t> lastStopped = 0;
  sim::Collector<bool> stops;
};

TEST_F(DownloadTest, OneFileReachesDiskAndCallbackWithItsProgress) {
  const Recording recording = Add(sim::Noise(20 * 1024));
  const int32_t handle = ByName(recording, file.c_str(), Receiver::OnData);
  ASSERT_GT(handle, 0);
  ASSERT_EQ(app.Outcome(), VELTRA_POSITION_END);

  EXPECT_TRUE(sim::LoadFile(file) == recording.bytes);
  EXPECT_TRUE(app.Bytes() == recording.bytes);
  EXPECT_EQ(app.progress.Items(), (std::vector<Receiver::Position>{{20, 8}, {20, 16}, {20, 20}}));
  EXPECT_EQ(VELTRA_GetDownloadPos(handle), 100);
  EXPECT_FALSE(VELTRA_StopPlayBack(handle));
  EXPECT_TRUE(VELTRA_StopGetFile(handle));
  EXPECT_EQ(VELTRA_GetDownloadPos(handle), VELTRA_ERROR_INVALID_HANDLE);
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_INVALID_HANDLE);

  Control("DownloadStop");
  EXPECT_EQ(Actions(), (Texts{"DownloadStart", "DownloadStop"}));
  EXPECT_EQ(Control("DownloadStart").body, StartText("DownloadStart", recording));
  EXPECT_TRUE(Link()->WaitClosed());
}

TEST_F(DownloadTest, SeventyFilesArriveOnceEachInALongFolder) {
  Files expected;
  Recording second;
  for (uint32_t i = 0; i < 70; ++i) {
    const Recording recording = Add(sim::Noise(9000 + i, i + 1));
    if (i == 1) second = recording;
    char name[64];
    std::snprintf(name, sizeof name, "01_20160303_%02d%02d00.h264", recording.begin.hour,
                  recording.begin.minute);
    expected[name] = recording.bytes;
  }
  const fs::path deep = folder.Path() / std::string(65, 'a') / std::string(65, 'b');
  ASSERT_GT(ByTime(deep.string(), false), 0);
  Control("DownloadStart", 35);  // the gaps between the files add up to half of one wait's patience
  ASSERT_EQ(app.Outcome(), VELTRA_POSITION_END);

  EXPECT_TRUE(FilesIn(deep) == expected);
  EXPECT_STREQ(span.fileName, "01_20160303_080000.h264");
  EXPECT_EQ(Actions(), Texts(70, "DownloadStart"));
  EXPECT_EQ(Control("DownloadStart", 2).body, StartText("DownloadStart", second));
  EXPECT_EQ(recorder.Received(sim::kPlaybackClaim).size(), 1U);
  EXPECT_EQ(recorder.WaitFor(sim::kFileSearch, 2).Record()["BeginTime"], "2016-03-03 09:03:00");
}

TEST_F(DownloadTest, MergedSpanIsClippedAndCompleteWhenTheEndIsReported) {
  std::string whole;
  for (uint32_t i = 0; i < 70; ++i) whole += Add(sim::Noise(9000 + i, i + 1)).bytes;
  span = {.fileType = VELTRA_FILES_BY_MASK | 1 << VELTRA_FILES_ALARM,
          .startTime = {2016, 3, 3, 8, 0, 20},
          .endTime = {2016, 3, 3, 9, 9, 40},
          .fileName = "mine.h264",
          .streamType = 1};
  Files atEnd;
  app.onPosition = [&](int32_t, int32_t position) {
    if (position < 0) atEnd = FilesIn(root);
  };
  ASSERT_GT(ByTime(root, true), 0);
  ASSERT_EQ(app.Outcome(), VELTRA_POSITION_END);

  EXPECT_TRUE((atEnd == Files{{"mine.h264", whole}}));
  EXPECT_EQ(Control("DownloadStart").Record()["StartTime"], "2016-03-03 08:00:20");
  EXPECT_EQ(Control("DownloadStart", 70).Record()["EndTime"], "2016-03-03 09:09:40");
  EXPECT_EQ(ParameterOf(Control("DownloadStart", 70))["StreamType"], 1);
}

TEST_F(DownloadTest, EachPictureLosesItsPrefixAndKeepsAFileOfItsOwn) {
  const std::string prefix(16, '#');
  const Recording first = Add(prefix + "first", ".jpg");
  Add({"../../2016-03-03/001/evil.jpg", first.begin, first.end, prefix + "same second"});
  Add(prefix + "third", ".jpg");
  packetSize = 7;
  span.fileType = VELTRA_PICTURES_ALL;
  ASSERT_GT(ByTime(root, true), 0);
  ASSERT_EQ(app.Outcome(), VELTRA_POSITION_END);
  EXPECT_EQ(FilesIn(root), (Files{{"01_20160303_080000.jpg", "first"},
                                  {"01_20160303_080000_2.jpg", "same second"},
                                  {"01_20160303_080200.jpg", "third"}}));
}

TEST_F(DownloadTest, SpanGoesOnAcrossChannelsAndAConnectionLostBetweenFiles) {
  const Recording first = Add("one ");
  Add("two ");
  Add({"/idea0/2016-03-03/002/2.h264", first.end, first.end.Plus(kMinute), "three", 1});
  Intercept([&](const sim::Request& request) {
    const bool isFirst =
        request.Action() == "DownloadStart" && ParameterOf(request)["FileName"] == first.name;
    if (isFirst) request.Reply();
    return isFirst;
  });
  static sim::Collector<bool> losses;  // the callback stays until the cleanup, after the test
  const size_t earlierLosses = losses.Count();
  VELTRA_SetSubDisconnectCallBack([](auto...) { losses.Add(true); }, 0);
  span.channel = 255;
  const int32_t handle =
      VELTRA_GetFileByTime(loginId, &span, nullptr, true, Receiver::OnPosition, user, Receiver::OnData);

  // The pause keeps the second file from starting until the loss is known.
  ASSERT_TRUE(VELTRA_GetFileControl(handle, VELTRA_PLAYBACK_PAUSE, true));
  Link()->StreamPackets({.messageId = sim::kDownloadData}, first.bytes, 100, EndMark(sim::kDownloadData));
  Link()->Close();
  losses.WaitForCount(earlierLosses + 1);
  VELTRA_RecordFileInfo found[3];
  int32_t count = 0;
  ASSERT_TRUE(
      VELTRA_FindFile(loginId, &span, found, 3, &count, kPatientMs));  // answered after the loss is handled
  ASSERT_TRUE(VELTRA_GetFileControl(handle, VELTRA_PLAYBACK_CONTINUE, true));

  ASSERT_EQ(app.Outcome(), VELTRA_POSITION_END);
  EXPECT_EQ(app.Bytes(), "one two three");
  EXPECT_EQ(Actions(),
            (Texts{"DownloadStart", "DownloadPause", "DownloadContinue", "DownloadStart", "DownloadStart"}));
}

TEST_F(DownloadTest, RefusedFramesAreOfferedAgainAndTheLastOneIsNotForgotten) {
  const std::string stream = sim::PlainEncoderOutput();
  app.verdict = [calls = 0](int32_t) mutable { return ++calls % 2 == 0 ? 1 : 0; };
  const VELTRA_RecordFileInfo record = RecordOf(Add(stream));
  ASSERT_GT(VELTRA_GetFileByName_V2(loginId, &record, nullptr, Receiver::OnPosition, user, Receiver::OnFrame),
            0);
  ASSERT_EQ(app.Outcome(), VELTRA_POSITION_END);
  EXPECT_EQ(app.pieces.Count(), sim::kClipPictures);
  EXPECT_TRUE(app.Bytes() == stream);
}

TEST_F(DownloadTest, CallbackThatWantsNoMoreLeavesTheFileWhole) {
  const Recording recording = Add(sim::Noise(7 * kMebibyte));
  app.verdict = [](int32_t) { return -1; };
  const int32_t handle = ByName(recording, file.c_str(), Receiver::OnData);
  ASSERT_EQ(app.Outcome(), VELTRA_POSITION_END);
  EXPECT_TRUE(sim::LoadFile(file) == recording.bytes);
  VELTRA_StopGetFile(handle);

  ASSERT_GT(ByName(recording, nullptr, Receiver::OnData), 0);
  EXPECT_EQ(app.Outcome(2), VELTRA_POSITION_FAILED);
}

TEST_F(DownloadTest, FullDiskIsAFailureWhetherAWriteOrTheCloseFindsIt) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no device that is always full";
  size_t round = 0;
  for (const size_t size : {kMebibyte, size_t{100}}) {
    const Recording recording = Add(sim::Noise(size));
    const size_t before = app.Bytes().size();
    const int32_t handle = ByName(recording, "/dev/full", Receiver::OnData);
    EXPECT_EQ(app.Outcome(++round), VELTRA_POSITION_FAILED);
    EXPECT_TRUE(sim::Eventually([&] { return app.Bytes().size() == before + size; }));
    EXPECT_EQ(VELTRA_GetDownloadPos(handle), VELTRA_ERROR_WRITE_FILE);
    EXPECT_TRUE(VELTRA_StopGetFile(handle));
    EXPECT_EQ(app.outcomes.Count(), round);
  }
}

TEST_F(DownloadTest, FullDiskDoesNotEndASpan) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no device that is always full";
  Add("first");
  Add("second");
  fs::create_symlink("/dev/full", folder.Path() / "01_20160303_080000.h264");
  const int32_t handle = ByTime(root, false);
  EXPECT_EQ(app.Outcome(), VELTRA_POSITION_FAILED);
  EXPECT_EQ(VELTRA_GetDownloadPos(handle), VELTRA_ERROR_WRITE_FILE);
  EXPECT_TRUE(VELTRA_StopGetFile(handle));
  EXPECT_EQ(sim::LoadFile(folder.File("01_20160303_080100.h264")), "second");
}

TEST_F(DownloadTest, LostConnectionNeverLooksComplete) {
  const Recording recording = Add(sim::Noise(8192));
  StreamByHand();
  size_t round = 0;
  for (const sim::Link lost : {sim::Link::kPlayback, sim::Link::kCommand}) {
    const int32_t handle = ByName(recording, file.c_str());
    Link()->Send({.messageId = sim::kDownloadData, .body = recording.bytes});
    app.progress.WaitForCount(++round);
    EXPECT_EQ(VELTRA_GetDownloadPos(handle), 99);

    recorder.Claimed(lost)->Close();
    EXPECT_EQ(app.Outcome(round), VELTRA_POSITION_FAILED);
    EXPECT_EQ(VELTRA_GetDownloadPos(handle), VELTRA_ERROR_NETWORK);
    EXPECT_TRUE(sim::LoadFile(file) == recording.bytes);
  }
}

TEST_F(DownloadTest, LaterFileThatCannotBeCreatedOrStartedIsAFailure) {
  Add("first");
  const Recording second = Add("second");
  const auto expectFailure = [&](const std::string& into, size_t round) {
    const int32_t handle = ByTime(into, false);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(app.Outcome(round), VELTRA_POSITION_FAILED);
    EXPECT_TRUE(
        sim::Eventually([&] { return VELTRA_GetDownloadPos(handle) == VELTRA_ERROR_INVALID_HANDLE; }));
  };
  fs::create_directories(folder.Path() / "blocked" / "01_20160303_080100.h264");
  expectFailure(folder.File("blocked"), 1);

  Intercept([name = second.name](const sim::Request& request) {
    const bool refused = ParameterOf(request)["FileName"] == name;
    if (refused) request.Reply(sim::kRetFailed);
    return refused;
  });
  expectFailure(folder.File("refused"), 2);

  Intercept([name = second.name](const sim::Request& request) {
    return request.Action() == "DownloadStart" && ParameterOf(request)["FileName"] == name;
  });
  expectFailure(folder.File("unanswered"), 3);
}

TEST_F(DownloadTest, SpanOfTooManyFilesIsAFailureAfterThoseThatFit) {
  for (int i = 0; i < 257; ++i) Add("x");
  ASSERT_GT(ByTime(root, true), 0);
  EXPECT_EQ(app.Outcome(), VELTRA_POSITION_FAILED);
  EXPECT_EQ(sim::LoadFile(folder.File(span.fileName)).size(), 256U);
}

TEST_F(DownloadTest, PagingEndsWhenAPageBringsNothingNew) {
  for (int i = 0; i < 64; ++i) {
    Add({"/idea0/2016-03-03/001/" + std::to_string(i), sim::kStreamStart, sim::kStreamStart.Plus(kMinute),
         "x"});
  }
  ASSERT_GT(ByTime(root, true), 0);
  EXPECT_EQ(app.Outcome(), VELTRA_POSITION_END);
  EXPECT_EQ(sim::LoadFile(folder.File(span.fileName)).size(), 64U);
  EXPECT_EQ(recorder.Received(sim::kFileSearch).size(), 2U);
}

TEST_F(DownloadTest, OpenersSayWhyTheyFailAndLeaveNothingBehind) {
  const auto expectError = [](int32_t result, int32_t error) {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(VELTRA_GetLastError(), error);
  };
  expectError(ByTime(root, false), VELTRA_ERROR_NOT_FOUND);
  const Recording recording = Add("bytes");
  expectError(ByName(recording, nullptr), VELTRA_ERROR_BAD_ARGUMENT);
  expectError(ByName(recording, folder.File("missing/clip").c_str()), VELTRA_ERROR_WRITE_FILE);
  expectError(VELTRA_GetFileByTime_V2(loginId, nullptr, root.c_str(), false, nullptr, 0, nullptr),
              VELTRA_ERROR_BAD_ARGUMENT);

  sim::SaveFile(file, "in the way");
  EXPECT_EQ(ByTime(file + "/below", false), 111111);
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_WRITE_FILE);

  recorder.Refuse(sim::kPlaybackClaim, 122);
  expectError(ByName(recording, file.c_str()), VELTRA_ERROR_OPEN_CHANNEL);
  recorder.On(sim::kPlaybackClaim, {});
  Intercept([](const sim::Request& request) {
    request.Reply(107);
    return true;
  });
  expectError(ByName(recording, file.c_str()), VELTRA_ERROR_NO_RIGHT);
  Control("DownloadStop");
  Intercept({});

  EXPECT_GT(ByName(recording, file.c_str()), 0);
  EXPECT_EQ(app.Outcome(), VELTRA_POSITION_END);
  expectError(ByName(recording, file.c_str()), VELTRA_ERROR_CHANNEL_IN_USE);
  EXPECT_EQ(sim::LoadFile(file), recording.bytes);
}

TEST_F(DownloadTest, LateAnswerToAStopIsNotTakenForTheNextStarts) {
  const Recording recording = Add("bytes");
  const int32_t handle = ByName(recording, file.c_str());
  app.Outcome();
  Intercept([](const sim::Request& request) {
    if (request.Action() != "DownloadStart") return true;
    request.Reply();
    request.Reply(107);
    return true;
  });
  VELTRA_StopGetFile(handle);
  EXPECT_EQ(ByName(recording, file.c_str()), 0);
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_NO_RIGHT);
}

TEST_F(DownloadTest, StartGetsItsAnswerFromADeviceThatAnswersNothingElse) {
  const Recording first = Add("one ");
  for (int i = 0; i < 19; ++i) Add("more ");
  Intercept([](const sim::Request& request) { return request.Action() != "DownloadStart"; });
  const int32_t handle = ByTime(root, true);
  EXPECT_EQ(app.Outcome(), VELTRA_POSITION_END);
  EXPECT_EQ(sim::LoadFile(folder.File(span.fileName)).size(), 4U + 19 * 5);
  EXPECT_TRUE(VELTRA_StopGetFile(handle));

  Intercept([](const sim::Request& request) {
    if (request.Action() == "DownloadStart") request.Reply(107);
    return true;
  });
  EXPECT_EQ(ByName(first, file.c_str()), 0);
  EXPECT_EQ(VELTRA_GetLastError(), VELTRA_ERROR_NO_RIGHT);
}

TEST_F(DownloadTest, StopInsideEachCallbackOrFromTwoThreadsIsSafeAndFinal) {
  enum Place { kInProgress, kInData, kAtEnd, kTwoThreads, kPlaces };
  const Recording recording = Add(sim::Noise(100'000));
  const auto note = [this](int32_t handle, Place here) {
    EXPECT_GT(handle, lastStopped);
    if (here != stopPlace) return;
    const bool stopped = VELTRA_StopGetFile(handle);
    lastStopped = handle;
    stops.Add(stopped);
  };
  app.onPosition = [note](int32_t handle, int32_t position) {
    note(handle, position < 0 ? kAtEnd : kInProgress);
  };
  app.verdict = [note](int32_t handle) {
    note(handle, kInData);
    return 1;
  };

  for (int round = 0; round < 10 * kPlaces; ++round) {
    stopPlace = round % kPlaces;
    const size_t before = stops.Count();
    const int32_t handle = ByName(recording, file.c_str(), Receiver::OnData);
    ASSERT_GT(handle, 0);
    if (stopPlace == kTwoThreads) {
      std::thread other([&] { stops.Add(VELTRA_StopGetFile(handle)); });
      const bool stopped = VELTRA_StopGetFile(handle);
      other.join();
      lastStopped = handle;
      EXPECT_NE(stopped, stops.Items().back());
    } else {
      EXPECT_TRUE(stops.WaitForCount(before + 1).back());
    }
  }
}

TEST_F(DownloadTest, LogoutInsideACallbackEndsTheDownload) {
  app.verdict = [this](int32_t) {
    stops.Add(VELTRA_Logout(loginId));
    return 1;
  };
  const int32_t handle = ByName(Add(sim::Noise(100'000)), nullptr, Receiver::OnData);
  EXPECT_TRUE(stops.WaitForCount(1).front());
  EXPECT_FALSE(VELTRA_StopGetFile(handle));
  EXPECT_TRUE(Link()->WaitClosed());
}

}  // namespace
}  // namespace e2e
