#include "media/player/reader_library.h"

#include <mutex>
#include <type_traits>
#include <utility>

#include "runtime/immortal.h"
#include "runtime/trace.h"

namespace TQ_QUARVEL {
namespace {

// Once loaded, the reader stays for the life of the process: it is small and runs no thread, and unloading it
// would take away code and counters that tools such as a coverage-guided fuzzer still point into.
struct LoadedReader {
  std::mutex mutex;
  std::shared_ptr<const ReaderLibrary> current;
};

LoadedReader& Loaded() {
  static Immortal<LoadedReader> loaded;
  return *loaded;
}

// The numbers are what every reader keeps; the names serve where libraries have no numbers.
template <typename Function>
Function Numbered(const SharedLibrary& module, const char* name, uint16_t ordinal) {
  return module.Find<std::remove_pointer_t<Function>>(NumberedFunction{name, ordinal});
}

}  // namespace

ReaderLibrary::ReaderLibrary(SharedLibrary module)
    : module_(std::move(module)),
      create(Numbered<decltype(create)>(module_, "KORRIN_Create", 7)),
      destroy(Numbered<decltype(destroy)>(module_, "KORRIN_Destroy", 1)),
      feed(Numbered<decltype(feed)>(module_, "KORRIN_Feed", 2)),
      nextFrame(Numbered<decltype(nextFrame)>(module_, "KORRIN_NextFrame", 4)) {}

std::shared_ptr<const ReaderLibrary> ReaderLibrary::Acquire() {
  const std::lock_guard lock(Loaded().mutex);
  if (Loaded().current) return Loaded().current;
  const std::filesystem::path folder = ModuleFolder();
  if (folder.empty()) {
    TracePrint("The stream reader cannot be found: the system does not tell this library's folder\n");
    return nullptr;
  }
  auto reader = Load(folder / QUARVEL_READER_FILE);
  Loaded().current = reader;
  return reader;
}

std::shared_ptr<const ReaderLibrary> ReaderLibrary::Load(const std::filesystem::path& path) {
  SharedLibrary module(path);
  if (!module) {
    TracePrint("The stream reader cannot be loaded: %s\n", module.Error().c_str());
    return nullptr;
  }
  auto reader = std::make_shared<const ReaderLibrary>(std::move(module));
  if (!reader->create || !reader->destroy || !reader->feed || !reader->nextFrame) {
    TracePrint("The stream reader %s lacks one of its functions\n", PathText(path).c_str());
    return nullptr;
  }
  return reader;
}

}  // namespace TQ_QUARVEL
