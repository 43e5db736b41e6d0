#include "platform/shared_library.h"

#include <windows.h>

#include <atomic>
#include <string>

namespace TQ_QUARVEL {
namespace {

constexpr DWORD kLongestPath = 32768;

// The module that holds this code; null when the system does not tell.
HMODULE OwnModule(DWORD hold) noexcept {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | hold, reinterpret_cast<LPCWSTR>(&OwnModule),
                     &module);
  return module;
}

}  // namespace

std::filesystem::path ModuleFolder() {
  const HMODULE module = OwnModule(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT);
  if (!module) return {};
  std::wstring file(kLongestPath, L'\0');
  file.resize(GetModuleFileNameW(module, file.data(), kLongestPath));
  return std::filesystem::path(file).parent_path();
}

void KeepModuleLoaded() noexcept {
  static std::atomic<bool> kept = false;
  if (!kept.exchange(true)) OwnModule(GET_MODULE_HANDLE_EX_FLAG_PIN);
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

std::string SharedLibraryFileName(std::string_view name) { return std::string(name) + ".dll"; }

SharedLibrary::SharedLibrary(const std::filesystem::path& file) {
  // The libraries that it needs in turn are looked for beside it and among the system's own, never in the
  // current folder or on PATH, where anyone may have put a file of such a name. A missing one opens no
  // message box.
  const DWORD search =
      file.is_absolute() ? LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32 : 0;
  const std::filesystem::path native = std::filesystem::path(file).make_preferred();
  DWORD errorMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS, &errorMode);
  module_.reset(LoadLibraryExW(native.c_str(), nullptr, search));
  const DWORD error = GetLastError();
  SetThreadErrorMode(errorMode, nullptr);
  if (!module_) error_ = PathText(native) + ": system error " + std::to_string(error);
}

void SharedLibrary::Unload::operator()(void* module) const noexcept {
  FreeLibrary(static_cast<HMODULE>(module));
}

void* SharedLibrary::AddressOf(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module_.get()), name));
}

void* SharedLibrary::AddressOf(NumberedFunction function) const {
  // A number in place of a name, as the system's own macro for it passes one.
  const auto ordinal = reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(function.ordinal));
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module_.get()), ordinal));
}

}  // namespace TQ_QUARVEL
