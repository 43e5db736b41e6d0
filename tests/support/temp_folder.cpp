/*
 * Gives each TempFolder object a new directory under the system's temporary one, and reads and
 * writes whole files with stream errors turned into exceptions.
 */
#include "support/temp_folder.h"

#include <fstream>
#include <random>

namespace sim {

TempFolder::TempFolder() {
  std::random_device random;
  do {
    // create_directory returns false when the directory exists already, so a name in use leads to
    // another try; other failures throw.
    path_ = std::filesystem::temp_directory_path() / ("quarvel-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(path_));
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string LoadFile(const std::filesystem::path& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  std::ifstream file(path, std::ios::binary);
  file.exceptions(std::ios::failbit | std::ios::badbit);
  file.read(bytes.data(), std::ssize(bytes));
  return bytes;
}

void SaveFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary);
  file.exceptions(std::ios::failbit | std::ios::badbit);
  // Flushed here, since a failure while the destructor closes the file would go unnoticed.
  file.write(bytes.data(), std::ssize(bytes)).flush();
}

}  // namespace sim
