/* An application as a user builds it against the package: it lies in a folder of its own and finds
 * Quarvel.dll through PATH.
 *
 *   application ADDRESS PORT USER PASSWORD PICTURE
 *
 * Logs in, plays the live view of channel 0 without a window and with a frame callback, and ends with 0 once
 * both a frame and a picture of the player have come. Any other exit code says which step failed. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include "quarvel/quarvel.h"

enum { kWaitMilliseconds = 30000, kPictureTries = 300, kPictureInterval = 100 };

static HANDLE frameArrived;

static void OnFrame(int32_t handle, const VELTRA_StreamFrameInfo* frame, VELTRA_USER user) {
  (void)handle;
  (void)user;
  if (frame->packetType == VELTRA_FRAME_KEY) SetEvent(frameArrived);
}

static int Fail(int step, const char* what) {
  fprintf(stderr, "%s failed: error %d\n", what, (int)VELTRA_GetLastError());
  VELTRA_Cleanup();
  return step;
}

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  frameArrived = CreateEventW(NULL, TRUE, FALSE, NULL);
  if (!VELTRA_Init(NULL, 0)) return 3;
  VELTRA_DeviceInfo info;
  int32_t error = 0;
  const int32_t loginId =
      VELTRA_Login(argv[1], (uint16_t)atoi(argv[2]), argv[3], argv[4], &info, &error, VELTRA_SOCKET_TCP);
  if (loginId <= 0) return Fail(4, "login");
  VELTRA_RealPlayInfo view;
  ZeroMemory(&view, sizeof view);
  view.window = VELTRA_HIDDEN_WINDOW;
  const int32_t handle = VELTRA_RealPlay(loginId, &view);
  if (handle <= 0) return Fail(5, "live view");
  if (!VELTRA_SetRealDataCallBack_V2(handle, OnFrame, 0)) return Fail(6, "frame callback");
  if (WaitForSingleObject(frameArrived, kWaitMilliseconds) != WAIT_OBJECT_0) return Fail(7, "frames");
  /* The player shows its first picture a moment after the reader has cut it. */
  int tries = 0;
  while (!VELTRA_LocalCatchPic(handle, argv[5])) {
    if (++tries == kPictureTries) return Fail(8, "picture");
    Sleep(kPictureInterval);
  }
  VELTRA_Cleanup();
  return 0;
}
