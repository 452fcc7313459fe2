// Costs of the generated media: painting card faces and backs at typical pixel sizes, and
// generating the sound bank and a music track (the start-up budget for sounds is ~300 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/MusicComposer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/TrackFrames.h"
#include "engine/audio/SoundSynthesizer.h"
#include "preferences/CardFacePainter.h"
#include "preferences/skins/CardBackPainter.h"

namespace {
using namespace CorvaneLab;

// Taken from the path the compiler was given for this source: up from bench to its parent, then
// into assets. The binary therefore reads the assets of the tree it was built from, not a folder
// beside itself.
const std::filesystem::path Assets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";

// The height follows from the width in whole numbers, w * 7 / 5, multiplied before dividing: 150
// gives 210 and 300 gives 420, while 64 gives 448 / 5 = 89, with the fraction dropped.
void BM_PaintNumberCard(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(CardFacePainter::Paint({CardSuit::Hearts, CardType::Nine}, w, w * 7 / 5));
}
BENCHMARK(BM_PaintNumberCard)->Arg(64)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

// Uses the same widths as the number card, so the two can be compared size by size.
void BM_PaintCourtCard(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(CardFacePainter::Paint({CardSuit::Spades, CardType::King}, w, w * 7 / 5));
}
BENCHMARK(BM_PaintCourtCard)->Arg(64)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_PaintBack(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(CardBackPainter::Paint(w, w * 7 / 5));
}
BENCHMARK(BM_PaintBack)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

// One iteration paints 4 suits times 13 ranks, so the reported time is for 52 faces at 150x210,
// not for one. The cast relies on CardType numbering its ranks from 1 to 13.
void BM_PaintWholeDeck(benchmark::State& state) {
    for (auto _ : state)
        for (CardSuit suit : {CardSuit::Diamonds, CardSuit::Clubs, CardSuit::Hearts, CardSuit::Spades})
            for (int rank = 1; rank <= 13; ++rank)
                benchmark::DoNotOptimize(CardFacePainter::Paint({suit, static_cast<CardType>(rank)}, 150, 210));
}
BENCHMARK(BM_PaintWholeDeck)->Unit(benchmark::kMillisecond);

// A file that can't be opened reads as empty input, on which the parser throws, so a missing bank
// stops the run instead of giving an empty one.
nlohmann::json Bank(const char* file) {
    std::ifstream in(Assets / "audio" / file);
    return nlohmann::json::parse(in);
}

void BM_GenerateSoundBank(benchmark::State& state) {
    std::vector<Engine::SoundRecipe> recipes;
    // The parsed document needs a name of its own: the loop below walks a reference into it, and a
    // temporary could be gone before the first entry is read.
    const auto bank = Bank("sounds.json");
    for (const auto& entry : bank["Sounds"]) {
        std::string error;
        // An entry that fails to parse is left out and its error text dropped; the "sounds"
        // counter shows how many recipes were really rendered.
        if (auto recipe = Engine::SoundSynthesizer::Parse(entry, error)) recipes.push_back(*recipe);
    }
    for (auto _ : state)
        for (const auto& recipe : recipes) benchmark::DoNotOptimize(Engine::SoundSynthesizer::Render(recipe, 44100));
    state.counters["sounds"] = static_cast<double>(recipes.size());
}
BENCHMARK(BM_GenerateSoundBank)->Unit(benchmark::kMillisecond);

void BM_GenerateMusicTrack(benchmark::State& state) {
    std::string error;
    // Reading and parsing stay outside the timed loop, so the time is that of Render alone.
    const auto track = Engine::MusicComposer::Parse(Bank("music.json")["Tracks"][0], error);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::MusicComposer::Render(*track, 44100));
    state.counters["seconds"] = track->Seconds();
}
// The count is fixed at three because one iteration renders a whole track; otherwise the library
// would choose the number of repeats itself.
BENCHMARK(BM_GenerateMusicTrack)->Unit(benchmark::kMillisecond)->Iterations(3);

// One block of the music as the mixer asks for it (1024 frames, 23 ms at 44.1 kHz), from a track held in
// memory (0) or streamed from its FLAC cache file (1): the steady cost of music while it plays.
void BM_MusicBlock(benchmark::State& state) {
    const bool streamed = state.range(0) != 0;
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->SampleRate = 44100;
    clip->Channels = 2;
    // Two channels of 20 seconds: 1,764,000 interleaved floats, or about 861 blocks of 1024
    // frames.
    clip->Samples.resize(2 * 44100 * 20);
    // A repeatable falling ramp between -0.3 and just under 0.3. Sample 0 is -0.3; sample 1 has
    // 7919 % 2000 = 1919, which gives 0.5757 - 0.3 = 0.2757, and later ones step down by 0.0243
    // until they wrap.
    for (std::size_t i = 0; i < clip->Samples.size(); ++i) clip->Samples[i] = 0.3f * static_cast<float>(((i * 7919) % 2000)) / 1000.0f - 0.3f;
    Engine::MusicPlayer player(44100);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "gin-rummy-bench-music.flac";
    if (streamed) {
        if (!Engine::SoundFileFrames::WriteFlac(*clip, file.string())) {
            state.SkipWithError("the FLAC file could not be written");
            return;
        }
        player.AddTrack("t", std::shared_ptr<Engine::TrackFrames>(Engine::SoundFileFrames::Open(file.string(), 44100)));
    } else {
        player.AddTrack("t", std::shared_ptr<const Engine::AudioClip>(clip));
    }
    // The playlist refers to the track by the name "t" it was added under, and Play to the
    // playlist by "p", so the three names must agree.
    player.AddPlaylist({"p", {"t"}});
    player.Play("p");
    std::vector<float> block(2 * 1024);
    for (auto _ : state) {
        player.Render(block.data(), 1024);
        benchmark::DoNotOptimize(block.data());
    }
    // Must wait until the loop is over, since the streamed track is read from this file. In the
    // memory case there may be nothing to remove, which is not an error.
    std::filesystem::remove(file);
    state.SetLabel(streamed ? "streamed from FLAC" : "held in memory");
}
BENCHMARK(BM_MusicBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
