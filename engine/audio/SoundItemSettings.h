#pragma once

namespace Engine {

// How a named sound item plays: its volume and how much each play may differ from the last.
struct SoundItemSettings {
    float Volume = 1.0f;
    float VolumeVariation = 0.0f; // +- fraction of Volume
    float PitchVariation = 0.0f;  // +- fraction of the pitch; realised as pre-rendered variants
    int PitchVariants = 3;
};

} // namespace Engine
