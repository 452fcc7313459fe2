/*
 * Checks the sound-generation chain without playing anything: notes and chords are parsed from
 * text, recipes and tracks go from inline JSON through Parse to Render, and clips are resampled or
 * encoded as WAV bytes. Parse returns an optional and fills an error string, which the tests print
 * when a good input is refused. Rendered clips are judged by their numbers: peak level, length in
 * seconds, the samples at both ends, and exact equality between two renders of the same input. The
 * WAV test lets SDL's own loader decode the bytes, so the encoder is held to an independent
 * reader.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MusicComposer.h"
#include "engine/audio/MusicTheory.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/audio/WavEncoder.h"

namespace Engine {
namespace {

// Takes the largest absolute sample over the interleaved data, so for a stereo clip it is the
// louder channel's peak. An empty clip gives 0.
float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.Samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void. A refused recipe is
// therefore recorded with its reason and the caller goes on with a default one. Malformed JSON
// throws from json::parse before the recipe parser sees it.
SoundRecipe Recipe(const char* json) {
    std::string error;
    auto recipe = SoundSynthesizer::Parse(nlohmann::json::parse(json), error);
    EXPECT_TRUE(recipe.has_value()) << error;
    return recipe.value_or(SoundRecipe{});
}

TEST(MusicTheory, NotesAndChords) {
    struct Note {
        const char* Name;
        std::optional<int> Midi;
    };
    // The octave belongs to the letter, and the accidental may then cross its border: B3 is 59, so
    // B#3 is 60, and Cb4 is 60 - 1 = 59. An unknown letter, a missing octave and trailing text
    // each give no number.
    for (const Note& n : {Note{"A4", 69}, Note{"C4", 60}, Note{"Bb3", 58}, Note{"F#5", 78}, Note{"B#3", 60},
                          Note{"Cb4", 59}, Note{"H4", std::nullopt}, Note{"C", std::nullopt}, Note{"C4x", std::nullopt}})
        EXPECT_EQ(MusicTheory::NoteNumber(n.Name), n.Midi) << n.Name;
    EXPECT_NEAR(MusicTheory::Frequency(69), 440.0f, 1e-3f);
    auto chord = MusicTheory::ParseChord("Bbmaj7");
    ASSERT_TRUE(chord);
    // Root and Bass are semitones above C within one octave (Bb is 10, G is 7), while Intervals
    // count semitones above the root.
    EXPECT_EQ(chord->Root, 10);
    EXPECT_EQ(chord->Intervals, (std::vector<int>{0, 4, 7, 11}));
    auto slash = MusicTheory::ParseChord("C/G");
    ASSERT_TRUE(slash);
    EXPECT_EQ(slash->Bass, std::optional<int>(7));
    EXPECT_FALSE(MusicTheory::ParseChord("Cblah"));
}

TEST(SoundSynthesizer, RenderIsDeterministicNormalisedAndClickFree) {
    const auto recipe = Recipe(R"({"Name": "t", "Peak": 0.6, "Reverb": {"Mix": 0.3}, "Tail": 0.1, "Layers": [
        {"Type": "Noise", "Color": "Pink", "Gain": 0.8, "Filter": {"Mode": "BandPass", "From": 2000, "To": 800},
         "Envelope": {"Attack": 0.01, "Decay": 0.1}},
        {"Type": "Tone", "Wave": "Bell", "Notes": ["C5", "E5"], "Spacing": 0.05, "Detune": 4,
         "Envelope": {"Attack": 0.002, "Decay": 0.2}}]})");
    const auto a = SoundSynthesizer::Render(recipe, 22050);
    const auto b = SoundSynthesizer::Render(recipe, 22050);
    // Compared exactly, so the noise layer must produce the same samples on every render.
    EXPECT_EQ(a.Samples, b.Samples);
    EXPECT_NEAR(Peak(a), 0.6f, 1e-4f);
    // The second note sets the length: it starts at 0.05 s and its envelope lasts 0.002 + 0.2 s;
    // the tail adds 0.1 s, giving 0.352 s. The noise layer is over after 0.11 s.
    EXPECT_NEAR(a.Seconds(), 0.05f + 0.202f + 0.1f, 0.01f);
    // Exact zeros at both ends, because a jump from or to silence is heard as a click.
    EXPECT_EQ(a.Samples.front(), 0.0f);
    EXPECT_EQ(a.Samples.back(), 0.0f);
}

TEST(SoundSynthesizer, BadRecipesAreRefusedWithAReason) {
    // Each text is well-formed JSON, so the refusal must come from the recipe parser.
    const char* cases[] = {
        R"({"Layers": [{"Type": "Noise"}]})",                                  // no name
        R"({"Name": "x"})",                                                    // no layers
        R"({"Name": "x", "Layers": [{"Type": "Laser"}]})",                     // unknown layer
        R"({"Name": "x", "Layers": [{"Type": "Tone"}]})",                      // tone without notes
        R"({"Name": "x", "Layers": [{"Type": "Tone", "Notes": ["Q9"]}]})",     // unknown note
        R"({"Name": "x", "Layers": [{"Type": "Noise", "Filter": {"Mode": "Comb"}}]})",
    };
    for (const char* json : cases) {
        // Fresh for each case, so that a message left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(SoundSynthesizer::Parse(nlohmann::json::parse(json), error)) << json;
        EXPECT_FALSE(error.empty()) << json;
    }
}

TEST(SoundSynthesizer, ResampleChangesLengthByTheRatio) {
    AudioClip clip;
    clip.SampleRate = 1000;
    clip.Samples.assign(1000, 0.5f);
    // The ratio acts as a speed: 1000 / 1.25 = 800 frames, and 1000 / 0.8 = 1250.
    EXPECT_EQ(SoundSynthesizer::Resample(clip, 1.25f).Frames(), 800);
    EXPECT_EQ(SoundSynthesizer::Resample(clip, 0.8f).Frames(), 1250);
}

TEST(MusicComposer, TrackLoopsSeamlesslyAtItsLength) {
    std::string error;
    const auto track = MusicComposer::Parse(nlohmann::json::parse(R"({"Name": "short", "Tempo": 160, "BeatsPerBar": 2,
        "Repeats": 1, "Progression": ["Cmaj7", "Am9"], "Reverb": {"Mix": 0.4}})"), error);
    ASSERT_TRUE(track) << error;
    const int rate = 8000;
    const auto clip = MusicComposer::Render(*track, rate);
    ASSERT_EQ(clip.Channels, 2);
    // The length may be off by one frame, since a clip holds whole frames.
    EXPECT_NEAR(clip.Seconds(), track->Seconds(), 1.0f / rate);
    EXPECT_NEAR(Peak(clip), track->Peak, 1e-4f);
    // The step from the last frame to the first is no larger than the steps inside the clip.
    float largestStep = 0;
    const int frames = clip.Frames();
    // Only the left channel (even indices) is measured, here and at the seam.
    for (int i = 1; i < frames; ++i)
        largestStep = std::max(largestStep, std::abs(clip.Samples[2 * i] - clip.Samples[2 * (i - 1)]));
    EXPECT_LE(std::abs(clip.Samples[0] - clip.Samples[2 * (frames - 1)]), largestStep);
    EXPECT_EQ(clip.Samples, MusicComposer::Render(*track, rate).Samples);
}

TEST(WavEncoder, SdlDecodesWhatWeEncode) {
    AudioClip clip;
    clip.SampleRate = 22050;
    clip.Channels = 2;
    for (int i = 0; i < 500; ++i) {
        clip.Samples.push_back(std::sin(i * 0.1f) * 0.5f);
        clip.Samples.push_back(i % 2 ? 2.0f : -2.0f); // out of range: clamped
    }
    const auto bytes = WavEncoder::Encode(clip);
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // SDL reads from the memory of bytes without copying it, so bytes must outlive this call. The
    // 1 makes SDL close the stream itself.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &data, &length),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(spec.freq, 22050);
    EXPECT_EQ(spec.channels, 2);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    // 500 frames of 2 channels with 2 bytes each, 2000 bytes. Asserted because the reads below
    // index into this buffer.
    ASSERT_EQ(length, 500u * 2 * 2);
    const auto* samples = reinterpret_cast<const Sint16*>(data);
    // Index 1 is the right sample of frame 0, index 3 that of frame 1. Full scale is 32767 on both
    // sides, so -2.0 clamps to -1.0 and becomes -32767, not -32768.
    EXPECT_EQ(samples[1], -32767);
    EXPECT_EQ(samples[3], 32767);
    EXPECT_NEAR(samples[2 * 10] / 32767.0f, std::sin(1.0f) * 0.5f, 1e-3f);
    SDL_FreeWAV(data);
}

} // namespace
} // namespace Engine
