/*
 * Points SDL's disk driver at two files through environment variables, so that recording reads the
 * given samples and playback leaves its bytes where a test can search for them.
 */
#include "support/sound_files.h"

#include <cstdlib>

namespace sim {
namespace {

std::string BytesOf(const std::vector<int16_t>& samples) {
  const auto* bytes = reinterpret_cast<const char*>(samples.data());
  return {bytes, bytes + samples.size() * sizeof(int16_t)};
}

void SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

}  // namespace

void UseSoundDriver(const std::string& name) { SetEnvironment("SDL_AUDIODRIVER", name); }

SoundFiles::SoundFiles(const std::vector<int16_t>& microphone) {
  SaveFile(folder_.File("microphone"), BytesOf(microphone));
  // Made empty now, because LoadFile throws for a missing file and WasPlayed may look before
  // anything is played.
  SaveFile(folder_.File("loudspeaker"), "");
  UseSoundDriver("disk");
  SetEnvironment("SDL_DISKAUDIOFILEIN", folder_.File("microphone"));
  SetEnvironment("SDL_DISKAUDIOFILE", folder_.File("loudspeaker"));
}

bool SoundFiles::WasPlayed(const std::vector<int16_t>& samples) const {
  // Sound before or after the samples does not matter; an empty list is found at once.
  return LoadFile(folder_.File("loudspeaker")).find(BytesOf(samples)) != std::string::npos;
}

}  // namespace sim
