#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A generated piece of table music: a chord progression played by a soft pad, an arpeggio, a bass and
// an occasional bell, looping seamlessly. Loaded from the music asset.
struct MusicTrack {
    struct PadPart {
        float Gain = 0.14f;
        int Octave = 3;       // the voicing centres on G of this octave
        float Attack = 1.2f;  // seconds
        float Release = 1.6f; // overlaps the next chord
        float Detune = 6.0f;  // cents between the two voices of each tone
    };
    struct ArpeggioPart {
        float Gain = 0.10f;
        int Octave = 4;
        // Indexes into the chord's tones (counting upwards through octaves); one pattern per chord,
        // cycling through the list.
        std::vector<std::vector<int>> Patterns{{0, 1, 2, 3, 2, 1, 2, 3}};
        float StepsPerBeat = 2.0f;
        float Decay = 0.9f;   // time constant of a note's fall, seconds
        float Humanize = 0.1f; // +- velocity fraction
        float Pan = 0.25f;
    };
    struct BassPart {
        float Gain = 0.16f;
        int Octave = 2;
        std::vector<float> Beats{0.0f}; // beats of a chord on which the bass note sounds
        float Decay = 1.8f;
    };
    struct BellPart {
        float Gain = 0.05f;
        int Octave = 5;
        float Chance = 0.35f; // per chord
    };

    struct MelodyPart {
        float Gain = 0.0f;    // 0: no melody
        int Octave = 5;
        std::vector<float> Rhythm{0.0f, 1.5f, 2.5f}; // beats of a chord on which a note may sound
        float Rest = 0.25f;   // chance that a note is left out
        float Decay = 1.3f;
    };

    std::string Name;
    float Tempo = 72.0f; // beats a minute
    int BeatsPerBar = 4;
    int BarsPerChord = 1;
    int Repeats = 2; // times the progression plays in one loop
    std::vector<std::string> Progression;
    std::uint32_t Seed = 1;
    PadPart Pad;
    ArpeggioPart Arpeggio;
    BassPart Bass;
    BellPart Bell;
    MelodyPart Melody;
    float ReverbMix = 0.35f;
    float ReverbSize = 0.85f;
    float ReverbDamping = 0.45f;
    float Peak = 0.5f;

    float Seconds() const {
        return static_cast<float>(Progression.size() * BarsPerChord * BeatsPerBar * Repeats) * 60.0f / Tempo;
    }
};

} // namespace Engine
