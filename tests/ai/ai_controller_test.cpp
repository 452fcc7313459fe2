// The computer player's single instance: current level, stored choice, automatic change, hints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "ai/AIController.h"
#include "ai/AIControllerData.h"
#include "ai/AILevelSelector.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Random.h"
#include "rules/GameComputer.h"
#include "rules/game_fixture.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "storage/Statistics.h"

namespace CorvaneLab {
namespace {

using GameTest::C;

// Clears the deadwood take rules, so a level made here takes a card only by the rules a test adds
// to it.
AILevel Level(int number, bool isDefault = false) {
    AILevel level(number, "L" + std::to_string(number));
    level.IsDefault = isDefault;
    level.TakeCardBringsDeadwoodRules.reset();
    return level;
}

// A controller with levels 1 to 4, level 2 being the default, over preferences kept in memory. The
// order of the members matters: storage refers to store, and the controller reaches both storage
// and statistics, so it is declared last and destroyed first.
class ControllerTest : public ::testing::Test {
protected:
    Engine::MemoryPreferenceStore store;
    PlayerPrefsGameStorage storage{store};
    Statistics statistics;
    AIController controller;

    void SetUp() override {
        Engine::Random::UseThreadLocal(5);
        controller.Data.AILevels = {Level(1), Level(2, true), Level(3), Level(4)};
        controller.SetRepository(std::make_unique<AIRepository>(storage));
        // The source hands out a pointer to the fixture's own statistics, so a test changes the
        // streaks by writing to that member before it calls OnGameFinished.
        controller.SetStatisticsSource([this] { return &statistics; });
    }
    void TearDown() override { Engine::Random::UseThreadLocal(0); }

    int Current() const { return controller.CurrentAI().Level; }
};

// Each case runs Awake again on the same controller. A stored number wins when it names a level;
// otherwise the first default counts, then the first level, then the built-in one. In the fourth
// case the missing number reads as 0, and as a level 0 exists it beats the default 2.
TEST_F(ControllerTest, StartLevelComesFromTheStoreOrTheFirstDefault) {
    struct Case {
        std::vector<AILevel> levels;
        std::optional<int> stored;
        int expected;
    };
    const std::vector<Case> cases = {
        {{Level(1), Level(2, true), Level(3, true)}, std::nullopt, 2},
        {{Level(1), Level(2, true), Level(3)}, 3, 3},
        {{Level(1), Level(2, true), Level(3)}, 9, 2},               // a number that names no level
        {{Level(1), Level(0), Level(2, true)}, std::nullopt, 0},    // nothing stored reads as 0
        {{Level(5), Level(6)}, std::nullopt, 5},                    // no default in the asset: the first
        {{}, std::nullopt, AILevel().Level},                        // no levels: the built-in level
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Removes the number stored by the case before, which would otherwise decide this one too.
        store.DeleteAll();
        if (cases[i].stored) storage.SetInt(AIRepository::CurrentAILevelKey, *cases[i].stored);
        controller.Data.AILevels = cases[i].levels;
        Engine::LogCapture log(false);
        controller.Awake();
        EXPECT_EQ(Current(), cases[i].expected) << "case " << i;
    }
}

// The stored choice has to survive a start without levels: Awake finds nothing to match 6, and
// LoadData applies it once the levels are there. Level 6 then wins over the default 5.
TEST_F(ControllerTest, AnAssetReadAfterTheComponentWasMadeSetsTheLevel) {
    controller.Data = AIControllerData();
    storage.SetInt(AIRepository::CurrentAILevelKey, 6);
    {
        Engine::LogCapture log(false);
        controller.Awake();
        // With an empty level list, the stored 6 is not reported as unknown.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    }
    const auto file = std::filesystem::path(GIN_BINARY_DIR) / "ai_controller_test_levels.json";
    AIControllerData data;
    // The inner block closes the stream, so the text is completely written before LoadData opens
    // the file.
    data.AILevels = {Level(5, true), Level(6)};
    {
        std::ofstream out(file);
        out << data.ToJson().dump();
    }
    ASSERT_TRUE(controller.LoadData(file));
    EXPECT_EQ(Current(), 6);
    std::filesystem::remove(file);
    Engine::LogCapture log(false);
    // A failed load reports false and leaves the current level as it was.
    EXPECT_FALSE(controller.LoadData(file));
    EXPECT_EQ(Current(), 6);
}

// An unknown number changes nothing: the level stays 2, no key is written and the choice does not
// count as manual. A known one changes all three.
TEST_F(ControllerTest, ChoosingALevelStoresItAndMarksItManual) {
    controller.Awake();
    {
        Engine::LogCapture log(false);
        controller.SetLevel(9);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Could not find AI Level 9"));
    }
    EXPECT_EQ(Current(), 2);
    // Also shows that Awake does not write the default level it starts with to the store.
    EXPECT_FALSE(storage.HasKey(AIRepository::CurrentAILevelKey));
    EXPECT_FALSE(controller.WasAILevelChangedManually());

    controller.SetLevel(4);
    EXPECT_EQ(Current(), 4);
    EXPECT_EQ(storage.GetInt(AIRepository::CurrentAILevelKey), 4);
    EXPECT_TRUE(controller.WasAILevelChangedManually());

    // The next start begins at the stored choice.
    AIController restarted;
    restarted.Data = controller.Data;
    restarted.SetRepository(std::make_unique<AIRepository>(storage));
    restarted.Awake();
    EXPECT_EQ(restarted.CurrentAI().Level, 4);
}

// The event is raised only for a local game in progress. The count stays at 1 for an online game
// and again when there is no local record, so each condition is checked alone.
TEST_F(ControllerTest, ChoosingDuringASinglePlayerGameAnnouncesTheChange) {
    GameTest::Table table;
    GameComputer computer(table.Context, table.Settings, table.Calculator);
    controller.AttachGame(table.Context, computer, table.Calculator, &table.Manager);
    controller.Awake();
    int raised = 0;
    controller.LevelChangedDuringGame.Subscribe([&] { ++raised; });

    controller.SetLevel(3);  // a new game record is in progress
    EXPECT_EQ(raised, 1);
    table.Context.MultiplayerGame = true;
    // Gives the online game a record of its own, so the missing event is due to the game mode and
    // not to the lack of a game.
    table.Context.MultiplayerGameProgress = table.Manager.CreateNewGameSave(true);
    controller.SetLevel(1);
    EXPECT_EQ(raised, 1);
    table.Context.MultiplayerGame = false;
    table.Context.LocalGameProgress.reset();
    controller.SetLevel(2);
    EXPECT_EQ(raised, 1);
}

// The fixture replaces only the levels, so the rules are those AIControllerData starts with.
// Starting at 2, wins 2 and 4 lead to 3 and 4; losses 2, 4 and 6 lead back to 3, 2 and 1. Steps
// may skip a streak number, since only the values at the time of the call count.
TEST_F(ControllerTest, StreaksMoveTheLevelEverySecondGame) {
    controller.Awake();
    struct Step {
        int win;
        int lose;
        int expected;
    };
    // Up on the 2nd and 4th win, not on the 3rd; down on the 2nd loss; the top stays the top.
    const std::vector<Step> steps = {{1, 0, 2}, {2, 0, 3}, {3, 0, 3}, {4, 0, 4}, {5, 0, 4},
                                     {6, 0, 4}, {0, 1, 4}, {0, 2, 3}, {0, 4, 2}, {0, 6, 1}, {0, 8, 1}};
    for (const Step& step : steps) {
        statistics.GameWinStreak = step.win;
        statistics.GameLoseStreak = step.lose;
        // Made anew for each step, so the check below sees only the messages of this step.
        Engine::LogCapture log(false);
        controller.OnGameFinished();
        EXPECT_EQ(Current(), step.expected) << "win " << step.win << " lose " << step.lose;
        // The rule fires at the top as well: the level remains 4 and the message still names it.
        if (step.win == 6) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "AI Level was automatically switched to 4"));
        }
    }
    // Held in memory only.
    EXPECT_FALSE(storage.HasKey(AIRepository::CurrentAILevelKey));
}

// With the shipped levels the searching top level comes only after a win streak at the level below it.
TEST_F(ControllerTest, TheShippedTopLevelComesOnlyAfterAStreakAtTheLevelBelow) {
    const auto shipped = AIControllerData::LoadFromFile(std::filesystem::path(GIN_SOURCE_DIR) / "assets" /
                                                        AIControllerData::AssetName);
    ASSERT_TRUE(shipped.has_value());
    controller.Data = *shipped;
    controller.Awake();
    const std::vector<AILevel> visible = AILevelSelector(controller.Data).GetVisibleLevels();
    // Guards the two reads from the end of the list below.
    ASSERT_GE(visible.size(), 6u);
    const int top = visible.back().Level, below = visible[visible.size() - 2].Level;
    ASSERT_TRUE(visible.back().Search.has_value());
    int streak = 0;
    // Wins one game at a time from the starting level up. The level may not jump past `below` to
    // `top`, and the limit of 40 ends the test if the level never gets there.
    while (Current() != below) {
        statistics.GameWinStreak = ++streak;
        controller.OnGameFinished();
        ASSERT_NE(Current(), top) << "reached before the level below it";
        ASSERT_LT(streak, 40);
    }
    // Arrived on an even game of the streak: the next game won stays, the one after moves up.
    statistics.GameWinStreak = ++streak;
    controller.OnGameFinished();
    EXPECT_EQ(Current(), below);
    statistics.GameWinStreak = ++streak;
    controller.OnGameFinished();
    EXPECT_EQ(Current(), top);
}

// A win streak of 2 would move level 2 up to 3 in a local game. The first half shows that online
// play prevents it, the second that a manual choice does.
TEST_F(ControllerTest, StreaksChangeNothingAfterAManualChoiceOrInOnlinePlay) {
    controller.Awake();
    statistics.GameWinStreak = 2;
    GameTest::Table table;
    GameComputer computer(table.Context, table.Settings, table.Calculator);
    controller.AttachGame(table.Context, computer, table.Calculator, &table.Manager);
    table.Context.MultiplayerGame = true;
    controller.OnGameFinished();
    EXPECT_EQ(Current(), 2);

    // Switched back first, so that only the manual choice can hold the level in the second half.
    table.Context.MultiplayerGame = false;
    controller.SetLevel(1);
    controller.OnGameFinished();
    EXPECT_EQ(Current(), 1);
}

// Without levels Awake falls back to the built-in level, number 1. Two losses then ask for offset
// -1, which finds no level to move to, so a warning is logged and the level stays 1.
TEST_F(ControllerTest, AnEmptyLevelListWarnsOnAutomaticChange) {
    controller.Data.AILevels.clear();
    Engine::LogCapture log(false);
    controller.Awake();
    statistics.GameLoseStreak = 2;
    controller.OnGameFinished();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Could not change the current AI level with offset -1 from level 1"));
    EXPECT_EQ(controller.GetAILevel(false), 1);
}

// The offset is added to the level number, not to the position in the list, and the nearest number
// is taken. From 2 with offset 1 the target is 3: in {1, 2, 4} both 2 and 4 are one away and 2
// comes first, in {1, 4, 2} it is 4. From 1 with offset 5 the target 6 is nearest to 3.
TEST(LevelSelectorTest, OffsetTakesTheExactOrTheNearestEarlierLevel) {
    struct Case {
        std::vector<int> levels;
        int from;
        int offset;
        int expected;
    };
    const std::vector<Case> cases = {
        {{1, 2, 4}, 2, 1, 2},   // 2 and 4 both at distance 1: the earlier entry
        {{1, 4, 2}, 2, 1, 4},
        {{1, 2, 3}, 2, 1, 3},
        {{1, 2, 3}, 3, 1, 3},   // top stays
        {{1, 2, 3}, 1, -1, 1},  // bottom stays
        {{1, 2, 3}, 1, 5, 3},
    };
    for (const Case& c : cases) {
        AIControllerData data;
        for (int n : c.levels) data.AILevels.push_back(Level(n));
        // The selector is a temporary that ends with this statement, so the pointer has to refer
        // to an entry of `data`, which lives until the end of the pass.
        const AILevel* level = AILevelSelector(data).GetLevelByOffset(c.from, c.offset);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->Level, c.expected) << "from " << c.from << " offset " << c.offset;
    }
    AIControllerData data;
    // Each rule names a streak type, a number of games and an offset, and fires when the streak is
    // a multiple of the games. Four losses are no multiple of 3, so the rule for 1 game gives -1.
    // A streak of 0 fires nothing.
    data.AILevelPickAutomaticRules = {{StreakType::Win, 0, 1}, {StreakType::Lose, 3, -2}, {StreakType::Lose, 1, -1}};
    const AILevelSelector selector(data);
    EXPECT_EQ(selector.GetAutomaticOffset(6, 3), -2);          // a rule with 0 games never fires
    EXPECT_EQ(selector.GetAutomaticOffset(0, 4), -1);          // the first rule that fires wins
    EXPECT_EQ(selector.GetAutomaticOffset(0, 0), std::nullopt);
}

// Weights 0, 1 and 3 add up to 4, so level 4 is expected in 3 of 4 draws, about 300 of 400. The
// tolerance of 0.08 allows 32 draws either way. Level 1 with weight 0 must not appear at all.
TEST_F(ControllerTest, OnlineGamesRecordALevelDrawnFromTheTierWeights) {
    controller.Awake();
    EXPECT_EQ(controller.GetAILevel(true), 2);  // no tier levels: the current level
    controller.SetOpponentLevelsSource([] { return std::vector<std::pair<int, int>>{{1, 0}, {3, 1}, {4, 3}}; });
    std::multiset<int> drawn;
    for (int i = 0; i < 400; ++i) drawn.insert(controller.GetAILevel(true));
    EXPECT_EQ(drawn.count(1), 0u);
    EXPECT_NEAR(static_cast<double>(drawn.count(4)) / 400.0, 0.75, 0.08);
    // A local game ignores the tier levels and records the current one.
    EXPECT_EQ(controller.GetAILevel(false), 2);

    // When the weights add up to 0 nothing can be drawn, so the current level is used and a
    // warning logged.
    controller.SetOpponentLevelsSource([] { return std::vector<std::pair<int, int>>{{3, 0}}; });
    Engine::LogCapture log(false);
    EXPECT_EQ(controller.GetAILevel(true), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "weight 0"));
}

// Adds a dealt table with the computer on turn. Level 3 takes a card that completes a run, level 2
// has no such rule, and the hint level does so half of the time, so the chosen action tells which
// level decided.
class ControllerGameTest : public ControllerTest {
protected:
    GameTest::Table table;
    GameComputer computer{table.Context, table.Settings, table.Calculator};

    void SetUp() override {
        // Has to run first: it fills the level list whose third entry, number 3, is replaced
        // below.
        ControllerTest::SetUp();
        AILevel taker = Level(3);
        taker.TakeCardCheckMeldRules = {{MeldTypes::Run, 3, 100.0f}};
        controller.Data.AILevels[2] = taker;
        AILevel coin = Level(1000);
        coin.TakeCardCheckMeldRules = {{MeldTypes::Run, 3, 50.0f}};
        controller.Data.HintAILevel = coin;
        controller.AttachGame(table.Context, computer, table.Calculator, &table.Manager);
        controller.Awake();
        // The upcard 5H completes the player's run 3H4H5H and the computer's 5H6H7H.
        table.Deal("3H 4H 9C 9D JS QS 2C 5S 7D KD", "6H 7H 9H 8C JH QH 2S 5D 7C KC", "AD 2D 6C", "5H", 1);
        // Past the first offer of the upcard, so declining it means drawing from the stock instead
        // of passing.
        table.Save().FirstCardTaken = true;
        table.Save().TurnNumber = 4;
    }
};

TEST_F(ControllerGameTest, TheGameInProgressPlaysAtItsRecordedLevel) {
    table.Save().AILevel = 3;  // takes the upcard for a run
    EXPECT_EQ(controller.GetCurrentGameAI().Level, 3);
    EXPECT_EQ(controller.ChooseAction()->Id, ActionNames::TakeDiscard);
    table.Save().AILevel = 77;  // no such level any more: the current one (2) draws
    EXPECT_EQ(controller.GetCurrentGameAI().Level, 2);
    EXPECT_EQ(controller.ChooseAction()->Id, ActionNames::TakeStock);
}

// The level is asked for three times and falls back to 2 each time, but the warning appears once,
// so repeated asks during a game do not fill the log.
TEST_F(ControllerGameTest, ARecordedLevelThatNamesNothingIsSaidOnce) {
    Engine::LogCapture log(false);
    table.Save().AILevel = 999;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(controller.GetCurrentGameAI().Level, 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "key GameSaveKey: computer level 999 names no level; level 2"));
}

// The two checks need each other: equal answers within a seed show that the hint is kept, and both
// actions appearing over 30 seeds show that ResetHint leads to a new decision.
TEST_F(ControllerGameTest, AHintIsKeptUntilReset) {
    // The hint level takes the upcard with a coin flip: repeated asks within one decision agree.
    table.Save().CurrentPlayerIndex = 0;
    std::set<ActionNames> fresh;
    for (int seed = 0; seed < 30; ++seed) {
        Engine::Random::Shared().Seed(static_cast<std::uint64_t>(seed));
        controller.ResetHint();
        const std::optional<GameAction> first = controller.GetHint();
        ASSERT_TRUE(first.has_value());
        fresh.insert(first->Id);
        for (int again = 0; again < 5; ++again) EXPECT_EQ(controller.GetHint(), first);
    }
    EXPECT_EQ(fresh, (std::set<ActionNames>{ActionNames::TakeDiscard, ActionNames::TakeStock}));
}

} // namespace
} // namespace CorvaneLab
