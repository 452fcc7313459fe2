// The invariants the autoplay checks at every save, each broken once on a sound record.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/Random.h"
#include "rules/SavedGameCheck.h"
#include "rules/GameContext.h"
#include "rules/GameManager.h"
#include "rules/MeldCalculator.h"

namespace CorvaneLab {
namespace {

// Deals a round through the real manager, so the record under test has the shape that play
// produces. The new save goes into the context before StartRandomRound, because the manager works
// on the context it was given. Seed 3 makes each run deal the same cards. The return copies the
// record, which must outlive the local context and manager.
GameSave DealtRecord() {
    Engine::Random::UseThreadLocal(3);
    GameSettings settings;
    MeldCalculator calculator;
    GameContext context;
    GameManager manager(calculator, nullptr, context, settings);
    context.LocalGameProgress = manager.CreateNewGameSave(false);
    manager.StartRandomRound();
    Engine::Random::UseThreadLocal(0);
    return *context.LocalGameProgress;
}

TEST(SavedGameCheck, NamesEachBrokenInvariant) {
    const GameSettings settings;
    const GameSave sound = DealtRecord();
    // The untouched record has to pass first; otherwise a message found below could stem from the
    // deal and not from the break.
    ASSERT_EQ(SavedGameCheck::Check(sound, settings), "");

    struct Case {
        const char* name;
        std::function<void(GameSave&)> breakIt;
        const char* expected;
    };
    // The first case overwrites a stock card and doesn't add one, so the count stays at 52 and
    // only the duplicate is wrong.
    const std::vector<Case> cases = {
        {"a card twice", [](GameSave& s) { s.StockPile.back() = s.DiscardPile.back(); }, "is held twice"},
        {"a card lost", [](GameSave& s) { s.StockPile.pop_back(); }, "51 cards, not 52"},
        {"an undefined card", [](GameSave& s) { s.StockPile.back() = Card{}; }, "undefined card in the stock"},
        {"one hand", [](GameSave& s) { s.Hands.pop_back(); }, "1 hands, not 2"},
        {"a round score missing", [](GameSave& s) { s.RoundScores.clear(); }, "has 0 round scores"},
        {"a game score that is not the sum",
         [](GameSave& s) {
             // The two numbers lie one point apart, so a check that merely told zero from nonzero
             // would miss it.
             s.RoundScores.back().PlayerBonus = 150;
             s.GameResult.PlayerGameScore = 149;
         },
         "is not the sum of the round scores"},
        {"a result before the end", [](GameSave& s) { s.GameResult.PlayerGameBonus = 100; },
         "before the game finished"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one break from leaking into the next.
        GameSave broken = sound;
        c.breakIt(broken);
        EXPECT_NE(SavedGameCheck::Check(broken, settings).find(c.expected), std::string::npos)
            << c.name << ": " << SavedGameCheck::Check(broken, settings);
    }
}

} // namespace
} // namespace CorvaneLab
