// The library object: the session manager and the services, wired together. It is built at the first call and
// never destroyed, because a host may exit while its threads still run. Any thread may call.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "media/alarm/alarm_deal.h"
#include "media/control/dev_control.h"
#include "media/live/real_play.h"
#include "media/local/local_play.h"
#include "media/playback/playback.h"
#include "media/talk/voice_com.h"
#include "session/manager.h"
#include "session/servers/server_registry.h"

namespace TQ_QUARVEL {

class LibraryObject {
 public:
  LibraryObject();

  // Counted: only the first Init and the last Cleanup do any work.
  bool Init(UserCallback<VELTRA_DisconnectCallback> onDisconnect);
  void Cleanup();

  CDvrManager manager;
  CRealPlay live;
  CPlayBack playback;
  CAlarmDeal alarms{manager.GetDispatcher()};
  CDevControl control;
  CVoiceCom talk;
  CLocalPlay localPlay;
  CServerRegistry servers{manager};

 private:
  class Turn;

  std::mutex mutex_;
  std::condition_variable turnEnded_;
  bool busy_ = false;  // with starting or stopping
  int32_t initCount_ = 0;
};

LibraryObject& Library();

}  // namespace TQ_QUARVEL
