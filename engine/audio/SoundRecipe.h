#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Envelope.h"
#include "engine/audio/StateVariableFilter.h"

namespace Engine {

// How to synthesise one short sound: layers of filtered noise and tones, mixed, given some room and
// normalised to a peak. Loaded from the sound bank asset.
struct SoundRecipe {
    struct Filter {
        StateVariableFilter::Mode Mode = StateVariableFilter::Mode::LowPass;
        float From = 2000.0f; // cutoff at the layer's start, Hz
        float To = 2000.0f;   // cutoff at the end of its envelope (exponential sweep)
        float Q = 0.707f;
    };
    struct Layer {
        enum class Kind { Noise, Tone };
        enum class NoiseColor { White, Pink, Brown };
        enum class Waveform { Sine, Triangle, Keys, Bell, Pluck };

        Kind Type = Kind::Noise;
        float Start = 0.0f; // seconds
        float Gain = 0.5f;
        Envelope Shape;
        std::optional<Filter> Filtering;
        // Noise
        NoiseColor Color = NoiseColor::White;
        // Tone: one note after another, Spacing seconds apart, each with the layer's envelope.
        Waveform Wave = Waveform::Sine;
        std::vector<float> Frequencies;
        float Spacing = 0.0f;
        float Glide = 1.0f;  // frequency ratio reached at the end of a note's envelope
        float Detune = 0.0f; // cents; a second voice at +Detune widens the tone
        float NoteGainStep = 1.0f; // each next note's gain relative to the previous one
    };

    std::string Name;
    float Volume = 1.0f;
    float VolumeVariation = 0.0f; // +- fraction of the volume, picked per play
    float PitchVariation = 0.0f;  // +- fraction of the pitch, picked per play
    float Peak = 0.7f;
    float ReverbMix = 0.0f;
    float ReverbSize = 0.5f;
    float ReverbDamping = 0.5f;
    float Tail = 0.0f; // extra seconds after the last layer ends (room decay)
    std::uint32_t Seed = 1;
    std::vector<Layer> Layers;
};

} // namespace Engine
