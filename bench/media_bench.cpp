// Costs of the generated media: painting card faces and backs at typical pixel sizes, and
// generating the sound bank and a music track (the start-up budget for sounds is ~300 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/MusicComposer.h"
#include "engine/audio/SoundSynthesizer.h"
#include "preferences/CardFacePainter.h"
#include "preferences/skins/CardBackPainter.h"

namespace {
using namespace CorvaneLab;

const std::filesystem::path Assets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";

void BM_PaintNumberCard(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(CardFacePainter::Paint({CardSuit::Hearts, CardType::Nine}, w, w * 7 / 5));
}
BENCHMARK(BM_PaintNumberCard)->Arg(64)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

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

void BM_PaintWholeDeck(benchmark::State& state) {
    for (auto _ : state)
        for (CardSuit suit : {CardSuit::Diamonds, CardSuit::Clubs, CardSuit::Hearts, CardSuit::Spades})
            for (int rank = 1; rank <= 13; ++rank)
                benchmark::DoNotOptimize(CardFacePainter::Paint({suit, static_cast<CardType>(rank)}, 150, 210));
}
BENCHMARK(BM_PaintWholeDeck)->Unit(benchmark::kMillisecond);

nlohmann::json Bank(const char* file) {
    std::ifstream in(Assets / "audio" / file);
    return nlohmann::json::parse(in);
}

void BM_GenerateSoundBank(benchmark::State& state) {
    std::vector<Engine::SoundRecipe> recipes;
    const auto bank = Bank("sounds.json");
    for (const auto& entry : bank["Sounds"]) {
        std::string error;
        if (auto recipe = Engine::SoundSynthesizer::Parse(entry, error)) recipes.push_back(*recipe);
    }
    for (auto _ : state)
        for (const auto& recipe : recipes) benchmark::DoNotOptimize(Engine::SoundSynthesizer::Render(recipe, 44100));
    state.counters["sounds"] = static_cast<double>(recipes.size());
}
BENCHMARK(BM_GenerateSoundBank)->Unit(benchmark::kMillisecond);

void BM_GenerateMusicTrack(benchmark::State& state) {
    std::string error;
    const auto track = Engine::MusicComposer::Parse(Bank("music.json")["Tracks"][0], error);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::MusicComposer::Render(*track, 44100));
    state.counters["seconds"] = track->Seconds();
}
BENCHMARK(BM_GenerateMusicTrack)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
