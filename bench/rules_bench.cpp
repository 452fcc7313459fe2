// Meld search benchmarks on fixed-seed random hands. Arg 0: ordinary deals; arg 1: meld-rich hands
// (few neighbouring ranks or suits, so runs and sets overlap).
// The legal-actions benchmark lives in its own file, rules_actions_bench.cpp.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "rules/MeldCalculator.h"
#include "tests/rules/meld_hands.h"

using namespace CorvaneLab;

namespace {

const std::vector<std::vector<Card>>& Hands(int size, bool meldRich) {
    static std::vector<std::vector<Card>> cache[2][12];
    auto& hands = cache[meldRich][size];
    if (hands.empty()) {
        std::mt19937_64 rng(0xC0FFEEull + size * 2 + meldRich);
        for (int i = 0; i < 4096; ++i)
            hands.push_back(meldRich ? TestHands::MeldRich(rng, size) : TestHands::Ordinary(rng, size));
    }
    return hands;
}

void FindOptimalMelds(benchmark::State& state, int size) {
    const auto& hands = Hands(size, state.range(0) != 0);
    const MeldCalculator calculator;
    std::vector<Card> deadwood;
    std::size_t i = 0;
    for (auto _ : state) {
        auto melds = calculator.FindOptimalMelds(hands[i++ & 4095], deadwood, 3);
        benchmark::DoNotOptimize(melds);
        benchmark::DoNotOptimize(deadwood);
    }
}

void BM_FindOptimalMelds10(benchmark::State& state) { FindOptimalMelds(state, 10); }
void BM_FindOptimalMelds11(benchmark::State& state) { FindOptimalMelds(state, 11); }

void BM_MinimumDeadwood11(benchmark::State& state) {
    const auto& hands = Hands(11, state.range(0) != 0);
    const MeldCalculator calculator;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& hand = hands[i++ & 4095];
        // Every third hand has just taken its last card from the discard pile.
        const std::optional<Card> skip = i % 3 == 0 ? std::optional<Card>(hand.back()) : std::nullopt;
        auto result = calculator.MinimumDeadwoodAfterDiscard(hand, skip);
        benchmark::DoNotOptimize(result);
    }
}

void BM_DeadwoodValue11(benchmark::State& state) {
    const auto& hands = Hands(11, state.range(0) != 0);
    const MeldCalculator calculator;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(calculator.GetDeadwoodValue(hands[i++ & 4095]));
}

} // namespace

BENCHMARK(BM_FindOptimalMelds10)->ArgName("meldRich")->Arg(0)->Arg(1);
BENCHMARK(BM_FindOptimalMelds11)->ArgName("meldRich")->Arg(0)->Arg(1);
BENCHMARK(BM_MinimumDeadwood11)->ArgName("meldRich")->Arg(0)->Arg(1);
BENCHMARK(BM_DeadwoodValue11)->ArgName("meldRich")->Arg(0)->Arg(1);

BENCHMARK_MAIN();
