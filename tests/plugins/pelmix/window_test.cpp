#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <csignal>

#include "plugins/pelmix/player_fixture.h"

namespace {

template <typename Reply>
auto Own(Reply* reply) {
  return std::unique_ptr<Reply, void (*)(void*)>(reply, std::free);
}

// A window on an X server of the test's own.
class PlayerWindow : public PlayerTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    connection = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(connection, window);
    Resize(640, 480);
    PlayerTest::SetUp();
  }

  void TearDown() override {
    PlayerTest::TearDown();
    xcb_disconnect(connection);
    if (server <= 0) return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }

  // The server picks a free display and writes its number when it is ready.
  void StartServer() {
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(pipe(pipeEnds.data()), 0);
    const std::string descriptor = std::to_string(pipeEnds[1]);
    server = fork();
    if (server == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", "800x600x24", "-nolisten",
             "tcp", nullptr);
      _exit(1);
    }
    close(pipeEnds[1]);
    std::string display = ":";
    for (char digit = 0; read(pipeEnds[0], &digit, 1) == 1 && digit != '\n';) display += digit;
    close(pipeEnds[0]);
    ASSERT_NE(display, ":") << "Xvfb did not start";
    setenv("DISPLAY", display.c_str(), 1);
  }

  void Resize(uint16_t newWidth, uint16_t newHeight) {
    width = newWidth;
    height = newHeight;
    const std::array<uint32_t, 2> size = {width, height};
    Await(xcb_configure_window_checked(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                       size.data()));
  }

  void Await(xcb_void_cookie_t request) { EXPECT_FALSE(Own(xcb_request_check(connection, request))); }

  sim::Picture Pixels() {
    const auto request =
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, UINT32_MAX);
    const auto image = Own(xcb_get_image_reply(connection, request, nullptr));
    sim::Picture picture{width, height};
    const auto* pixel = reinterpret_cast<const char*>(xcb_get_image_data(image.get()));
    for (int i = 0; i < width * height; ++i, pixel += 4) picture.rgb += {pixel[2], pixel[1], pixel[0]};
    return picture;
  }

  pid_t server = 0;
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = 0;
  uint16_t width = 0;
  uint16_t height = 0;
};

TEST_F(PlayerWindow, FillsTheWindowFollowsItsSizeAndOutlivesIt) {
  OpenStream(PELMIX_MODE_LIVE);
  EXPECT_FALSE(player->Play(port, window + 100));
  ASSERT_TRUE(player->Play(port, window) && Input(clip.Bytes()));
  draws.WaitForCount(50);
  EXPECT_EQ(sim::ClipPictureNumber(Pixels()), 49);

  Resize(201, 99);
  ASSERT_TRUE(player->RefreshPlay(port));
  draws.WaitForCount(51);
  EXPECT_EQ(sim::ClipPictureNumber(Pixels()), 49);

  ASSERT_TRUE(player->SetColor(port, 0, 50, 50, 0, 50) && player->RefreshPlay(port));
  draws.WaitForCount(52);
  EXPECT_TRUE(Pixels().Quarter(0, 0).IsNear({76, 76, 76}));

  ASSERT_TRUE(Input(clip.Bytes()));
  Await(xcb_destroy_window_checked(connection, window));
  draws.WaitForCount(102);
}

}  // namespace
