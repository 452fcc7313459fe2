#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

// 16-bit PCM RIFF/WAVE in memory: the form SDL_mixer loads our generated sounds from.
class WavEncoder {
public:
    static std::vector<std::uint8_t> Encode(const AudioClip& clip);
    // Writes the clip to a file (debug listening); false when the file cannot be written.
    static bool WriteFile(const AudioClip& clip, const std::string& path);
};

} // namespace Engine
