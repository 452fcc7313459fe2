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

// Hands are made on the first request for a size and kind and then kept, so later runs see the
// same ones and the returned reference stays valid. The size indexes the array and must be at most
// 11.
const std::vector<std::vector<Card>>& Hands(int size, bool meldRich) {
    static std::vector<std::vector<Card>> cache[2][12];
    auto& hands = cache[meldRich][size];
    if (hands.empty()) {
        // Size and kind both enter the seed, so the sets differ: sizes 10 and 11 add 20 or 21 and
        // 22 or 23.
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
        // The mask wraps the index without a division, which works because Hands makes 4096 of
        // them, a power of two; the two numbers must change together. The deadwood vector lives
        // outside the loop so its storage can be reused.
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
        // The index has already moved on when it is tested below, so the first pass skips a card
        // for hands 2, 5, 8 and so on. As 4096 is no multiple of 3, the next pass picks others: i
        // = 4098 reads hand 1.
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

// Hands with the most overlapping candidates: three ranks in four suits; eleven cards of one suit;
// two long stretches in two suits.
const std::vector<Card>& ExtremeHand(int which) {
    // Built once, on the first call. Each of the three hands must come to eleven cards, as the
    // benchmarks' names promise.
    static const std::vector<std::vector<Card>> hands = [] {
        auto card = [](int suit, int rank) { return Card(static_cast<CardSuit>(suit), static_cast<CardType>(rank)); };
        std::vector<std::vector<Card>> result(3);
        // Four suits of ranks 5 to 7 make twelve cards; leaving out rank 7 of suit 4 brings them
        // to eleven.
        for (int s = 1; s <= 4; ++s)
            for (int r = 5; r <= 7; ++r)
                if (!(s == 4 && r == 7)) result[0].push_back(card(s, r));
        for (int r = 2; r <= 12; ++r) result[1].push_back(card(3, r));
        // Six cards, ranks 3 to 8, in one suit and five, ranks 3 to 7, in another: again eleven,
        // with five ranks shared by both suits.
        for (int r = 3; r <= 8; ++r) result[2].push_back(card(1, r));
        for (int r = 3; r <= 7; ++r) result[2].push_back(card(4, r));
        return result;
    }();
    return hands[which];
}

void BM_MinimumDeadwood11Extreme(benchmark::State& state) {
    const auto& hand = ExtremeHand(static_cast<int>(state.range(0)));
    const MeldCalculator calculator;
    for (auto _ : state) benchmark::DoNotOptimize(calculator.MinimumDeadwoodAfterDiscard(hand, std::nullopt));
}

void BM_FindOptimalMelds11Extreme(benchmark::State& state) {
    const auto& hand = ExtremeHand(static_cast<int>(state.range(0)));
    const MeldCalculator calculator;
    std::vector<Card> deadwood;
    for (auto _ : state) benchmark::DoNotOptimize(calculator.FindOptimalMelds(hand, deadwood, 3));
}

} // namespace

BENCHMARK(BM_FindOptimalMelds10)->ArgName("meldRich")->Arg(0)->Arg(1);
BENCHMARK(BM_FindOptimalMelds11)->ArgName("meldRich")->Arg(0)->Arg(1);
BENCHMARK(BM_MinimumDeadwood11)->ArgName("meldRich")->Arg(0)->Arg(1);
BENCHMARK(BM_DeadwoodValue11)->ArgName("meldRich")->Arg(0)->Arg(1);
// DenseRange includes both ends, so this runs hands 0, 1 and 2. The argument is used as an index
// unchecked, so a new hand needs a wider range here, and the range must not outgrow the list.
BENCHMARK(BM_MinimumDeadwood11Extreme)->ArgName("hand")->DenseRange(0, 2);
BENCHMARK(BM_FindOptimalMelds11Extreme)->ArgName("hand")->DenseRange(0, 2);

BENCHMARK_MAIN();
