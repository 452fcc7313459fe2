/*
 * Turns note names and chord symbols into numbers. NoteNumber and ParseChord both read the leading
 * letter and accidental through PitchClass, then interpret the remaining text themselves. Text
 * that doesn't fit yields an empty optional.
 */
#include "engine/audio/MusicTheory.h"

#include <cmath>
#include <utility>

namespace Engine {

namespace {
// Reads a capital letter and an optional # or b, and reports in used how many characters that
// took, so callers can go on behind it. used is set only on success.
std::optional<int> PitchClass(std::string_view text, size_t& used) {
    static constexpr int Letters[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int pc = Letters[text[0] - 'A'];
    used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        pc += text[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Adding 12 keeps the remainder from going negative: Cb is 0 - 1 = -1 and becomes 11, while B#
    // is 12 and becomes 0.
    return (pc + 12) % 12;
}
} // namespace

std::optional<int> MusicTheory::NoteNumber(std::string_view name) {
    size_t used = 0;
    auto pc = PitchClass(name, used);
    if (!pc) return std::nullopt;
    std::string_view rest = name.substr(used);
    if (rest.empty()) return std::nullopt;
    bool negative = false;
    if (rest[0] == '-') {
        negative = true;
        rest.remove_prefix(1);
    }
    if (rest.empty()) return std::nullopt;
    int octave = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
        octave = octave * 10 + (c - '0');
    }
    if (negative) octave = -octave;
    // The letter alone decides the octave, so B#3 is C4 and Cb4 is B3.
    int semitone = *pc;
    if (name[0] == 'B' && used == 2 && name[1] == '#') semitone += 12;
    if (name[0] == 'C' && used == 2 && name[1] == 'b') semitone -= 12;
    // Octave -1 starts at note 0, hence the + 1: A4 is 5 * 12 + 9 = 69, and Cb4 is 60 - 1 = 59.
    return (octave + 1) * 12 + semitone;
}

float MusicTheory::Frequency(int midiNote) {
    // Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, (static_cast<float>(midiNote) - 69.0f) / 12.0f);
}

std::optional<MusicTheory::Chord> MusicTheory::ParseChord(std::string_view symbol) {
    size_t used = 0;
    auto root = PitchClass(symbol, used);
    if (!root) return std::nullopt;
    Chord chord;
    chord.Root = *root;
    std::string_view quality = symbol.substr(used);
    if (auto slash = quality.find('/'); slash != std::string_view::npos) {
        size_t bassUsed = 0;
        auto bass = PitchClass(quality.substr(slash + 1), bassUsed);
        // The bass must use up the whole rest, so "Bm7/A" passes but "C6/9" is rejected; that
        // chord is spelled "C69".
        if (!bass || slash + 1 + bassUsed != quality.size()) return std::nullopt;
        chord.Bass = *bass;
        quality = quality.substr(0, slash);
    }
    // Plain constants: the music worker may still read the table while the program exits.
    struct Quality {
        std::string_view Name;
        // Number of valid entries in Intervals. The unused ones are zero and would be copied as
        // extra roots if this were too high.
        int Count;
        int Intervals[5];
    };
    static constexpr Quality Qualities[] = {
        {"", 3, {0, 4, 7}},           {"m", 3, {0, 3, 7}},           {"maj7", 4, {0, 4, 7, 11}},
        {"m7", 4, {0, 3, 7, 10}},     {"7", 4, {0, 4, 7, 10}},       {"sus2", 3, {0, 2, 7}},
        {"sus4", 3, {0, 5, 7}},       {"7sus4", 4, {0, 5, 7, 10}},   {"add9", 4, {0, 4, 7, 14}},
        {"madd9", 4, {0, 3, 7, 14}},  {"maj9", 5, {0, 4, 7, 11, 14}}, {"m9", 5, {0, 3, 7, 10, 14}},
        {"6", 4, {0, 4, 7, 9}},       {"m6", 4, {0, 3, 7, 9}},       {"69", 4, {0, 4, 9, 14}},
        {"9", 5, {0, 4, 7, 10, 14}},  {"dim", 3, {0, 3, 6}},         {"m7b5", 4, {0, 3, 6, 10}},
    };
    for (const Quality& q : Qualities) {
        // The whole quality has to match, so "m" can't catch "m7" and the table's order doesn't
        // matter.
        if (q.Name == quality) {
            chord.Intervals.assign(q.Intervals, q.Intervals + q.Count);
            return chord;
        }
    }
    return std::nullopt;
}

} // namespace Engine
