// The legal-move list of a side holding eleven cards: GetAvailableActions runs the least-deadwood
// search for knock and gin and checks every card for discarding. Fixed-seed hands, ordinary deals and
// meld-rich ones (few neighbouring ranks, where runs and sets overlap).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "rules/GameSettings.h"
#include "rules/MeldCalculator.h"

using namespace CorvaneLab;

namespace {

std::vector<Card> Deck() {
    std::vector<Card> deck;
    for (CardSuit suit : GameManager::CardSuits)
        for (CardType type : GameManager::CardTypes) deck.emplace_back(suit, type);
    return deck;
}

std::vector<Card> DrawHand(std::mt19937_64& rng, bool meldRich) {
    std::vector<Card> pool = Deck();
    std::shuffle(pool.begin(), pool.end(), rng);
    if (meldRich) {
        // Five neighbouring ranks in all suits: 20 cards for an 11-card hand.
        const int low = static_cast<int>(rng() % 9) + 1;
        std::vector<Card> near;
        for (const Card& card : pool)
            if (static_cast<int>(card.CardType) >= low && static_cast<int>(card.CardType) < low + 5) near.push_back(card);
        pool = near;
    }
    pool.resize(11);
    return pool;
}

// One table per hand, each with its record split into melds, the eleventh card just drawn.
struct Tables {
    MeldCalculator Calculator;
    GameSettings Settings;
    std::vector<std::unique_ptr<GameContext>> Contexts;
    std::vector<std::unique_ptr<GameComputer>> Computers;

    Tables(bool meldRich, int count, bool knocking = false) {
        std::mt19937_64 rng(meldRich ? 20260 : 20261);
        for (int i = 0; i < count; ++i) {
            auto context = std::make_unique<GameContext>();
            context->LocalGameProgress = std::make_unique<GameSave>();
            GameSave& save = *context->LocalGameProgress;
            save.Hands = {Hand(), Hand()};
            save.FirstCardTaken = true;
            save.Knocking = knocking;
            save.StockPile = {Card(CardSuit::Spades, CardType::King)};
            save.DiscardPile = {Card(CardSuit::Hearts, CardType::King)};
            const std::vector<Card> cards = DrawHand(rng, meldRich);
            for (std::size_t c = 0; c < cards.size(); ++c)
                save.Hands[0].Push(cards[c], c + 1 == cards.size() && i % 2 == 0 ? CardLocations::Discard
                                                                                : CardLocations::Stock);
            GameManager manager(Calculator, nullptr, *context, Settings);
            manager.ProcessHands();
            Computers.push_back(std::make_unique<GameComputer>(*context, Settings, Calculator));
            Contexts.push_back(std::move(context));
        }
    }
};

void BM_AvailableActions(benchmark::State& state) {
    const bool meldRich = state.range(0) != 0;
    Tables tables(meldRich, 512);
    std::size_t i = 0;
    std::size_t actions = 0;
    for (auto _ : state) {
        const std::vector<GameAction> list = tables.Computers[i]->GetAvailableActions();
        actions += list.size();
        benchmark::DoNotOptimize(list.data());
        i = (i + 1) % tables.Computers.size();
    }
    state.counters["actions"] = benchmark::Counter(static_cast<double>(actions) / static_cast<double>(state.iterations()));
    state.SetLabel(meldRich ? "meld-rich" : "ordinary");
}

// After a knock every card is checked with one more split of the other ten.
void BM_DiscardableWhileKnocking(benchmark::State& state) {
    const bool meldRich = state.range(0) != 0;
    Tables tables(meldRich, 512, true);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::vector<Card> cards = tables.Computers[i]->GetCardsThatCanBeDiscarded();
        benchmark::DoNotOptimize(cards.data());
        i = (i + 1) % tables.Computers.size();
    }
    state.SetLabel(meldRich ? "meld-rich" : "ordinary");
}

} // namespace

BENCHMARK(BM_AvailableActions)->Arg(0)->Arg(1);
BENCHMARK(BM_DiscardableWhileKnocking)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
