#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace Engine {

// Turns sound recipes into PCM. Rendering is deterministic: a recipe always gives the same samples.
class SoundSynthesizer {
public:
    // Reads a recipe from its asset form; none with a reason in `error` when it is unusable.
    static std::optional<SoundRecipe> Parse(const nlohmann::json& item, std::string& error);
    static AudioClip Render(const SoundRecipe& recipe, int sampleRate);
    // The same clip played faster (ratio > 1) or slower: the pitch variants of a sound item.
    static AudioClip Resample(const AudioClip& clip, float ratio);
};

} // namespace Engine
