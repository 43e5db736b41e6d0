/*
 * Loads the double's library at run time and gets its PlayerDouble through an exported entry
 * function. The module handle is not released, so the library stays loaded; a missing library and
 * a missing entry both end in the same exception.
 */
#include "support/player_double.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace sim {

std::string PlayerDouble::Path() { return QUARVEL_PLAYER_DOUBLE; }

PlayerDouble& PlayerDouble::Get() {
  constexpr const char* kEntry = "PELMIX_Double";
#ifdef _WIN32
  const HMODULE module = LoadLibraryA(Path().c_str());
  void* entry = module ? reinterpret_cast<void*>(GetProcAddress(module, kEntry)) : nullptr;
#else
  void* module = dlopen(Path().c_str(), RTLD_NOW);
  void* entry = module ? dlsym(module, kEntry) : nullptr;
#endif
  if (entry == nullptr) throw std::runtime_error("cannot load " + Path());
  return *reinterpret_cast<PlayerDouble* (*)()>(entry)();
}

}  // namespace sim
