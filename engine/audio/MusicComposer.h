#pragma once
#include <memory>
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

    // The same render a piece at a time: one chord, or a stretch of the room's passes, per Step. A
    // device with one thread (the page) makes a track between frames this way instead of stalling
    // them for the whole track. Take() after the last Step gives exactly what Render gives.
    class Job {
    public:
        Job(const MusicTrack& track, int sampleRate);
        ~Job();
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;
        // Does the next piece; false once the clip is made.
        bool Step();
        AudioClip Take();

    private:
        struct State;
        std::unique_ptr<State> _state;
    };
};

} // namespace Engine
