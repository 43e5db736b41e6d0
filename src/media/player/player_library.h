// The player library, loaded while anything holds it. Any thread may call.
#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "pelmix/pelmix.h"
#include "platform/shared_library.h"

namespace TQ_QUARVEL {

template <typename Signature>
class PlayerFunction;

// A function that the player may lack. Calling a missing one gives 0, as a failure does.
template <typename Result, typename... Arguments>
class PlayerFunction<Result(Arguments...)> {
 public:
  PlayerFunction(const SharedLibrary& module, const char* name)
      : function_(module.Find<Result(Arguments...)>(name)) {}

  explicit operator bool() const { return function_ != nullptr; }
  Result operator()(Arguments... arguments) const { return function_ ? function_(arguments...) : Result{}; }

 private:
  Result (*function_)(Arguments...);
};

class PlayerLibrary : public std::enable_shared_from_this<PlayerLibrary> {
 public:
  // The player in this library's own folder, never one from the search path; null when there is none.
  static std::shared_ptr<PlayerLibrary> Acquire();
  // The player at a path; null when it does not load.
  static std::shared_ptr<PlayerLibrary> Load(const std::filesystem::path& path);

  explicit PlayerLibrary(SharedLibrary module) : module_(std::move(module)) {}

  // For a caller on one of the player's own threads, which returns into the player's code afterwards: the
  // player then stays loaded for the life of the process.
  void KeepLoaded();

 private:
  const SharedLibrary module_;

 public:
// NOLINTBEGIN(bugprone-macro-parentheses): the argument is the name being declared
#define QUARVEL_PLAYER_FUNCTION(name) \
  const PlayerFunction<decltype(PELMIX_##name)> name{module_, "PELMIX_" #name}
  // NOLINTEND(bugprone-macro-parentheses)
  QUARVEL_PLAYER_FUNCTION(GetPort);
  QUARVEL_PLAYER_FUNCTION(FreePort);
  QUARVEL_PLAYER_FUNCTION(OpenStream);
  QUARVEL_PLAYER_FUNCTION(SetStreamOpenMode);
  QUARVEL_PLAYER_FUNCTION(SetDisplayBuf);
  QUARVEL_PLAYER_FUNCTION(InputData);
  QUARVEL_PLAYER_FUNCTION(ResetBuffer);
  QUARVEL_PLAYER_FUNCTION(ResetSourceBuffer);
  QUARVEL_PLAYER_FUNCTION(CloseStream);
  QUARVEL_PLAYER_FUNCTION(OpenFile);
  QUARVEL_PLAYER_FUNCTION(CloseFile);
  QUARVEL_PLAYER_FUNCTION(Play);
  QUARVEL_PLAYER_FUNCTION(Stop);
  QUARVEL_PLAYER_FUNCTION(Pause);
  QUARVEL_PLAYER_FUNCTION(Fast);
  QUARVEL_PLAYER_FUNCTION(Slow);
  QUARVEL_PLAYER_FUNCTION(RefreshPlay);
  QUARVEL_PLAYER_FUNCTION(GetPlayPos);
  QUARVEL_PLAYER_FUNCTION(SetPlayPos);
  QUARVEL_PLAYER_FUNCTION(GetPlayedTime);
  QUARVEL_PLAYER_FUNCTION(GetCurTimeStamp);
  QUARVEL_PLAYER_FUNCTION(SetFileRefCallBack);
  QUARVEL_PLAYER_FUNCTION(SetFileEndCallBack);
  QUARVEL_PLAYER_FUNCTION(RigisterDrawFun);
  QUARVEL_PLAYER_FUNCTION(SetInfoFrameCallBack);
  QUARVEL_PLAYER_FUNCTION(PlaySoundShare);
  QUARVEL_PLAYER_FUNCTION(StopSoundShare);
  QUARVEL_PLAYER_FUNCTION(StartDataRecord);
  QUARVEL_PLAYER_FUNCTION(StopDataRecord);
  QUARVEL_PLAYER_FUNCTION(CatchPic);
  QUARVEL_PLAYER_FUNCTION(SetColor);
  QUARVEL_PLAYER_FUNCTION(GetColor);
  QUARVEL_PLAYER_FUNCTION(StartAudioCapture);
  QUARVEL_PLAYER_FUNCTION(StopAudioCapture);
#undef QUARVEL_PLAYER_FUNCTION
};

}  // namespace TQ_QUARVEL
