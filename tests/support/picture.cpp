/*
 * Turns a JPEG or recording into raw RGB pictures and recognises test pictures by their colours.
 * DecodePictures has ffmpeg write the pictures as one run of PPM images into a temporary folder,
 * then parses that file into Picture values. ClipPictureNumber samples the middle of each quarter
 * through Picture::Quarter: three must be red, green and blue, and the grey level of the fourth
 * gives the number.
 */
#include "support/picture.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "support/temp_folder.h"

namespace sim {

bool Color::IsNear(const Color& other) const {
  constexpr int kTolerance = 10;
  return std::abs(red - other.red) <= kTolerance && std::abs(green - other.green) <= kTolerance &&
         std::abs(blue - other.blue) <= kTolerance;
}

Color Picture::Quarter(int column, int row) const {
  // Column 0 has its middle at 1/4 of the width and column 1 at 3/4: a width of 352 gives 88 or
  // 264. Multiplying before dividing keeps the fraction.
  const int x = width * (1 + 2 * column) / 4;
  const int y = height * (1 + 2 * row) / 4;
  const auto channel = [&](int index) {
    // Without the cast to uint8_t, a byte of 0xFF would become -1 where char is signed. at()
    // throws when rgb holds fewer bytes than the size promises, as in an empty picture.
    return int{static_cast<uint8_t>(rgb.at(static_cast<size_t>((y * width + x) * 3 + index)))};
  };
  return {channel(0), channel(1), channel(2)};
}

namespace {

#ifdef _WIN32
// Wine starts the host's program itself, which knows the files by their host names.
bool DecodeToFile(const std::string& input, const std::string& output) {
  using Spawn = LONG(__cdecl*)(char* const* arguments, int wait);
  using HostName = char*(__cdecl*)(const WCHAR* name);
  const auto spawn = reinterpret_cast<Spawn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
  const auto hostName = reinterpret_cast<HostName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (spawn == nullptr || hostName == nullptr) return false;
  const auto onHost = [&](const std::string& name) {
    char* converted = hostName(std::filesystem::absolute(name).wstring().c_str());
    std::string result = converted != nullptr ? converted : "";
    // The name has been copied into result by now, so its buffer can go back to the process heap.
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
  };
  std::vector<std::string> arguments = {QUARVEL_FFMPEG, "-nostdin",  "-v",          "quiet", "-i",
                                        onHost(input),  "-fps_mode", "passthrough", "-f",    "image2pipe",
                                        "-c:v",         "ppm",       onHost(output)};
  // The pointers are taken once the strings are complete, since adding another could move them.
  // The array must end in a null pointer.
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return spawn(pointers.data(), 1) == 0;
}
#else
bool DecodeToFile(const std::string& input, const std::string& output) {
  const std::string command = "\"" QUARVEL_FFMPEG "\" -nostdin -v quiet -i \"" + input +
                              "\" -fps_mode passthrough -f image2pipe -c:v ppm \"" + output + "\"";
  return std::system(command.c_str()) == 0;
}
#endif

}  // namespace

std::vector<Picture> DecodePictures(const std::string& path) {
  const TempFolder folder;
  const std::string output = folder.File("pictures.ppm");
  if (!DecodeToFile(path, output) || !std::filesystem::exists(output)) return {};

  std::vector<Picture> pictures;
  std::istringstream input(LoadFile(output));
  std::string magic;
  int depth = 0;
  // The header fields are text parted by whitespace, and depth is read just to get past it. The
  // loop ends when no further header follows.
  for (Picture picture; input >> magic >> picture.width >> picture.height >> depth;) {
    picture.rgb.resize(static_cast<size_t>(picture.width * picture.height * 3));
    // Exactly one whitespace byte parts header and pixels. Skipping more would swallow pixel bytes
    // that look like spaces.
    input.ignore(1).read(picture.rgb.data(), static_cast<std::streamsize>(picture.rgb.size()));
    pictures.push_back(picture);
  }
  return pictures;
}

std::optional<int> ClipPictureNumber(const Picture& picture) {
  constexpr int kGreyPerPicture = 5;
  const Color grey = picture.Quarter(1, 1);
  // The fourth quarter is compared with its own green value, so any brightness passes as long as
  // it is grey.
  if (!picture.Quarter(0, 0).IsNear({255, 0, 0}) || !picture.Quarter(1, 0).IsNear({0, 255, 0}) ||
      !picture.Quarter(0, 1).IsNear({0, 0, 255}) || !grey.IsNear({grey.green, grey.green, grey.green})) {
    return std::nullopt;
  }
  // Half a step is added to round to the nearest number: greys from 33 to 37 all give 7.
  return (grey.green + kGreyPerPicture / 2) / kGreyPerPicture;
}

}  // namespace sim
