// Many threads use a few sessions in every way at once, while their devices misbehave and the library is
// cleaned up under them. The sanitizers find what goes wrong; a hang runs into the test's time limit.
// Another run of chance: --gtest_random_seed=N.

#include <array>
#include <deque>
#include <thread>
#include <tuple>
#include <vector>

#include "e2e/stress/activity.h"
#include "e2e/stress/unruly_device.h"
#include "support/network.h"
#include "support/noise.h"
#include "support/picture.h"
#include "support/player_double.h"
#include "support/process_counts.h"
#include "support/temp_folder.h"

namespace e2e {
namespace {

constexpr size_t kThreads = 12;
constexpr size_t kSessions = 8;
constexpr int kStepsPerRound = 200;
constexpr int kStepsAfterCleanup = 24;
constexpr int kFewestRounds = 6;
constexpr int kMostRounds = 40;
constexpr size_t kMostCallsAwaited = 30;  // enough for a stop to meet the end of a recording
constexpr size_t kLatestResetMs = 20;
constexpr size_t kImageSize = 500'000;
// How long a thread gives a callback before it goes on. Nothing fails when it does not come.
constexpr sim::Duration kGlance{150};

#ifdef _WIN32
// Lasting locks get their handles when they are first contended, and Wine can cost a completion port: see
// ~CompletionPort. A round opens hundreds of sockets, so a leak still shows.
constexpr size_t kSpareHandles = 32;
#else
constexpr size_t kSpareHandles = 0;
#endif

constexpr char kSucceeded[] = "succeeded";
constexpr char kInterrupted[] = "interrupted";

void OnBytes(int32_t, int32_t, const uint8_t*, int32_t, VELTRA_USER user) { Activity::Called(user); }
void OnFrame(int32_t, const VELTRA_StreamFrameInfo*, VELTRA_USER user) { Activity::Called(user); }
void OnAudio(int32_t, const uint8_t*, int32_t, int32_t, VELTRA_USER user) { Activity::Called(user); }
void OnReport(int32_t, int32_t, const void*, int32_t, VELTRA_USER user) { Activity::Called(user); }
void OnUpgrade(int32_t, int32_t, int32_t, int32_t, VELTRA_USER user) { Activity::Called(user); }
void OnPosition(int32_t, int32_t, int32_t, VELTRA_USER user) { Activity::Called(user); }
void OnMessage(int32_t, const void*, uint32_t, VELTRA_USER user, int32_t) { Activity::Called(user); }

int32_t OnRecordedFrame(int32_t, const VELTRA_StreamFrameInfo*, VELTRA_USER user) {
  return Activity::Called(user).calls % 4 == 1 ? 0 : 1;  // some are refused, and come again
}

int32_t OnRecordedBytes(int32_t, int32_t, const uint8_t* data, int32_t length, VELTRA_USER user) {
  auto& activity = FromUserWord<Activity>(user);
  const size_t offset = activity.bytes.fetch_add(length);
  if (activity.login->steady) {
    EXPECT_TRUE(UnrulyDevice::Footage().substr(offset, length) == std::string(data, data + length))
        << activity.name << ": wrong bytes at " << offset;
  }
  Activity::Called(user);
  return 1;
}

VELTRA_RecordFileInfo FileOf(int32_t channel) {
  VELTRA_RecordFileInfo file{.channel = channel,
                             .size = static_cast<int32_t>(UnrulyDevice::Footage().size() / 1024),
                             .startTime = {2016, 3, 3, 0, 8, 0, 0},
                             .endTime = {2016, 3, 3, 0, 8, 1, 0}};
  UnrulyDevice::FileName(channel).copy(file.fileName, sizeof file.fileName - 1);
  return file;
}

// What a start is given.
struct Start {
  int32_t loginId;
  int32_t channel;
  VELTRA_USER user;
  const sim::TempFolder& folder;

  std::string NewFile() const { return folder.File(std::to_string(user)); }
};

struct Kind {
  const char* name;
  bool exclusive;
  int32_t (*start)(const Start&);  // gives a handle, or true where there is none
  bool (*stop)(const Activity&);
  void (*steer)(int32_t handle) = nullptr;
};

int32_t Watch(const Start& start, int32_t channel, VELTRA_WINDOW window = 0) {
  const VELTRA_RealPlayInfo view{.channel = channel, .window = window};
  return VELTRA_RealPlay(start.loginId, &view);
}

bool StopWatching(const Activity& activity) { return VELTRA_StopRealPlay(activity.handle, 0); }
bool StopPlayback(const Activity& activity) { return VELTRA_StopPlayBack(activity.handle); }
bool StopDownload(const Activity& activity) { return VELTRA_StopGetFile(activity.handle); }

constexpr VELTRA_RecordFindInfo kSpan{.startTime = {2016, 3, 3, 8, 0, 0}, .endTime = {2016, 3, 3, 8, 1, 0}};

const Kind kKinds[] = {
    {"live bytes", true,
     [](const Start& start) {
       const int32_t handle = Watch(start, start.channel);
       VELTRA_SetRealDataCallBack(handle, OnBytes, start.user);
       return handle;
     },
     StopWatching, [](int32_t handle) { VELTRA_PauseRealPlay(handle, false); }},
    {"live in a window", true,
     [](const Start& start) {
       const int32_t handle = Watch(start, start.channel, VELTRA_HIDDEN_WINDOW);
       VELTRA_SetRealDataCallBack_V2(handle, OnFrame, start.user);
       return handle;
     },
     StopWatching, [](int32_t handle) { VELTRA_LocalSetColor(handle, 0, 50, 50, 50, 50); }},
    {"shared live frames", false,
     [](const Start& start) {
       const int32_t handle = Watch(start, 0);
       VELTRA_SetRealDataCallBack_V2(handle, OnFrame, start.user);
       return handle;
     },
     [](const Activity& activity) {
       VELTRA_DelRealDataCallBack_V2(activity.handle, OnFrame, UserWord(&activity));
       return StopWatching(activity);
     }},
    {"playback bytes", true,
     [](const Start& start) {
       const VELTRA_RecordFileInfo file = FileOf(start.channel);
       return VELTRA_PlayBackByName(start.loginId, &file, OnPosition, OnRecordedBytes, start.user);
     },
     StopPlayback, [](int32_t handle) { VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_CONTINUE, 0, 0); }},
    {"playback frames", true,
     [](const Start& start) {
       const VELTRA_RecordFileInfo file = FileOf(start.channel);
       return VELTRA_PlayBackByName_V2(start.loginId, &file, OnPosition, OnRecordedFrame, start.user);
     },
     StopPlayback, [](int32_t handle) { VELTRA_PlayBackControl(handle, VELTRA_PLAYBACK_SEEK, 1, 0); }},
    {"download of a file", true,
     [](const Start& start) {
       const VELTRA_RecordFileInfo file = FileOf(start.channel);
       return VELTRA_GetFileByName(start.loginId, &file, start.NewFile().c_str(), OnPosition, start.user,
                                   nullptr);
     },
     StopDownload, [](int32_t handle) { VELTRA_GetDownloadPos(handle); }},
    {"download of a span", true,
     [](const Start& start) {
       VELTRA_RecordFindInfo span = kSpan;
       span.channel = start.channel;
       return VELTRA_GetFileByTime(start.loginId, &span, start.NewFile().c_str(), 0, nullptr, start.user,
                                   OnRecordedBytes);
     },
     StopDownload, [](int32_t handle) { VELTRA_GetFileControl(handle, VELTRA_PLAYBACK_CONTINUE, 1); }},
    {"talk", true,
     [](const Start& start) { return VELTRA_StartVoiceCom_MR(start.loginId, OnAudio, start.user); },
     [](const Activity& activity) -> bool { return VELTRA_StopVoiceCom(activity.handle); },
     [](int32_t handle) { VELTRA_VoiceComSendData(handle, "hello", 5); }},
    {"upgrade", true,
     [](const Start& start) {
       return VELTRA_Upgrade(start.loginId, start.folder.File("image").c_str(), 0, OnUpgrade, start.user);
     },
     [](const Activity& activity) -> bool { return VELTRA_CloseUpgradeHandle(activity.handle); },
     [](int32_t handle) { VELTRA_GetUpgradeState(handle); }},
    {"alarms", false,
     [](const Start& start) -> int32_t {
       return VELTRA_SetDVRMessCallBack(OnMessage, start.user) && VELTRA_SetupAlarmChan(start.loginId);
     },
     [](const Activity& activity) -> bool { return VELTRA_CloseAlarmChan(activity.login->id); }},
    {"reports", false,
     [](const Start& start) -> int32_t {
       return VELTRA_StartUploadData(start.loginId, VELTRA_UPLOAD_DATA, OnReport, start.user);
     },
     [](const Activity& activity) -> bool {
       return VELTRA_StopUploadData(activity.login->id, VELTRA_UPLOAD_DATA);
     }},
    {"serial port", false,
     [](const Start& start) -> int32_t {
       const VELTRA_TransComAttribute port{VELTRA_SERIAL_RS232, 9600, 8, 1, 0};
       return VELTRA_OpenTransComChannel(start.loginId, &port, OnReport, start.user);
     },
     [](const Activity& activity) -> bool {
       return VELTRA_CloseTransComChannel(activity.login->id, VELTRA_SERIAL_RS232);
     }},
};

// Everything that must have happened before the test may pass.
std::vector<std::string> Missing(const Tally& tally) {
  std::vector<std::string> wanted = {
      "alarm centre: stopped from its callback",    "alarm centre: logged out from its callback",
      "registration: stopped from its callback",    "registration: logged out from its callback",
      "lost session: logged out from its callback", "lost stream: logged out from its callback"};
  for (const std::string subject : {"login", "get", "set", "alarm centre", "registration"}) {
    for (const char* event : {kSucceeded, kInterrupted}) wanted.push_back(subject + ": " + event);
  }
  for (const Kind& kind : kKinds) {
    for (const char* event :
         {kSucceeded, kInterrupted, Activity::Told(Ending::kStop), Activity::Told(Ending::kLogOut)}) {
      wanted.push_back(std::string(kind.name) + ": " + event);
    }
  }
  const auto counts = tally.Counts();
  std::erase_if(wanted, [&](const std::string& what) { return counts.contains(what); });
  return wanted;
}

// One life of the library, from its start to its cleanup.
class Round {
 public:
  Round(Dice& dice, Tally& tally) : tally_(tally), cleanUpInCallback_(dice.OneIn(2)) {
    sim::SaveFile(folder_.File("image"), sim::Noise(kImageSize));
    for (const bool steady : {true, false, false}) {
      called_.emplace_back(dice.Seed(), steady);
      callers_.emplace_back(dice.Seed(), steady);
    }
  }

  void Run(Dice& dice, int steps) {
    const auto onLoss = [](int32_t loginId, const char*, int32_t, VELTRA_USER user) {
      FromUserWord<Round>(user).OnLoss("lost session", loginId);
    };
    const auto onStreamLoss = [](int32_t loginId, int32_t, int32_t, VELTRA_USER user) {
      FromUserWord<Round>(user).OnLoss("lost stream", loginId);
    };
    ASSERT_TRUE(VELTRA_Init(onLoss, UserWord(this)));
    VELTRA_SetSubDisconnectCallBack(onStreamLoss, UserWord(this));
    VELTRA_SetConnectTime(kPatientMs, 1);

    stepsLeft_ = steps;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < kThreads; ++i)
      threads.emplace_back([this, seed = dice.Seed()] { Work(Dice(seed)); });
    for (std::thread& thread : threads) thread.join();
    // A server may have been started after the cleanup, and one from a callback leaves a thread to be joined.
    EXPECT_TRUE(sim::Eventually([&] { return !cleaningUp_; }));
    VELTRA_Cleanup();
  }

 private:
  void Work(Dice dice) {
    for (int left = --stepsLeft_; left > 0; left = --stepsLeft_) {
      if (left == kStepsAfterCleanup) CleanUp(dice);
      Login* const login = AnySession(dice);
      if (!login) continue;
      switch (dice.Below(std::size(kKinds) + 4)) {
        case 0: RunAlarmCentre(dice, *login); break;
        case 1: RunRegistration(dice); break;
        case 2:
        case 3: Configure(*login); break;
        default: Use(dice, *login);
      }
    }
  }

  void CleanUp(Dice& dice) {
    Login* const login = cleanUpInCallback_ ? AnySession(dice) : nullptr;
    if (login) {
      const Kind& kind = kKinds[dice.Below(std::size(kKinds))];
      Activity& activity = NewActivity("cleanup", *login, Ending::kStop, false, [this](const Activity&) {
        ++cleaningUp_;
        VELTRA_Cleanup();
        --cleaningUp_;
        return true;
      });
      activity.handle = kind.start({login->id, ++login->lastChannel, UserWord(&activity), folder_});
      if (activity.handle != 0 && Glance(activity, 1)) return;
    }
    VELTRA_Cleanup();
  }

  Login* AnySession(Dice& dice) {
    std::atomic<Login*>& slot = sessions_[dice.Below(kSessions)];
    Login* const current = slot;
    if (current && !current->ended && current->lastChannel < UnrulyDevice::kChannels / 2) return current;

    const UnrulyDevice& device = called_[dice.Below(called_.size())];
    VELTRA_DeviceInfo info{};
    int32_t error = 0;
    const int32_t id =
        VELTRA_Login(device.Address(), device.Port(), sim::kUser, sim::kPassword, &info, &error, 0);
    tally_.Add("login", id > 0 ? kSucceeded : kInterrupted);
    if (id == 0) return nullptr;
    Login& login = NewLogin(id, device.IsSteady());
    if (Login* const replaced = slot.exchange(&login)) replaced->LogOut();
    return &login;
  }

  // False when a request was interrupted.
  bool Configure(const Login& login) {
    VELTRA_NetDNSConfig dns{};
    uint32_t size = 0;
    const auto get = [&](uint32_t waitMs) {
      return VELTRA_GetDevConfig(login.id, VELTRA_CMD_NET_DNS, -1, &dns, sizeof dns, &size, waitMs);
    };
    const auto note = [&](const char* subject, int32_t result) {
      const bool interrupted = result == VELTRA_ERROR_TIMEOUT || result == VELTRA_ERROR_BAD_REPLY;
      if (result == 1 || interrupted) tally_.Add(subject, interrupted ? kInterrupted : kSucceeded);
      return !interrupted;
    };
    get(1);  // its answer often comes too late
    return note("get", get(kPatientMs)) &&
           note("set", VELTRA_SetDevConfig(login.id, VELTRA_CMD_NET_DNS, -1, &dns, sizeof dns, kPatientMs));
  }

  void Use(Dice& dice, Login& login) {
    const Kind& kind = kKinds[dice.Below(std::size(kKinds))];
    Activity& activity = NewActivity(kind.name, login, AnyEnding(dice), kind.exclusive, kind.stop);
    activity.handle = kind.start({login.id, ++login.lastChannel, UserWord(&activity), folder_});
    if (activity.handle == 0) return;
    if (kind.steer) kind.steer(activity.handle);
    Finish(dice, activity);
  }

  void RunAlarmCentre(Dice& dice, Login& login) {
    Activity& activity = NewActivity("alarm centre", login, AnyEnding(dice), false,
                                     [](const Activity&) -> bool { return VELTRA_StopAlarmCenterListen(); });
    activity.handle = VELTRA_StartAlarmCenterListen(alarmPort_, OnMessage, UserWord(&activity));
    callers_[dice.Below(callers_.size())].CallAlarmCentre(alarmPort_);
    if (activity.handle != 0) Finish(dice, activity);
    VELTRA_StopAlarmCenterListen();
  }

  // The server stays up between the steps. Its devices are used like the others.
  void RunRegistration(Dice& dice) {
    const auto onDevice = [](int32_t loginId, const void*, uint32_t, VELTRA_USER user, int32_t) {
      FromUserWord<Round>(user).OnRegistered(loginId);
    };
    VELTRA_StartActiveRigister(registrationPort_, onDevice, UserWord(this));
    const std::string deviceId = std::to_string(dice.Seed());
    const sim::ConnectionPtr link =
        callers_[dice.Below(callers_.size())].Register(registrationPort_, deviceId);
    if (link && dice.OneIn(4))
      link->After(sim::Duration(dice.Below(kLatestResetMs)), [link] { link->Reset(); });
    if (dice.OneIn(8)) VELTRA_StopActiveRigister();
  }

  void OnRegistered(int32_t loginId) {
    Dice dice(loginId);
    Login& login = NewLogin(loginId, false);
    tally_.Add("registration", Configure(login) ? kSucceeded : kInterrupted);
    const Ending ending = AnyEnding(dice);
    if (ending == Ending::kNone) {
      if (Login* const replaced = sessions_[dice.Below(kSessions)].exchange(&login)) replaced->LogOut();
    } else if (ending == Ending::kStop ? VELTRA_StopActiveRigister() : login.LogOut()) {
      tally_.Add("registration", Activity::Told(ending));
    }
  }

  void OnLoss(const char* subject, int32_t loginId) {
    for (Login* const login : sessions_) {
      // Some sessions are left to be used after their loss.
      if (!login || login->id != loginId || loginId % 4 == 0) continue;
      if (login->LogOut()) tally_.Add(subject, Activity::Told(Ending::kLogOut));
    }
  }

  static Ending AnyEnding(Dice& dice) {
    constexpr Ending kEndings[] = {Ending::kNone, Ending::kNone, Ending::kNone,
                                   Ending::kStop, Ending::kStop, Ending::kLogOut};
    return kEndings[dice.Below(std::size(kEndings))];
  }

  // Waits a little for that many callbacks, and says whether any has come.
  static bool Glance(const Activity& activity, uint32_t calls) {
    std::ignore = sim::Eventually(
        [&] { return activity.calls >= calls || activity.stops > 0 || activity.login->ended; }, kGlance);
    return activity.calls > 0;
  }

  // Ends it from two threads at once, perhaps while its callback does the same.
  void Finish(Dice& dice, Activity& activity) {
    if (Glance(activity, dice.Below(dice.OneIn(2) ? 2 : kMostCallsAwaited)))
      tally_.Add(activity.name, kSucceeded);
    std::thread rival([&activity, ending = AnyEnding(dice)] { activity.EndFromOutside(ending); });
    activity.EndFromOutside(Ending::kStop);
    rival.join();
    if (activity.stops == 0) tally_.Add(activity.name, kInterrupted);
  }

  Login& NewLogin(int32_t id, bool steady) {
    const std::lock_guard lock(mutex_);
    Login& login = logins_.emplace_back();
    login.id = id;
    login.steady = steady;
    return login;
  }

  Activity& NewActivity(const char* name, Login& login, Ending inCallback, bool exclusive,
                        Activity::Stop stop) {
    const std::lock_guard lock(mutex_);
    return activities_.emplace_back(name, tally_, login, inCallback, exclusive, std::move(stop));
  }

  Tally& tally_;
  const bool cleanUpInCallback_;
  const sim::TempFolder folder_;
  const uint16_t alarmPort_ = sim::FreePort();
  const uint16_t registrationPort_ = sim::FreePort();
  std::deque<UnrulyDevice> called_;
  std::deque<UnrulyDevice> callers_;  // apart from the others, since the library chooses their session ids

  std::atomic<int> stepsLeft_ = 0;
  std::atomic<int> cleaningUp_ = 0;
  std::array<std::atomic<Login*>, kSessions> sessions_{};

  // They go with the round, so that the sanitizer sees a callback that comes after the cleanup.
  std::mutex mutex_;
  std::deque<Login> logins_;
  std::deque<Activity> activities_;
};

TEST(Stress, NothingHangsRacesOrLeaks) {
  Dice dice(GTEST_FLAG_GET(random_seed));
  Tally tally;
  // MinGW's runtime keeps two handles of each thread that outlives the DLL it has called into.
  if (!sim::kRealPlayer) sim::PlayerDouble::Get();
  // What the system and the sanitizers set up on first use stays.
  Round(dice, tally).Run(dice, 2 * kStepsAfterCleanup);
  const size_t threads = sim::ThreadCount();
  const size_t descriptors = sim::DescriptorCount();

  for (int round = 0; round < kMostRounds && (round < kFewestRounds || !Missing(tally).empty()); ++round) {
    Round(dice, tally).Run(dice, kStepsPerRound);
  }

  for (const auto& [what, count] : tally.Counts()) RecordProperty(what, count);
  EXPECT_EQ(Missing(tally), std::vector<std::string>());
  EXPECT_TRUE(sim::Eventually([&] { return sim::ThreadCount() <= threads; }));
  EXPECT_LE(sim::DescriptorCount(), descriptors + kSpareHandles);
}

}  // namespace
}  // namespace e2e
