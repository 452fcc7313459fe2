// The computer player's decisions at the top level, on full hands of dealt rounds.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIControllerData.h"
#include "ai/AIDecisionMaker.h"
#include "ai/AILevelSelector.h"
#include "ai/AISelfPlay.h"
#include "engine/platform/Random.h"
#include "rules/GameComputer.h"
#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "rules/GameSettings.h"
#include "rules/MeldCalculator.h"

using namespace CorvaneLab;

namespace {

std::filesystem::path LevelsAsset() {
    if (const char* folder = std::getenv("GIN_ASSETS")) return std::filesystem::path(folder) / AIControllerData::AssetName;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / AIControllerData::AssetName;
}

// One dealt position in mid-round: the side on turn holds ten cards (take decision) or eleven after
// a draw from the stock (discard decision, with no knock available so the level's valuation runs, or
// with a knock available, which the searching level weighs against waiting).
struct Position {
    GameContext Context;
    std::unique_ptr<GameManager> Manager;
    std::unique_ptr<GameComputer> Computer;
    std::unique_ptr<AIDecisionMaker> Decisions;
};

class Positions {
public:
    enum class Kind { Take, Discard, KnockOrDiscard };

    Positions(Kind kind, int count) {
        const bool discardDecision = kind != Kind::Take;
        Engine::Random::UseThreadLocal(2024);
        while (static_cast<int>(_positions.size()) < count) {
            auto p = std::make_unique<Position>();
            p->Manager = std::make_unique<GameManager>(_calculator, nullptr, p->Context, _settings);
            p->Computer = std::make_unique<GameComputer>(p->Context, _settings, _calculator);
            p->Decisions = std::make_unique<AIDecisionMaker>(p->Context, *p->Computer, _calculator);
            p->Context.LocalGameProgress = p->Manager->CreateNewGameSave(false);
            p->Manager->StartRandomRound();
            GameSave& save = *p->Context.GameSave();
            save.TurnNumber = 6;
            save.FirstCardTaken = true;
            save.CurrentPlayerIndex = 1;
            if (discardDecision) {
                p->Manager->TakeFromStock();
                if (p->Computer->CanGin() || p->Computer->CanBigGin()) continue;
                if (p->Computer->CanKnock() != (kind == Kind::KnockOrDiscard)) continue;
            }
            _positions.push_back(std::move(p));
        }
        auto data = AIControllerData::LoadFromFile(LevelsAsset());
        if (data && !data->AILevels.empty()) {
            const std::vector<AILevel> visible = AILevelSelector(*data).GetVisibleLevels();
            _level = visible.empty() ? data->AILevels.back() : visible.back();
            _knock = data->KnockWhenPossible;
        }
    }

    const AILevel& Level() const { return _level; }
    bool Knock() const { return _knock; }
    std::size_t Size() const { return _positions.size(); }
    const AIDecisionMaker& Decisions(std::size_t i) const { return *_positions[i]->Decisions; }

private:
    MeldCalculator _calculator;
    GameSettings _settings;
    std::vector<std::unique_ptr<Position>> _positions;
    AILevel _level;
    bool _knock = true;
};

// Arg 0: the ten-card take decision; arg 1: the eleven-card discard decision; arg 2: the same with a
// knock available. All ask the legal actions first, as the opponent's turn does. The top visible
// level is the searching one, whose average decision must stay within a few milliseconds.
void BM_ChooseAction(benchmark::State& state) {
    const auto kind = static_cast<Positions::Kind>(state.range(0));
    Positions positions(kind, 64);
    static const char* const names[] = {"10-card take", "11-card discard", "11-card knock or discard"};
    state.SetLabel(std::string(names[state.range(0)]) + ", level " + positions.Level().Id);
    std::size_t i = 0;
    for (auto _ : state) {
        auto action = positions.Decisions(i).ChooseAction(positions.Level(), positions.Knock());
        benchmark::DoNotOptimize(action);
        i = (i + 1) % positions.Size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ChooseAction)->Arg(0)->Arg(1)->Arg(2);

// Whole games between two shipped levels, gin-sim's loop on one thread (args: the levels of A and
// B). Game i is seeded with i and A changes seats every game, as in gin-sim; the seeds cycle through
// the same 1000 games so the cost per game repeats from run to run.
void BM_WholeGame(benchmark::State& state) {
    const auto data = AIControllerData::LoadFromFile(LevelsAsset());
    const AILevel* a = data ? AILevelSelector(*data).GetLevel(static_cast<int>(state.range(0))) : nullptr;
    const AILevel* b = data ? AILevelSelector(*data).GetLevel(static_cast<int>(state.range(1))) : nullptr;
    if (a == nullptr || b == nullptr) {
        state.SkipWithError("levels asset or level missing");
        return;
    }
    GameSettings settings;
    if (const auto file = LevelsAsset().parent_path() / GameSettings::AssetFileName; std::filesystem::exists(file))
        settings = GameSettings::Load(file);
    GameSettings::SetActive(settings);
    Engine::Random::UseThreadLocal(1);
    AISelfPlay play(settings, data->KnockWhenPossible);
    std::uint64_t game = 0;
    for (auto _ : state) {
        Engine::Random::Shared().Seed(game);
        const std::array<const AILevel*, 2> seats =
            game % 2 == 0 ? std::array<const AILevel*, 2>{a, b} : std::array<const AILevel*, 2>{b, a};
        const SelfPlayResult result = play.PlayGame(seats);
        benchmark::DoNotOptimize(result);
        game = (game + 1) % 1000;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_WholeGame)->Args({2, 1})->Args({3, 2})->Args({4, 3})->Args({5, 4})->Args({5, 1})->Args({6, 5})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
