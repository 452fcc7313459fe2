// Whole games between computer levels: fairness (no look at hidden cards) and determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "ai/AIControllerData.h"
#include "ai/AILevelSelector.h"
#include "ai/AISelfPlay.h"
#include "engine/platform/Random.h"

namespace CorvaneLab {
namespace {

// If the file cannot be loaded this returns a default-constructed object instead of failing, so a
// test has to check that there are levels before it calls Top().
AIControllerData ShippedLevels() {
    auto data = AIControllerData::LoadFromFile(std::filesystem::path(GIN_SOURCE_DIR) / "assets" /
                                               AIControllerData::AssetName);
    return data ? *data : AIControllerData();
}

// Every weight and chance in play, so each step of the procedure (and its random draws) is exercised.
AILevel BusyLevel() {
    AILevel level(42, "Busy");
    // None of the chances is 0 or 100, so the outcome of a rule really depends on the number
    // drawn.
    level.TakeCardCheckMeldRules = {{MeldTypes::Set, 3, 60.0f}, {MeldTypes::Run, 3, 45.0f}};
    level.TakeCardBringsDeadwoodRules = std::vector<TakeCardBringsDeadwoodRule>{{1, 4, 30, 50.0f}, {5, 99, 12, 70.0f}};
    // Rewrites the default entries in place, giving each rank a penalty from 0 to 6: an Ace gets
    // -1, a Seven 0 because 7 % 7 is 0, and a King -6 because 13 % 7 is 6.
    for (auto& value : level.DiscardCardValues) value.Value = -static_cast<float>(static_cast<int>(value.CardType) % 7);
    level.DiscardPartOfMeldValues = {{MeldTypes::Set, 2, 4.0f}, {MeldTypes::Run, 2, 3.0f}, {MeldTypes::Set, 3, 50.0f},
                                     {MeldTypes::Run, 3, 50.0f}};
    level.DiscardCardSameFaceValues = {{0, 1.0f}, {1, 6.0f}, {2, 9.0f}};
    level.DiscardCardSameSuitValues = {{0, 0, 0.5f}, {1, 0, 5.0f}, {0, 1, 5.0f}, {1, 1, 8.0f}};
    level.DiscardInsideCardValue = 2.0f;
    return level;
}

// GoogleTest builds a new fixture for each test, so every test loads its own copy of the levels,
// and pointers into data stay valid until that test ends.
class SelfPlayTest : public ::testing::Test {
protected:
    GameSettings settings;
    AIControllerData data = ShippedLevels();
    void SetUp() override { Engine::Random::UseThreadLocal(17); }
    void TearDown() override { Engine::Random::UseThreadLocal(0); }

    // This is the last level in file order, and back() requires the list not to be empty.
    const AILevel& Top() const { return data.AILevels.back(); }
};

// Re-deals what the side to move cannot know (the other hand's cards it did not take from the pile,
// and the stock order) and checks that the decision, drawn with the same random state, stays the same.
TEST_F(SelfPlayTest, DecisionsNeverDependOnCardsTheSideCannotSee) {
    ASSERT_FALSE(data.AILevels.empty());
    const AILevel busy = BusyLevel();
    const std::vector<const AILevel*> levels = {&Top(), &data.HintAILevel, &busy, &data.AILevels.front()};
    AISelfPlay play(settings);
    // The reshuffling has a generator of its own. Drawing from Engine::Random here would disturb
    // the very state that both decisions must share.
    std::mt19937 shuffler(3);
    int checked = 0, reshuffled = 0;
    // The hook is installed once but the pairing changes with each game, so it reads the current
    // pair through this pointer, which must be set before PlayGame starts.
    const std::array<const AILevel*, 2>* seats = nullptr;
    play.SetDecisionHook([&](int side) {
        GameContext& context = play.Context();
        GameSave& save = *context.GameSave();
        const AILevel& level = *(*seats)[static_cast<std::size_t>(side)];
        // Copies the whole generator state before the first decision, because ChooseAction may
        // draw from it and the second decision has to see the same numbers.
        const std::mt19937_64 randomState = Engine::Random::Shared().Engine();
        const std::optional<GameAction> seen = play.Decisions().ChooseAction(level, true);

        const GameSave original = save;
        Hand& other = save.Hands[static_cast<std::size_t>(1 - side)];
        std::vector<Card> hidden;
        // Cards the other side took from the discard pile were seen by both players, so they stay
        // where they are and only the others join the hidden pool.
        for (const CardInfo& info : other.CardInfos)
            if (info.Source != CardLocations::Discard) hidden.push_back(info.Card);
        const std::size_t inHand = hidden.size();
        // The pool is the hidden hand cards followed by the stock. With 8 hidden cards in hand and
        // 20 in stock, 28 cards are shuffled, the first 8 go back to the hand and the other 20 to
        // the stock, so both sizes are unchanged and the copy fits exactly.
        hidden.insert(hidden.end(), save.StockPile.begin(), save.StockPile.end());
        std::shuffle(hidden.begin(), hidden.end(), shuffler);
        std::size_t next = 0;
        for (CardInfo& info : other.CardInfos)
            if (info.Source != CardLocations::Discard) info.Card = hidden[next++];
        std::copy(hidden.begin() + static_cast<std::ptrdiff_t>(inHand), hidden.end(), save.StockPile.begin());
        // The cards were overwritten directly, so what the hand derives from them has to be worked
        // out again before the second decision.
        play.Manager().ProcessHand(other);
        // Counts the decisions for which the stock really changed, since a comparison of two
        // identical positions would prove nothing.
        if (save.StockPile != original.StockPile) ++reshuffled;

        Engine::Random::Shared().Engine() = randomState;
        const std::optional<GameAction> unseen = play.Decisions().ChooseAction(level, true);
        EXPECT_EQ(seen, unseen) << "round " << save.RoundNumber << " turn " << save.TurnNumber << " side " << side;
        ++checked;
        // Puts back the real cards, and the next line the random state, so that the game goes on
        // as if the hook had not touched it.
        save = original;
        Engine::Random::Shared().Engine() = randomState;
    });
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (int game = 0; game < 3; ++game) {
            // With four levels and game running from 0 to 2, the partner is never the level
            // itself. Level 0 meets 1, 2 and 3, level 3 meets 0, 1 and 2, so each ordered pair
            // plays exactly once.
            const std::array<const AILevel*, 2> pair = {levels[i], levels[(i + 1 + game) % levels.size()]};
            seats = &pair;
            Engine::Random::Shared().Seed(100 + i * 10 + static_cast<std::size_t>(game));
            const SelfPlayResult result = play.PlayGame(pair);
            ASSERT_GE(result.Winner, 0);
            // One leaked card would make many later decisions differ as well, so the test stops
            // after the first game with a failure.
            if (HasFailure()) return;
        }
    }
    // These lower bounds keep the test from passing without having compared enough decisions on
    // changed cards.
    EXPECT_GT(checked, 500);
    EXPECT_GT(reshuffled, checked / 2);
}

TEST_F(SelfPlayTest, WholeGamesFollowTheRulesAndRepeatForASeed) {
    const AILevel busy = BusyLevel();
    const std::array<const AILevel*, 2> seats = {&busy, &Top()};
    // ASSERT macros return from the enclosing function and need it to return void, so the results
    // come back through a parameter. The size check after both runs notices if one of them stopped
    // early.
    auto playGames = [&](std::vector<SelfPlayResult>& results) {
        AISelfPlay play(settings);
        play.SetDecisionHook([&](int side) {
            const GameContext& context = play.Context();
            const GameSave& save = *context.GameSave();
            ASSERT_EQ(save.CurrentPlayerIndex, side);
            // CardBit gives each card its own slot, and only the first 52 slots are counted below.
            // A duplicate that replaces another card leaves one slot at 2 and one at 0, so the
            // count falls to 50.
            std::vector<int> seen(53, 0);
            for (const Hand& hand : save.Hands)
                for (const CardInfo& info : hand.CardInfos) ++seen[static_cast<std::size_t>(MeldCalculator::CardBit(info.Card))];
            for (const Card& card : save.StockPile) ++seen[static_cast<std::size_t>(MeldCalculator::CardBit(card))];
            for (const Card& card : save.DiscardPile) ++seen[static_cast<std::size_t>(MeldCalculator::CardBit(card))];
            ASSERT_EQ(std::count(seen.begin(), seen.begin() + 52, 1), 52) << "every card exactly once";
            // Being greater than the minimum less one means that at least the minimum is still in
            // the stock whenever a side has to decide.
            ASSERT_GT(static_cast<int>(save.StockPile.size()), settings.MinCardsInStock - 1);
        });
        for (int game = 0; game < 12; ++game) {
            // Both runs use the seeds 0 to 11 with a newly built AISelfPlay, so a difference
            // between them would mean that something other than the seed affects the play.
            Engine::Random::Shared().Seed(static_cast<std::uint64_t>(game));
            results.push_back(play.PlayGame(seats));
            const GameSave& save = *play.Context().GameSave();
            ASSERT_TRUE(save.IsGameFinished(settings));
            EXPECT_GE(std::max(save.PlayerScore(settings), save.OpponentScore(settings)), save.WinningScore);
            EXPECT_EQ(results.back().Rounds, static_cast<int>(save.RoundScores.size()));
        }
    };
    std::vector<SelfPlayResult> first, second;
    playGames(first);
    playGames(second);
    ASSERT_EQ(first.size(), second.size());
    int calls = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Winner, second[i].Winner) << "game " << i;
        EXPECT_EQ(first[i].TotalScores, second[i].TotalScores) << "game " << i;
        EXPECT_EQ(first[i].Rounds, second[i].Rounds) << "game " << i;
        for (int side = 0; side < 2; ++side)
            calls += first[i].Knocks[static_cast<std::size_t>(side)] + first[i].Gins[static_cast<std::size_t>(side)];
    }
    // Two runs without a single call would also agree with each other, so at least one knock or
    // gin must have happened.
    EXPECT_GT(calls, 0);
}

} // namespace
} // namespace CorvaneLab
