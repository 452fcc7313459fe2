#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicTrack.h"

namespace Engine {

// Renders music tracks to stereo PCM. Notes and reverb that run past the end wrap round to the
// start, so the clip loops without a seam. Deterministic for a track.
class MusicComposer {
public:
    static std::optional<MusicTrack> Parse(const nlohmann::json& item, std::string& error);
    static AudioClip Render(const MusicTrack& track, int sampleRate);
};

} // namespace Engine
