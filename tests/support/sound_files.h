// Files in place of the loudspeaker and the microphone, for the real player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace sim {

// One of SDL's drivers: "dummy" hears silence, and with an unknown name there is no sound device.
void UseSoundDriver(const std::string& name);

// Make it before the player first uses sound, and while no other thread reads the environment.
class SoundFiles {
 public:
  // The microphone hears these samples, and silence after them.
  explicit SoundFiles(const std::vector<int16_t>& microphone = {});

  // Whether the loudspeaker has played these samples in a row. They show up with a delay: wait for them.
  bool WasPlayed(const std::vector<int16_t>& samples) const;

 private:
  TempFolder folder_;
};

}  // namespace sim
