// The stream-reading library. Any thread may call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "korrin/korrin.h"
#include "platform/shared_library.h"

namespace TQ_QUARVEL {

class ReaderLibrary {
 public:
  // The reader in this library's own folder, never one from the current folder or the search path, where
  // anyone may have put a file of that name; loaded once and kept. Null, and traced, when there is none.
  static std::shared_ptr<const ReaderLibrary> Acquire();
  // The reader at a path; null, and traced, when it does not load or lacks one of the functions.
  static std::shared_ptr<const ReaderLibrary> Load(const std::filesystem::path& path);

  explicit ReaderLibrary(SharedLibrary module);

 private:
  const SharedLibrary module_;

 public:
  // Each is null only in a library that Load refuses.
  decltype(&KORRIN_Create) const create;
  decltype(&KORRIN_Destroy) const destroy;
  decltype(&KORRIN_Feed) const feed;
  decltype(&KORRIN_NextFrame) const nextFrame;
};

}  // namespace TQ_QUARVEL
