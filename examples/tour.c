/* A tour of one device: logs in, shows what the device is and has, saves a few seconds of live video and a
 * picture, and downloads a recording.
 *
 *   tour FOLDER ADDRESS PORT USER PASSWORD
 */
#include <inttypes.h>
#include <quarvel/quarvel.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#ifdef _WIN32
#include <windows.h>
static void Pause(int milliseconds) { Sleep(milliseconds); }
#else
#include <poll.h>
/* With no descriptors to watch, poll does nothing but wait out its timeout, which it takes in
   milliseconds just as Sleep does. */
static void Pause(int milliseconds) { poll(NULL, 0, milliseconds); }
#endif

/* kPolls pauses of kPollMs let TakePicture wait up to 100 * 100 ms = 10 s, on top of the kWatchMs
   that Watch has already spent. */
enum {
  kWaitMs = 5000,
  kWatchMs = 3000,
  kPollMs = 100,
  kPolls = 100,
  kMaxFiles = 64,
  kPathSize = 1024,
  kSecondsPerDay = 24 * 60 * 60
};

static const char* Meaning(int32_t error) {
  switch (error) {
    case VELTRA_ERROR_HOST_NAME: return "the host name cannot be resolved";
    case VELTRA_ERROR_CONNECT: return "nothing accepts connections at that address and port";
    case VELTRA_ERROR_TIMEOUT: return "the device did not answer in time";
    case VELTRA_ERROR_BAD_REPLY: return "the device's answer was unreadable";
    case VELTRA_ERROR_PASSWORD: return "the device refused the password";
    case VELTRA_ERROR_NOT_PERMITTED: return "the device does not permit this";
    case VELTRA_ERROR_NOT_SUPPORTED: return "the device does not support this";
    case VELTRA_ERROR_BAD_ARGUMENT: return "an argument is not valid";
    case VELTRA_ERROR_WRITE_FILE: return "the local file cannot be written";
    case VELTRA_ERROR_PLAYER: return "the player is missing or does not understand the stream";
    default: return "see quarvel/errors.h";
  }
}

/* What the tour saves, in the folder that it is given. */
static const char* const kSavedFiles[] = {"live.h264", "picture.jpg", "recording.h264"};
/* Indices into kSavedFiles, so the two lists must keep the same order. */
enum { kLiveVideo, kPicture, kRecording };

/* The array parameter is really a pointer, so the limit has to be kPathSize and not sizeof path;
   callers must pass a buffer of that size. */
static void PathOf(char path[kPathSize], const char* folder, int file) {
  snprintf(path, kPathSize, "%s/%s", folder, kSavedFiles[file]);
}

/* Gives 0, the failure value of each step of the tour, so that a caller can report and return in
   one statement. */
static int Failed(const char* what, int32_t error) {
  fprintf(stderr, "%s failed with %d: %s\n", what, (int)error, Meaning(error));
  return 0;
}

static int ShowNetwork(int32_t login) {
  VELTRA_NetCommonConfig network;
  uint32_t size = 0;
  /* Set up before the call fills the struct, but read only after it has succeeded. The address is
     printed byte by byte in memory order, whatever the byte order of the machine. */
  const unsigned char* ip = (const unsigned char*)&network.hostIp;
  if (VELTRA_GetDevConfig(login, VELTRA_CMD_NET_COMMON, VELTRA_ALL_CHANNELS, &network, sizeof network, &size,
                          kWaitMs) <= 0) {
    return Failed("Reading the network settings", VELTRA_GetLastError());
  }
  printf("Network: %s at %d.%d.%d.%d, port %d, MAC %s\n", network.hostName, ip[0], ip[1], ip[2], ip[3],
         (int)network.tcpPort, network.mac);
  return 1;
}

/* Lives on the stack of Watch while SaveBytes writes to it through the user pointer, so Watch must
   stop the view before it returns or touches the file itself. */
typedef struct {
  FILE* file;
  int64_t bytes;
} Saved;

static void SaveBytes(int32_t handle, int32_t type, const uint8_t* data, int32_t length, VELTRA_USER user) {
  Saved* saved = (Saved*)user;
  (void)handle;
  (void)type;
  /* With an element size of 1, fwrite returns the bytes it accepted, so a short write adds only
     those. The error itself stays in the stream for Watch to find with ferror. */
  saved->bytes += (int64_t)fwrite(data, 1, (size_t)length, saved->file);
}

/* Polls for a picture, which the player has once it has decoded one; gives how long that took. */
static int TakePicture(int32_t view, const char* path, int* waitedMs) {
  /* The limit is tested after a failed attempt and before the pause, so there are up to 101
     attempts with 100 pauses between them. The time is added to *waitedMs, which the caller must
     have initialized. */
  for (int polls = 0; !VELTRA_LocalCatchPic(view, path); ++polls) {
    if (polls == kPolls) return 0;
    Pause(kPollMs);
    *waitedMs += kPollMs;
  }
  return 1;
}

/* Gives 1 only if both the video and the picture were saved. A missing picture does not discard
   the video, which is reported first and stays on disk. */
static int Watch(int32_t login, const char* folder) {
  /* The hidden window has the player decode, which a picture needs; the bytes come without one too. */
  const VELTRA_RealPlayInfo channel = {.channel = 0, .window = VELTRA_HIDDEN_WINDOW};
  char path[kPathSize];
  char picture[kPathSize];
  PathOf(path, folder, kLiveVideo);
  PathOf(picture, folder, kPicture);
  Saved saved = {fopen(path, "wb"), 0};
  if (!saved.file) return Failed("Saving live video", VELTRA_ERROR_WRITE_FILE);
  const int32_t view = VELTRA_RealPlay(login, &channel);
  if (!view) {
    /* The file was created before the view was requested, so a refused view would leave an empty
       one behind. It is closed first because Windows does not remove a file that is open like
       this. */
    fclose(saved.file);
    remove(path);
    return Failed("Live view", VELTRA_GetLastError());
  }

  VELTRA_SetRealDataCallBack(view, SaveBytes, (VELTRA_USER)&saved);
  Pause(kWatchMs);
  int watchedMs = kWatchMs;
  const int pictured = TakePicture(view, picture, &watchedMs);
  VELTRA_StopRealPlay(view, 0); /* No callback comes after this, so the file and the count are ours again. */
  /* The error flag has to be read while the stream still exists. fclose then writes out what is
     still buffered and can fail on its own, so both results count; it stands first in the
     condition so that the file is closed either way. */
  const int complete = !ferror(saved.file);
  if (fclose(saved.file) != 0 || !complete) return Failed("Saving live video", VELTRA_ERROR_WRITE_FILE);
  if (saved.bytes == 0) {
    remove(path);
    /* The time includes the wait for the picture: 3000 ms of watching and 100 polls of 100 ms give
       13000 / 1000 = 13 s. */
    printf("Live video: nothing arrived within %d s\n", watchedMs / 1000);
    return 0;
  }
  printf("Live video: %" PRId64 " bytes, %s\n", saved.bytes, path);
  if (!pictured) return Failed("Taking a picture", VELTRA_ERROR_PLAYER);
  printf("Picture: %s\n", picture);
  return 1;
}

/* The download runs by itself once started; this polls its position until it reaches 100 or turns
   negative, in which case the position is the error code. */
static int Download(int32_t login, const VELTRA_RecordFileInfo* recording, const char* folder) {
  char path[kPathSize];
  PathOf(path, folder, kRecording);
  const int32_t download = VELTRA_GetFileByName(login, recording, path, NULL, 0, NULL);
  if (!download) return Failed("The download", VELTRA_GetLastError());

  int32_t percent = 0;
  printf("Downloading:");
  while (percent >= 0 && percent < 100) {
    const int32_t shown = percent;
    Pause(kPollMs);
    percent = VELTRA_GetDownloadPos(download);
    /* Prints only when a new multiple of ten is reached: from 38 to 41 the quotients go from 3 to
       4 and 41% appears, from 41 to 47 nothing does. A negative error code divides to 0 or less,
       so it is not printed as a percentage. */
    if (percent / 10 > shown / 10) printf(" %d%%", (int)percent);
    /* The line has no newline yet, so a buffered stdout would hold the progress back until the
       end. */
    fflush(stdout);
  }
  putchar('\n');
  /* The handle is given back before the outcome is looked at, so that success and failure both
     release it. */
  VELTRA_StopGetFile(download);
  if (percent < 0) return Failed("The download", percent);
  printf("Recording: %s\n", path);
  return 1;
}

/* struct tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. localtime
   may reuse its result in the next call, which is why the fields are copied out at once. */
static VELTRA_SearchTime SearchTime(time_t moment) {
  const struct tm* t = localtime(&moment);
  return (VELTRA_SearchTime){t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec};
}

static int FetchRecording(int32_t login, const char* folder) {
  /* The channel is not named and is therefore 0, the first one, as the message below says. */
  const VELTRA_RecordFindInfo lastDay = {.fileType = VELTRA_FILES_ALL,
                                         .startTime = SearchTime(time(NULL) - kSecondsPerDay),
                                         .endTime = SearchTime(time(NULL))};
  VELTRA_RecordFileInfo files[kMaxFiles];
  int32_t count = 0;
  if (!VELTRA_FindFile(login, &lastDay, files, kMaxFiles, &count, kWaitMs)) {
    return Failed("The search", VELTRA_GetLastError());
  }
  printf("%d recording(s) of the last day on the first channel\n", (int)count);
  for (int32_t i = 0; i < count; ++i) printf("  %s, %d KiB\n", files[i].fileName, (int)files[i].size);
  /* No recordings counts as success. The short circuit also keeps files[0] from being read when
     the search has not filled it. */
  return count == 0 || Download(login, &files[0], folder);
}

/* What an earlier tour saved must not pass for what this one saves. */
static void RemoveEarlierFiles(const char* folder) {
  for (int file = 0; file < (int)(sizeof kSavedFiles / sizeof kSavedFiles[0]); ++file) {
    char path[kPathSize];
    PathOf(path, folder, file);
    /* A file that does not exist makes remove fail, which is the normal case on a first tour, so
       the result is ignored. */
    remove(path);
  }
}

static int Tour(const char* folder, const char* address, uint16_t port, const char* user,
                const char* password) {
  VELTRA_DeviceInfo info;
  int32_t error = 0;
  memset(&info, 0, sizeof info);
  /* Comes before the login, so that even a tour that fails there leaves no old files behind. */
  RemoveEarlierFiles(folder);
  const int32_t login = VELTRA_Login(address, port, user, password, &info, &error, VELTRA_SOCKET_TCP);
  /* The code that the login stored is preferred; the library's last error is the fallback when it
     stored none. */
  if (!login) return Failed("The login", error ? error : VELTRA_GetLastError());
  printf("Logged in to %s: serial number %s, software %s, %d video input(s)\n", address, info.serialNumber,
         info.softwareVersion, (int)info.videoInChannels);

  int done = ShowNetwork(login);
  /* &= and not &&, so that each step runs even if an earlier one failed. The steps return exactly
     0 or 1, so done stays 1 only if all three succeed. */
  done &= Watch(login, folder);
  done &= FetchRecording(login, folder);
  VELTRA_Logout(login);
  return done;
}

int main(int argc, char** argv) {
  /* A wrong number of arguments gives port 0, as does text that atoi cannot read, so the range
     test below covers both. It also has to precede the cast to uint16_t, which would turn 70000
     into 4464. */
  const int port = argc == 6 ? atoi(argv[3]) : 0;
  if (port < 1 || port > UINT16_MAX) {
    fputs("usage: tour FOLDER ADDRESS PORT USER PASSWORD\n", stderr);
    return 2;
  }
  /* Failed gives 0, so this exits with 1. The exit code is 2 for wrong usage, 1 for any failure
     and 0 when the whole tour succeeded. */
  if (!VELTRA_Init(NULL, 0)) return !Failed("Starting the library", VELTRA_ERROR_NO_RESOURCES);
  const int done = Tour(argv[1], argv[2], (uint16_t)port, argv[4], argv[5]);
  VELTRA_Cleanup();
  return !done;
}
