#pragma once
#include <vector>

namespace Engine {

// PCM sound in memory: float samples in [-1, 1], interleaved when there are two channels.
struct AudioClip {
    int SampleRate = 44100;
    int Channels = 1;
    std::vector<float> Samples;

    int Frames() const { return Channels > 0 ? static_cast<int>(Samples.size()) / Channels : 0; }
    float Seconds() const { return SampleRate > 0 ? static_cast<float>(Frames()) / SampleRate : 0.0f; }
    bool Empty() const { return Samples.empty(); }
};

} // namespace Engine
