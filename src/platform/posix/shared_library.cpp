#include "platform/shared_library.h"

#include <dlfcn.h>

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <fstream>

namespace TQ_QUARVEL {

// The loader only remembers the name it was given, which may be relative to a working folder long left. The
// kernel's list of mappings always has the absolute one.
std::filesystem::path ModuleFolder() {
  const auto here = reinterpret_cast<uintptr_t>(&ModuleFolder);
  std::ifstream mappings("/proc/self/maps");
  for (std::string line; std::getline(mappings, line);) {
    uintptr_t begin = 0;
    uintptr_t end = 0;
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &begin, &end) != 2) continue;
    const size_t file = line.find('/');
    if (begin <= here && here < end && file != std::string::npos) {
      return std::filesystem::path(line.substr(file)).parent_path();
    }
  }
  return {};
}

void KeepModuleLoaded() noexcept {
  static std::atomic<bool> kept = false;
  Dl_info module{};
  if (kept.exchange(true) || !dladdr(&kept, &module)) return;
  // This fails where the code is part of the program itself, which nobody can unload.
  dlopen(module.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

std::string SharedLibraryFileName(std::string_view name) { return "lib" + std::string(name) + ".so"; }

SharedLibrary::SharedLibrary(const std::filesystem::path& file)
    : module_(file.empty() ? nullptr : dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (module_) return;
  const char* error = file.empty() ? nullptr : dlerror();
  error_ = error ? error : "no file named";
}

void SharedLibrary::Unload::operator()(void* module) const noexcept { dlclose(module); }

void* SharedLibrary::AddressOf(const char* name) const { return dlsym(module_.get(), name); }

void* SharedLibrary::AddressOf(NumberedFunction function) const { return AddressOf(function.name); }

}  // namespace TQ_QUARVEL
