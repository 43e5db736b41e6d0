// The real player of the Windows package, in windows of the test's own, under Wine on a display of its own.

#include <windows.h>

#include "e2e/live_fixture.h"
#include "support/media_stream.h"
#include "support/picture.h"
#include "support/temp_folder.h"

namespace e2e {
namespace {

// A shown top-level window that paints nothing itself, so that its pixels are what the player drew.
class Window {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  Window() {
    const WNDCLASSW windowClass{
        .lpfnWndProc = DefWindowProcW, .hInstance = GetModuleHandleW(nullptr), .lpszClassName = kClassName};
    RegisterClassW(&windowClass);
    handle_ = CreateWindowExW(0, kClassName, L"live view", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                              nullptr, nullptr, windowClass.hInstance, nullptr);
  }
  ~Window() { DestroyWindow(handle_); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  VELTRA_WINDOW Handle() const { return reinterpret_cast<VELTRA_WINDOW>(handle_); }

  // As the screen shows it.
  sim::Picture Pixels() const {
    const HDC window = GetDC(handle_);
    const HDC memory = CreateCompatibleDC(window);
    const BITMAPINFO layout{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                          .biWidth = kWidth,
                                          .biHeight = -kHeight,  // top row first
                                          .biPlanes = 1,
                                          .biBitCount = 32,
                                          .biCompression = BI_RGB}};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &layout, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, kWidth, kHeight, window, 0, 0, SRCCOPY);
    GdiFlush();
    sim::Picture picture{kWidth, kHeight};
    const auto* pixel = static_cast<const char*>(bits);
    for (int i = 0; i < kWidth * kHeight; ++i, pixel += 4) picture.rgb += {pixel[2], pixel[1], pixel[0]};
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(handle_, window);
    return picture;
  }

 private:
  static constexpr const wchar_t* kClassName = L"QuarvelTestWindow";

  HWND handle_ = nullptr;
};

class LiveWindow : public LiveFixture, public testing::WithParamInterface<sim::Codec> {
 protected:
  static constexpr int kLastPicture = sim::kClipPictures - 1;

  std::string ClipBytes() const { return sim::Clip(sim::kStreamStart, false, GetParam()).Bytes(); }

  // Which of the clip's pictures a picture of the view shows.
  std::optional<int> Caught(int32_t handle) const {
    const std::string file = folder.File("picture.jpg");
    if (!VELTRA_LocalCatchPic(handle, file.c_str())) return std::nullopt;
    const auto pictures = sim::DecodePictures(file);
    if (pictures.empty()) return std::nullopt;
    return sim::ClipPictureNumber(pictures.front());
  }

  const Window window;
  const sim::TempFolder folder;
  sim::Event fileEnded;
};

TEST_P(LiveWindow, ShowsTheClipPicturesItAndRecordsItForLocalPlay) {
  const std::string recording = folder.File("live.video");
  const int32_t handle = Play(0, window.Handle());
  ASSERT_GT(handle, 0);
  ASSERT_TRUE(VELTRA_StartLocalRecord(handle, recording.c_str(), 0));
  MediaLink()->StreamPackets(Data(""), ClipBytes(), 1400);

  EXPECT_TRUE(sim::Eventually([&] { return sim::ClipPictureNumber(window.Pixels()) == kLastPicture; }));
  EXPECT_EQ(Caught(handle), kLastPicture);
  EXPECT_TRUE(VELTRA_StopLocalRecord(handle));
  EXPECT_TRUE(VELTRA_StopRealPlay(handle, window.Handle()));
  EXPECT_EQ(sim::DecodePictures(recording).size(), sim::kClipPictures);

  const Window other;
  const int32_t file = VELTRA_StartLocalPlay(recording.c_str(), other.Handle(), nullptr, 0);
  ASSERT_GT(file, 0);
  const auto onEnd = [](int32_t, VELTRA_USER user) { FromUserWord<sim::Event>(user).Set(); };
  ASSERT_TRUE(VELTRA_SetFileEndCallBack(file, onEnd, UserWord(&fileEnded)));
  VELTRA_LocalPlayCtrl(file, VELTRA_LOCAL_PLAY_FAST, 4);
  ASSERT_TRUE(fileEnded.Wait());
  EXPECT_TRUE(sim::Eventually([&] { return sim::ClipPictureNumber(other.Pixels()) == kLastPicture; }));
  EXPECT_TRUE(VELTRA_StopLocalPlay(file));
}

// Its pictures lie in the stream in another order than they are shown: the last ones wait for the end of the
// stream, and a seek finds the picture to show by the order shown.
TEST_P(LiveWindow, ShowsTheLastPictureOfAReorderedClipAndSeeksBetweenKeyFramesInItsRecording) {
  const std::string recording = folder.File("reordered.video");
  const int32_t handle = Play(0, window.Handle());
  ASSERT_GT(handle, 0);
  ASSERT_TRUE(VELTRA_StartLocalRecord(handle, recording.c_str(), 0));
  MediaLink()->StreamPackets(Data(""), sim::Clip(sim::kStreamStart, false, GetParam(), true).Bytes(), 1400);

  EXPECT_TRUE(sim::Eventually([&] { return sim::ClipPictureNumber(window.Pixels()) == kLastPicture; }));
  EXPECT_EQ(Caught(handle), kLastPicture);
  EXPECT_TRUE(VELTRA_StopLocalRecord(handle));
  EXPECT_TRUE(VELTRA_StopRealPlay(handle, window.Handle()));

  const Window other;
  const int32_t file = VELTRA_StartLocalPlay(recording.c_str(), other.Handle(), nullptr, 0);
  ASSERT_GT(file, 0);
  ASSERT_TRUE(VELTRA_LocalPlayCtrl(file, VELTRA_LOCAL_PLAY_PAUSE, 0) && VELTRA_SetPlayPos(file, 0.3F));
  EXPECT_TRUE(sim::Eventually([&] { return sim::ClipPictureNumber(other.Pixels()) == 15; }));
  EXPECT_EQ(Caught(file), 15);
  EXPECT_TRUE(VELTRA_StopLocalPlay(file));
}

TEST_P(LiveWindow, DecodesWithoutAWindow) {
  const int32_t handle = Play(0, VELTRA_HIDDEN_WINDOW);
  ASSERT_GT(handle, 0);
  MediaLink()->StreamPackets(Data(""), ClipBytes(), 1400);
  EXPECT_TRUE(sim::Eventually([&] { return Caught(handle) == kLastPicture; }));
}

INSTANTIATE_TEST_SUITE_P(, LiveWindow, testing::ValuesIn(sim::kCodecs), sim::CodecName());

}  // namespace
}  // namespace e2e
