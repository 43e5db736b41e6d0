#include <thread>

#include "e2e/playback/archive_fixture.h"
#include "support/picture.h"
#include "support/player_double.h"

namespace e2e {
namespace {

class PlayBackTest : public ArchiveTest {
 protected:
  int32_t ByName(const Recording& recording, VELTRA_WINDOW window = 0) {
    const VELTRA_RecordFileInfo record = RecordOf(recording, window);
    return VELTRA_PlayBackByName(loginId, &record, Receiver::OnPosition, Receiver::OnData, user);
  }

  int32_t FramesByName(const Recording& recording) {
    const VELTRA_RecordFileInfo record = RecordOf(recording);
    return VELTRA_PlayBackByName_V2(loginId, &record, Receiver::OnPosition, Receiver::OnFrame, user);
  }

  void SendAndEnd(const std::string& bytes) const {
    Link()->StreamPackets({.messageId = sim::kPlaybackData}, bytes, 8192, EndMark(sim::kPlaybackData));
  }

  static Texts BytesOf(const sim::MediaStream& stream, size_t firstFrame = 0) {
    Texts frames;
    for (size_t i = firstFrame; i < stream.frames.size(); ++i) frames.push_back(stream.frames[i].bytes);
    return frames;
  }

  static void ExpectFailure(int32_t result, int32_t error) {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(VELTRA_GetLastError(), error);
  }

  const Recording newYear{"/new-year.h264", {2015, 12, 31, 23, 30, 0}, {2016, 1, 1, 1, 30, 0}};
  sim::Event taking;
};

TEST_F(PlayBackTest, StalledCallbackPausesOnceAndLosesNothingThoughTheDeviceGoesOn) {
  const Recording recording = Add(sim::Noise(6 * kMebibyte));
  std::atomic<int> refusals = 0;
  app.verdict = [&](int32_t) { return taking.IsSet() ? 1 : (++refusals, 0); };
  const int32_t handle = ByName(recording);
  Control("Pause");
  // By then the buffer is full and the connection is held back; the command connection is not.
  EXPECT_TRUE(sim::Eventually([&] { return Link()->BytesSent() > 5 * kMebibyte + kMebibyte / 8; }));
  const int seen = refusals;
  EXPECT_TRUE(sim::Eventually([&] { return refusals > seen + 20; }));
  VELTRA_RecordFileInfo found{};
  int32_t count = 0;
  EXPECT_TRUE(VELTRA_FindFile(loginId, &span, &found, 1, &count, kPatientMs));

  taking.Set();
  EXPECT_EQ(app.Outcome(), VELTRA_POSITION_END);
  EXPECT_TRUE(VELTRA_StopPlayBack(handle));
  EXPECT_TRUE(app.Bytes() == recording.bytes);
  EXPECT_EQ(app.outcomes.Items().front().total, 6 * 1024);
  EXPECT_EQ(Actions(), (Texts{"Start", "Pause", "Continue", "Stop"}));
}

TEST_F(PlayBackTest, BufferThatRunsEmptyDoesNotUndoTheApplicationsPause) {
  app.verdict = [this](int32_t) { return taking.IsSet() ? 1 : 0; };
  const int32_t handle = ByName(Add(sim::Noise(2 * kMebibyte)));
  Control("Pause");
  EXPECT_TRUE(VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_PAUSE, 0, 0));
  taking.Set();
  app.Outcome();
  // A change of speed ends that pause, and with it goes what the buffer had to say; otherwise it goes alone.
  EXPECT_TRUE(VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_FAST, 1, 0));
  EXPECT_TRUE(VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_PAUSE, 0, 0));
  EXPECT_TRUE(VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_SLOW, 1, 0));
  VELTRA_StopPlayBack(handle);
  EXPECT_EQ(Actions(), (Texts{"Start", "Pause", "Pause", "Fast", "Continue", "Pause", "Slow", "Stop"}));
}

TEST_F(PlayBackTest, FramesBeginAtAKeyFrameAndReportTheirSeconds) {
  const sim::MediaStream stream = sim::SyntheticStream({.millisecondsPerPicture = 1000});
  app.verdict = [calls = 0](int32_t) mutable { return ++calls % 2 == 0 ? 1 : 0; };
  ASSERT_GT(FramesByName(Add(stream.Bytes().substr(stream.frames[0].bytes.size()))), 0);
  ASSERT_EQ(app.Outcome(), VELTRA_POSITION_END);
  EXPECT_TRUE(app.pieces.Items() == BytesOf(stream, 5));
  EXPECT_EQ(app.progress.Items(),
            (std::vector<Receiver::Position>{{60, 5}, {60, 6}, {60, 7}, {60, 8}, {60, 9}}));
}

// In the reordered H.265 clip the four pictures behind each key frame but the first refer to pictures before
// it, and those after them do not.
TEST_F(PlayBackTest, FramesBehindAFirstKeyFrameLeaveOutOnlyThoseThatNeedPicturesBeforeIt) {
  const sim::MediaStream clip = sim::Clip(sim::kStreamStart, false, sim::Codec::kH265, true);
  const auto second =
      std::find_if(clip.frames.begin() + 1, clip.frames.end(),
                   [](const sim::MediaFrame& frame) { return frame.kind == sim::FrameKind::kKey; });
  const sim::MediaStream rest{{second, clip.frames.end()}};
  ASSERT_GT(FramesByName(Add(rest.Bytes(), ".h265")), 0);
  ASSERT_EQ(app.Outcome(), VELTRA_POSITION_END);
  Texts expected = BytesOf(rest);
  expected.erase(expected.begin() + 1, expected.begin() + 5);
  EXPECT_TRUE(app.pieces.Items() == expected);
}

TEST_F(PlayBackTest, SpanPlaysFileAfterFileAtItsSpeed) {
  const Recording first = Add("one ");
  const Recording second = Add("two ");
  Add("three");
  StreamByHand();
  const int32_t handle = VELTRA_PlayBackByTime(loginId, &span, Receiver::OnPosition, Receiver::OnData, user);
  EXPECT_TRUE(VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_SLOW, 2, 0));
  Control("Slow");
  Intercept({});
  SendAndEnd(first.bytes);
  ASSERT_EQ(app.Outcome(), VELTRA_POSITION_END);

  EXPECT_EQ(app.Bytes(), "one two three");
  // The speed follows the start of the last file, so it may reach the device after the span has ended.
  Control("Slow", 3);
  EXPECT_EQ(Actions(), (Texts{"Start", "Slow", "Start", "Slow", "Start", "Slow"}));
  EXPECT_EQ(ParameterOf(Control("Slow", 2))["Value"], 2);
  EXPECT_EQ(ParameterOf(Control("Start"))["PlayMode"], "ByTime");
  EXPECT_EQ(Control("Start").Record()["StartTime"], "2016-03-03 00:00:00");
  EXPECT_EQ(Control("Start", 2).body, StartText("Start", second));
}

TEST_F(PlayBackTest, SeeksFollowTheCalendar) {
  const int32_t handle = ByName(newYear);
  EXPECT_TRUE(VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_SEEK_PERCENT, 50, 0));
  EXPECT_TRUE(VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_SEEK, 60 * 24 * 3600, 0));
  EXPECT_TRUE(VELTRA_SetPlayPos(handle, 0.25F));
  EXPECT_TRUE(VELTRA_GetFileControl(handle, VELTRA_PLAYBACK_SEEK, false));

  size_t nth = 0;
  for (const char* start :
       {"2016-01-01 00:30:00", "2016-02-29 23:30:00", "2016-01-01 00:00:00", "2015-12-31 23:30:00"}) {
    const Json::Value located = Control("Locate", ++nth).Record();
    EXPECT_EQ(located["StartTime"], start);
    EXPECT_EQ(located["EndTime"], "2016-01-01 01:30:00");
  }
  const Texts actions = Actions();
  EXPECT_EQ(Texts(actions.begin(), actions.begin() + 4), (Texts{"Start", "Pause", "Locate", "Continue"}));
}

TEST_F(PlayBackTest, SeekDuringADeliveryNeitherSkipsNewBytesNorKeepsOldOnes) {
  sim::Event delivering;
  app.verdict = [&](int32_t) {
    delivering.Set();
    return taking.Wait() ? 1 : -1;
  };
  const int32_t handle = ByName(newYear);
  Link()->Send({.messageId = sim::kPlaybackData, .body = std::string(3000, 'o')});
  EXPECT_TRUE(delivering.Wait());
  EXPECT_TRUE(VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_SEEK, 10, 0));
  const std::string fresh = sim::Noise(2 * kMebibyte);
  SendAndEnd(fresh);
  Control("Pause", 2);  // all of it is in the buffer
  taking.Set();
  app.Outcome();
  EXPECT_TRUE(app.Bytes() == std::string(1024, 'o') + fresh);
}

TEST_F(PlayBackTest, SeekLeavesNoHalfFrameBehind) {
  const sim::MediaStream before = sim::SyntheticStream({.pictureSize = 100});
  const sim::MediaStream after = sim::SyntheticStream({.seed = 2});
  const int32_t handle = FramesByName(newYear);
  const std::string& second = before.frames[1].bytes;
  Link()->Send({.messageId = sim::kPlaybackData,
                .body = before.frames[0].bytes + second.substr(0, second.size() - 20)});
  app.pieces.WaitForCount(1);
  EXPECT_TRUE(VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_SEEK, 10, 0));
  SendAndEnd(after.Bytes());
  app.Outcome();

  Texts expected = BytesOf(after);
  expected.insert(expected.begin(), before.frames[0].bytes);
  EXPECT_TRUE(app.pieces.Items() == expected);
}

TEST_F(PlayBackTest, SeekAfterTheEndPlaysAgain) {
  const int32_t handle = ByName(newYear);
  SendAndEnd("first ");
  app.Outcome();
  EXPECT_TRUE(VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_SEEK, 10, 0));
  SendAndEnd("again");
  EXPECT_EQ(app.Outcome(2), VELTRA_POSITION_END);
  EXPECT_EQ(app.Bytes(), "first again");
  Control("Continue");
  EXPECT_EQ(Actions(), (Texts{"Start", "Start", "Pause", "Locate", "Continue"}));
}

TEST_F(PlayBackTest, WindowGetsTheWholeStreamAndOutlastsItsEnd) {
  const Recording recording = Add(sim::Clip().Bytes());
#if !QUARVEL_REAL_PLAYER
  sim::PlayerDouble& player = sim::PlayerDouble::Get();
  player.SetFailing("InputData");
#endif
  const int32_t handle = ByName(recording, VELTRA_HIDDEN_WINDOW);
  ASSERT_GT(handle, 0);
#if !QUARVEL_REAL_PLAYER
  EXPECT_TRUE(sim::Eventually([&] {
    const Texts calls = player.TakeCalls();
    return !calls.empty() && calls.back().starts_with("InputData");
  }));
  player.SetFailing("InputData", false);
  player.SetTimes(1, 0);
#endif
  ASSERT_EQ(app.Outcome(), VELTRA_POSITION_END);
#if !QUARVEL_REAL_PLAYER
  EXPECT_TRUE(player.Input(0) == recording.bytes);
#endif
  EXPECT_EQ(app.pieces.Count(), 0U);
  EXPECT_TRUE(sim::Eventually([&] { return VELTRA_GetPlayPos(handle) > 0; }));
  EXPECT_TRUE(VELTRA_LocalCatchPic(handle, folder.File("picture.jpg").c_str()));
  EXPECT_TRUE(VELTRA_StopPlayBack(handle));
  EXPECT_FALSE(VELTRA_LocalCatchPic(handle, folder.File("picture.jpg").c_str()));
}

TEST_F(PlayBackTest, WindowShowsTheLastPictureBeforeTheEndIsReportedAlsoAfterASeek) {
  if (!sim::kRealPlayer) GTEST_SKIP() << "needs the real player";
  // Nothing marks its last picture as complete, and the decoder holds pictures back to reorder them.
  const int32_t handle = ByName(Add(sim::PlainEncoderOutput()), VELTRA_HIDDEN_WINDOW);
  EXPECT_TRUE(VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_FAST, 2, 0));
  const std::string picture = folder.File("picture.jpg");
  for (const size_t round : {1, 2}) {
    if (round == 2) {
      StreamByHand();
      ASSERT_TRUE(VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_SEEK, 1, 0));
      SendAndEnd(sim::MediaStream{{sim::Clip().frames.front()}}.Bytes());
    }
    ASSERT_EQ(app.Outcome(round), VELTRA_POSITION_END);
    ASSERT_TRUE(VELTRA_LocalCatchPic(handle, picture.c_str()));
    EXPECT_EQ(sim::ClipPictureNumber(sim::DecodePictures(picture).at(0)), round == 1 ? 49 : 0);
  }
}

TEST_F(PlayBackTest, SpanInAWindowIsReopenedAtANewPositionWithAllItsSettings) {
  span = {.channel = 2,
          .fileType = VELTRA_FILES_MOTION,
          .startTime = {2016, 2, 28, 23, 50, 0},
          .endTime = {2016, 2, 29, 0, 50, 0},
          .window = VELTRA_HIDDEN_WINDOW,
          .streamType = 1};
  const int32_t handle = VELTRA_PlayBackByTimeEx(loginId, &span, nullptr, 1, Receiver::OnPosition, user);
  EXPECT_TRUE(VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_FAST, 3, 0));
  EXPECT_TRUE(VELTRA_SetPlayPos(handle, 0.995F));
  EXPECT_TRUE(VELTRA_SetPlayPos(handle, 0.5F));
  EXPECT_TRUE(VELTRA_SetPlayPos(handle, 0.25F));

  const sim::Request reopened = Control("Start", 2);
  EXPECT_EQ(reopened.totalPackets, 2);
  EXPECT_EQ(reopened.Record()["StartTime"], "2016-02-29 00:20:00");
  EXPECT_EQ(reopened.Record()["EndTime"], "2016-02-29 00:50:00");
  EXPECT_EQ(ParameterOf(reopened)["FileName"], "02_2016-02-29 00:20:00");
  EXPECT_EQ(ParameterOf(reopened)["StreamType"], 1);
  EXPECT_EQ(ParameterOf(reopened)["Value"], 2);
  EXPECT_EQ(Control("Start", 3).Record()["StartTime"], "2016-02-29 00:05:00");
  EXPECT_EQ(ParameterOf(Control("Fast", 3))["Value"], 3);
  EXPECT_EQ(Actions(), (Texts{"Start", "Fast", "Stop", "Start", "Fast", "Stop", "Start", "Fast"}));
  Link()->SendBytes(EndMark(sim::kPlaybackData, 2));
  EXPECT_EQ(app.Outcome(), VELTRA_POSITION_END);

  recorder.Refuse(sim::kPlaybackControl, 107);
  ExpectFailure(VELTRA_SetPlayPos(handle, 0.5F), VELTRA_ERROR_NO_RIGHT);
  ExpectFailure(VELTRA_StopPlayBack(handle), VELTRA_ERROR_INVALID_HANDLE);
}

TEST_F(PlayBackTest, ControlsReportTheirFailures) {
  const int32_t file = ByName(newYear);
  span.channel = 1;
  const int32_t byTime = VELTRA_PlayBackByTime_V2(loginId, &span, Receiver::OnFrame, user, nullptr, 0);
  EXPECT_TRUE(VELTRA_PlayBackControl(byTime, VELTRA_PLAYBACK_INTELLIGENT, 4, 1 << 8));
  const Json::Value intelligent = ParameterOf(Control("SetIntelligentType"));
  EXPECT_EQ(intelligent["IntelligentPlayBackEvent"], "MOTION");
  EXPECT_EQ(intelligent["IntelligentPlayBackSpeed"], 4);

  EXPECT_TRUE(VELTRA_PlayBackControl(0, 7, 0, 0));
  ExpectFailure(VELTRA_PlayBackControl(0, VELTRA_PLAYBACK_PAUSE, 0, 0), VELTRA_ERROR_INVALID_HANDLE);
  ExpectFailure(VELTRA_PlayBackControl(byTime, VELTRA_PLAYBACK_SEEK, 1, 0), VELTRA_ERROR_NOT_SUPPORTED);
  ExpectFailure(VELTRA_GetFileControl(file, VELTRA_PLAYBACK_PAUSE, true), VELTRA_ERROR_INVALID_HANDLE);
  ExpectFailure(VELTRA_PlayBackControl(file, VELTRA_PLAYBACK_INTELLIGENT, 0, 0), VELTRA_ERROR_NOT_SUPPORTED);
  ExpectFailure(VELTRA_PlayBackControl(file, VELTRA_PLAYBACK_SEEK_PERCENT, 100, 0), VELTRA_ERROR_NETWORK);
  ExpectFailure(VELTRA_SetPlayPos(byTime, 0.5F), VELTRA_ERROR_NOT_SUPPORTED);

  // An empty packet closes the stream to requests.
  Link()->Send({.messageId = sim::kPlaybackData});
  Link()->SendBytes(EndMark(sim::kPlaybackData));
  app.Outcome();
  ExpectFailure(VELTRA_PlayBackControl(file, VELTRA_PLAYBACK_PAUSE, 0, 0), VELTRA_ERROR_PAUSE);
  ExpectFailure(VELTRA_PlayBackControl(file, VELTRA_PLAYBACK_FAST, 1, 0), VELTRA_ERROR_NETWORK);
  ExpectFailure(VELTRA_PlayBackControl(file, VELTRA_PLAYBACK_SEEK, 1, 0), VELTRA_ERROR_NETWORK);
}

TEST_F(PlayBackTest, OpenersSayWhyTheyFail) {
  const VELTRA_RecordFileInfo record = RecordOf(newYear);
  ExpectFailure(VELTRA_PlayBackByName(loginId, &record, nullptr, nullptr, user), VELTRA_ERROR_BAD_ARGUMENT);
  ExpectFailure(VELTRA_PlayBackByTime(loginId, &span, nullptr, Receiver::OnData, user),
                VELTRA_ERROR_NOT_FOUND);
  ExpectFailure(VELTRA_PlayBackByTime(loginId, &span, nullptr, Receiver::OnData, 0),
                VELTRA_ERROR_BAD_ARGUMENT);
  recorder.Refuse(sim::kPlaybackClaim, 122);
  ExpectFailure(ByName(newYear), VELTRA_ERROR_CLAIM_REFUSED);
  recorder.On(sim::kPlaybackClaim, {});

  // The stream's connection outlives the command connection, on which the start would go.
  ASSERT_TRUE(VELTRA_StopPlayBack(ByName(newYear)));
  recorder.Claimed(sim::Link::kCommand)->Close();
  disconnects.WaitForCount(1);
  ExpectFailure(VELTRA_PlayBackByTimeEx(loginId, &span, Receiver::OnData, user, nullptr, 0),
                VELTRA_ERROR_GENERAL);
}

TEST_F(PlayBackTest, StopInsideTheCallbackEndsTheCallsAndASecondStopOrLogoutWaitsForIt) {
  const Recording recording = Add(sim::Noise(1024 + 1));
  sim::Collector<bool> stops;
  app.verdict = [&](int32_t handle) {
    stops.Add(VELTRA_StopPlayBack(handle));
    std::this_thread::sleep_for(
        std::chrono::milliseconds(100));  // time for a call that does not wait to return
    return 1;
  };
  for (const size_t round : {1, 2}) {
    const int32_t handle = ByName(recording);
    EXPECT_TRUE(stops.WaitForCount(round).back());
    Control("Stop", round);
    if (round == 1) ExpectFailure(VELTRA_StopPlayBack(handle), VELTRA_ERROR_INVALID_HANDLE);
    if (round == 2) VELTRA_Logout(loginId);
    EXPECT_EQ(app.pieces.Count(), round);
  }
  EXPECT_EQ(app.outcomes.Count(), 0U);
}

}  // namespace
}  // namespace e2e
