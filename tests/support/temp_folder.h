// A folder of one test's own, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sim {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of `name` in the folder, as the C interface takes it.
  std::string File(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Whole files, byte for byte. Both throw when they cannot.
std::string LoadFile(const std::filesystem::path& path);
void SaveFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace sim
