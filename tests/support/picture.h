// Looking at what the player shows and writes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sim {

// False where the library loads the double of support/player_double.h, and tests that need real pictures skip
// themselves: where the player's dependencies are missing, and in the Windows tests of the binding.
inline constexpr bool kRealPlayer = QUARVEL_REAL_PLAYER;

struct Color {
  int red;
  int green;
  int blue;

  // Allows for what lossy coding does to a plain area.
  bool IsNear(const Color& other) const;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::string rgb;

  // The colour in the middle of a quarter of the picture; column and row are 0 or 1.
  Color Quarter(int column, int row) const;
};

// Every picture of a JPEG file or a recording, decoded by the ffmpeg program; none when it finds none. Only
// with the real player.
std::vector<Picture> DecodePictures(const std::string& path);

// Which picture of sim::Clip this is, at any size, counted from 0; nothing when it is none of them.
std::optional<int> ClipPictureNumber(const Picture& picture);

}  // namespace sim
