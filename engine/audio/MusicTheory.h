#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

// Note names ("C4", "F#5", "Bb3", A4 = 440 Hz) and chord symbols ("Dmaj9", "Bm7", "Asus4", "G/B").
class MusicTheory {
public:
    // MIDI note number of a note name, none for text that is not a note.
    static std::optional<int> NoteNumber(std::string_view name);
    static float Frequency(int midiNote);
    // Semitone offsets of a chord from its root, and the root's pitch class (0 = C); none when unknown.
    struct Chord {
        int Root = 0;
        std::vector<int> Intervals;
        std::optional<int> Bass; // pitch class of a slash bass
    };
    static std::optional<Chord> ParseChord(std::string_view symbol);
};

} // namespace Engine
