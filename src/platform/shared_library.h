// Shared libraries loaded at run time, and the folder in which to look for them. Any thread may call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace TQ_QUARVEL {

// The absolute folder of the library or program that holds this code; empty when the system does not tell.
std::filesystem::path ModuleFolder();

// Keeps the library that holds this code in memory until the process ends, whatever its host unloads. Called
// before any thread can run that code by itself: an unload could not wait for such a thread, which may need
// the loader's lock to end, and would leak every Immortal. Only the first call does any work.
void KeepModuleLoaded() noexcept;

// The path in UTF-8, whatever characters it has: for a trace line.
std::string PathText(const std::filesystem::path& path);

// "Name.dll" on Windows, "libName.so" elsewhere.
std::string SharedLibraryFileName(std::string_view name);

// A function that a library exports by number alone on Windows, and by name elsewhere, where shared libraries
// have no numbers.
struct NumberedFunction {
  const char* name;
  uint16_t ordinal;
};

// Keeps one library loaded. The functions found in it are valid as long as this object lives.
class SharedLibrary {
 public:
  SharedLibrary() = default;
  // Tests false when the file cannot be loaded; Error then says why.
  explicit SharedLibrary(const std::filesystem::path& file);

  explicit operator bool() const { return module_ != nullptr; }
  // The file and the system's reason why it did not load; empty when it did.
  const std::string& Error() const { return error_; }

  // Null when the library is not loaded or has no such function.
  template <typename Function>
  Function* Find(const char* name) const {
    return module_ ? reinterpret_cast<Function*>(AddressOf(name)) : nullptr;
  }
  template <typename Function>
  Function* Find(NumberedFunction function) const {
    return module_ ? reinterpret_cast<Function*>(AddressOf(function)) : nullptr;
  }

 private:
  struct Unload {
    void operator()(void* module) const noexcept;
  };

  void* AddressOf(const char* name) const;
  void* AddressOf(NumberedFunction function) const;

  std::unique_ptr<void, Unload> module_;
  std::string error_;
};

}  // namespace TQ_QUARVEL
