/*
 * Shares one loaded player among all callers of Acquire, and loads it anew after the last holder
 * has let go. Loaded() keeps a weak reference for the sharing, and a set of strong ones, which
 * nothing empties, for players that must stay.
 */
#include "media/player/player_library.h"

#include <mutex>
#include <set>

#include "runtime/immortal.h"
#include "runtime/trace.h"

namespace TQ_QUARVEL {
namespace {

constexpr std::string_view kPlayerName = "Pelmix";

struct LoadedPlayers {
  std::mutex mutex;
  std::weak_ptr<PlayerLibrary> current;
  std::set<std::shared_ptr<PlayerLibrary>> kept;
};

LoadedPlayers& Loaded() {
  static Immortal<LoadedPlayers> loaded;
  return *loaded;
}

}  // namespace

std::shared_ptr<PlayerLibrary> PlayerLibrary::Acquire() {
  // Held over the load as well, so that two threads cannot each load the player. A failed load
  // stores null, and the next call tries again.
  const std::lock_guard lock(Loaded().mutex);
  if (auto player = Loaded().current.lock()) return player;
  const std::filesystem::path folder = ModuleFolder();
  if (folder.empty()) {
    TracePrint("The player cannot be found: the system does not tell this library's folder\n");
    return nullptr;
  }
  auto player = Load(folder / SharedLibraryFileName(kPlayerName));
  Loaded().current = player;
  return player;
}

std::shared_ptr<PlayerLibrary> PlayerLibrary::Load(const std::filesystem::path& path) {
  KeepModuleLoaded();  // The player's threads call into this library.
  SharedLibrary module(path);
  if (!module) {
    TracePrint("The player cannot be loaded: %s\n", module.Error().c_str());
    return nullptr;
  }
  return std::make_shared<PlayerLibrary>(std::move(module));
}

void PlayerLibrary::KeepLoaded() {
  const std::lock_guard lock(Loaded().mutex);
  Loaded().kept.insert(shared_from_this());
}

}  // namespace TQ_QUARVEL
