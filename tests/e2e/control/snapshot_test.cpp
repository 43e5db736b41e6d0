#include "e2e/control/control_fixture.h"
#include "support/noise.h"
#include "support/temp_folder.h"

namespace e2e {
namespace {

constexpr uint16_t kSnapshot = 1560, kScreenshot = 1600, kThumbnails = 2038, kSecondSnapshot = 2046;

class SnapshotTest : public ControlTest {
 protected:
  // Leaves in `picture` what the call stored.
  Outcome CatchInBuffer(int32_t size, uint32_t type = 0) {
    picture.assign(static_cast<size_t>(size), '\0');
    int32_t length = -1;
    const Outcome outcome = OutcomeOf(VELTRA_CatchPicInBuffer(login, 2, picture.data(), size, &length, type));
    picture.resize(static_cast<size_t>(length));
    return outcome;
  }

  std::string picture;
  sim::TempFolder folder;
  std::string file = folder.File("picture.jpg");
};

TEST_F(SnapshotTest, ADirectSessionBringsThePictureInOnePiece) {
  const std::string jpeg = sim::Noise(200'000);
  AnswerWith(kSnapshot, {jpeg});
  AnswerWith(kSecondSnapshot, {jpeg});
  AnswerWith(kThumbnails, {jpeg});

  EXPECT_EQ(OutcomeOf(VELTRA_CatchPic(login, 2, file.c_str(), 0)), kSuccess);
  EXPECT_TRUE(sim::LoadFile(file) == jpeg);
  EXPECT_EQ(recorder.WaitFor(kSnapshot).body,
            "{ \"Name\" : \"OPSNAP\", \"OPSNAP\" : { \"Channel\" : 2 }, \"SessionID\" : \"0x2a\" }\n");

  EXPECT_EQ(CatchInBuffer(200'000, 1), kSuccess);
  EXPECT_TRUE(picture == jpeg);
  EXPECT_EQ(recorder.Received(kSecondSnapshot).size(), 1U);

  const VELTRA_NetBreviaryPic request{.channel = 1, .numJpg = 3};
  std::string thumbnails(jpeg.size(), '\0');
  int32_t length = 0;
  EXPECT_TRUE(VELTRA_GetNetPic(login, &request, thumbnails.data(), 200'000, &length));
  EXPECT_TRUE(thumbnails == jpeg && length == 200'000);
  EXPECT_EQ(recorder.WaitFor(kThumbnails).Json()["OPBreviaryPic"]["NumJpg"], 3);
}

TEST_F(SnapshotTest, ADirectSessionJoinsThePiecesThatItsHeadersCount) {
  const std::string first = sim::Noise(3000, 1), second = sim::Noise(3000, 2), last = sim::Noise(3004, 3);
  AnswerWith(kSnapshot, {first, second, last});
  AnswerWith(kSecondSnapshot, {first, second, last});

  EXPECT_EQ(OutcomeOf(VELTRA_CatchPic(login, 2, file.c_str(), 0)), kSuccess);
  EXPECT_TRUE(sim::LoadFile(file) == first + second + last);
  EXPECT_EQ(CatchInBuffer(9004, 1), kSuccess);
  EXPECT_TRUE(picture == first + second + last);
  EXPECT_EQ(CatchInBuffer(9003, 1), Fails(VELTRA_ERROR_BAD_REPLY));
}

TEST_F(SnapshotTest, PiecesFromARelayLandInAFileAndInABuffer) {
  login = LogIn(VELTRA_SOCKET_RELAY);
  const std::string first = sim::Noise(600, 1), second = sim::Noise(500, 2), last = sim::Noise(64, 3);
  AnswerWith(kSnapshot, {first, second, last});

  EXPECT_TRUE(VELTRA_CatchPic(login, 0, file.c_str(), 0));
  EXPECT_TRUE(sim::LoadFile(file) == first + second + last);
  EXPECT_EQ(CatchInBuffer(1164), kSuccess);
  EXPECT_TRUE(picture == first + second + last);

  AnswerWith(kSnapshot, {RetText(107)});
  EXPECT_EQ(CatchInBuffer(1000), Fails(VELTRA_ERROR_NO_RIGHT));
  AnswerWith(kSnapshot, {first, second});
  EXPECT_EQ(CatchInBuffer(1000), Fails(VELTRA_ERROR_BAD_REPLY));
  EXPECT_TRUE(picture == first);
}

TEST_F(SnapshotTest, ARetryDoesNotGetTheRestOfThePictureThatDidNotFit) {
  login = LogIn(VELTRA_SOCKET_RELAY);
  const std::string jpeg = sim::Noise(250'000);
  std::vector<std::string> pieces;
  for (size_t at = 0; at < jpeg.size(); at += 1000) pieces.push_back(jpeg.substr(at, 1000));
  AnswerWith(kSnapshot, pieces);

  EXPECT_EQ(CatchInBuffer(1500), Fails(VELTRA_ERROR_BAD_REPLY));
  EXPECT_TRUE(picture == pieces[0]);
  EXPECT_EQ(CatchInBuffer(250'000), kSuccess);
  EXPECT_TRUE(picture == jpeg);
}

TEST_F(SnapshotTest, AScreenshotEndsWithAnEmptyPieceOrAResult) {
  const std::string first = sim::Noise(64, 1), second = sim::Noise(9000, 2);
  for (const std::string& end : {std::string(), RetText(100), RetText(101)}) {
    AnswerWith(kScreenshot, {first, second, end});
    EXPECT_TRUE(VELTRA_CatchPicUI(login, file.c_str(), VELTRA_SCREEN_ACTIVE)) << end;
    EXPECT_TRUE(sim::LoadFile(file) == first + second) << end;
  }
  EXPECT_EQ(recorder.WaitFor(kScreenshot).body,
            "{ \"Name\" : \"Active\", \"SessionID\" : \"0x0000002A\" }\n");

  AnswerWith(kScreenshot, {RetText(103)});
  EXPECT_EQ(OutcomeOf(VELTRA_CatchPicUI(login, file.c_str(), 1)), Fails(VELTRA_ERROR_NOT_PERMITTED));
  EXPECT_EQ(OutcomeOf(VELTRA_CatchPicUI(login, file.c_str(), 3)), Fails(VELTRA_ERROR_OPEN_CHANNEL));
}

TEST_F(SnapshotTest, WhatIsNoPictureFails) {
  const std::tuple<std::string, Outcome, size_t> cases[] = {
      {std::string(63, 'x'), kSuccess, 63},
      {std::string(64, 'x'), Fails(VELTRA_ERROR_BAD_REPLY), 0},
      {std::string(101, 'x'), Fails(VELTRA_ERROR_BAD_REPLY), 0},
      {RetText(101), Fails(VELTRA_ERROR_DEVICE_UNKNOWN), 0},
      {RetText(102), Fails(VELTRA_ERROR_NOT_SUPPORTED), 0},
      {RetText(107), Fails(VELTRA_ERROR_NO_RIGHT), 0},
  };
  for (const auto& [answer, outcome, length] : cases) {
    for (const uint32_t type : {0, 1}) {
      AnswerWith(type ? kSecondSnapshot : kSnapshot, {answer});
      EXPECT_EQ(CatchInBuffer(100, type), outcome) << answer << " of type " << type;
      EXPECT_EQ(picture.size(), length);
    }
  }

  // These leave the last error as it is.
  EXPECT_EQ(OutcomeOf(VELTRA_CatchPic(login, 0, nullptr, 0)), Fails(VELTRA_ERROR_NO_RIGHT));
  EXPECT_EQ(OutcomeOf(VELTRA_CatchPic(login, 0, folder.File("no/folder.jpg").c_str(), 0)),
            Fails(VELTRA_ERROR_NO_RIGHT));
}

#ifdef __linux__
TEST_F(SnapshotTest, AFullDiskIsNoSuccess) {
  AnswerWith(kSnapshot, {sim::Noise(100)});
  EXPECT_EQ(OutcomeOf(VELTRA_CatchPic(login, 0, "/dev/full", 0)), Fails(VELTRA_ERROR_WRITE_FILE));
}
#endif

}  // namespace
}  // namespace e2e
