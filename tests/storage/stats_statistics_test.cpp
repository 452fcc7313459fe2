#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "rules/GameContext.h"
#include "rules/GameSettings.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "storage/StatisticsTracker.h"
#include "storage/StoredCounter.h"

#include <optional>

using namespace CorvaneLab;

namespace {

// The tracker asks for the id when it counts, so a test can change Id between two calls and the
// next online game is looked up under the new tier.
struct CurrentTier : IOnlineTier {
    std::string Id = "silver";
    std::string CurrentTierId() const override { return Id; }
};

// A side scores the deadwood left in the other hand, so a round won by the player is one with
// opponent deadwood alone. Won(60) followed by Won(45) gives the player 105.
RoundScore Won(int points) {
    RoundScore score;
    score.OpponentDeadwood = points;
    return score;
}
RoundScore Lost(int points) {
    RoundScore score;
    score.PlayerDeadwood = points;
    return score;
}

// Members are constructed in declaration order, so store has to stay above storage, which is built
// from it.
class StatisticsCounting : public ::testing::Test {
protected:
    Engine::MemoryPreferenceStore store;
    PlayerPrefsGameStorage storage{store};
    CurrentTier tier;
    GameSettings settings;
    GameContext context;

    // The local game ends once a side's total reaches 100, so the tests choose round points that
    // stay under it or pass it.
    StatisticsCounting() {
        context.LocalGameProgress = std::make_unique<GameSave>();
        context.LocalGameProgress->WinningScore = 100;
    }

    // Each call builds a new tracker from whatever the store holds at that moment, so a second
    // call in a test stands for a restart of the game.
    StatisticsTracker Tracker() {
        StatisticsTracker tracker(storage, {"bronze", "silver", "gold"}, tier);
        tracker.SetGameSettings(settings);
        return tracker;
    }

    // Appends the round to the current record and reports it, as the rules engine does.
    void Finish(StatisticsTracker& tracker, const RoundScore& score, bool fillResult = false) {
        GameSave& save = *context.GameSave();
        save.RoundScores.push_back(score);
        if (fillResult) {
            // The totals are taken after the push so that they include the round just added. Tests
            // ask for this on the round that ends a game, because the best score is worked out
            // from GameResult.
            save.GameResult.PlayerGameScore = save.PlayerScore(settings);
            save.GameResult.OpponentGameScore = save.OpponentScore(settings);
        }
        tracker.OnRoundFinished(context);
    }
};

} // namespace

TEST_F(StatisticsCounting, FirstLaunchCountsNothingAndWritesNothing) {
    StatisticsTracker tracker = Tracker();
    EXPECT_EQ(tracker.Statistics(), Statistics());
    ASSERT_EQ(tracker.TierStatistics().size(), 3u);
    EXPECT_EQ(tracker.TierStatistics()[1].first, "silver");
    EXPECT_FALSE(store.HasKey("StatisticsKey"));
    tracker.OnNewGameStarted(false);
    EXPECT_EQ(tracker.Statistics().GamesStarted, 1);
    EXPECT_FALSE(store.HasKey("StatisticsKey"));
    // The new game was counted in memory alone. Saving writes the overall record and the tier
    // records too, even for a tier such as gold whose counts are still zero.
    tracker.SaveStatistics();
    EXPECT_EQ(store.GetString("StatisticsKey"),
              R"({"BestScore":0,"GamesWon":0,"GamesLost":0,"RoundsWon":0,"RoundsLost":0,"GamesStarted":1,)"
              R"("RoundWinStreak":0,"RoundLoseStreak":0,"GameWinStreak":0,"GameLoseStreak":0,)"
              R"("MultiplayerGamesStarted":0,"MultiplayerGamesWon":0,"MultiplayerGamesLost":0})");
    EXPECT_EQ(store.GetString("TierStatistics-gold"), R"({"GamesStarted":0,"GamesWon":0,"GamesLost":0})");
}

TEST_F(StatisticsCounting, AGameWonDrawnWonCountsByItsLastRound) {
    StatisticsTracker tracker = Tracker();
    tracker.OnNewGameStarted(false);
    Finish(tracker, Won(60));
    EXPECT_EQ(tracker.Statistics().RoundWinStreak, 1);
    // A round without deadwood on either side is a draw: it ends both streaks and counts as
    // neither won nor lost. That is why the last round leaves RoundWinStreak at 1 although
    // RoundsWon is 2.
    Finish(tracker, RoundScore());
    EXPECT_EQ(tracker.Statistics().RoundWinStreak, 0);
    EXPECT_EQ(tracker.Statistics().RoundLoseStreak, 0);
    // The total is now 60 + 0 + 45 = 105, past the winning score of 100, so this round also
    // finishes the game and sets the best score.
    Finish(tracker, Won(45), true);
    const Statistics& s = tracker.Statistics();
    EXPECT_EQ(s.RoundsWon, 2);
    EXPECT_EQ(s.RoundsLost, 0);
    EXPECT_EQ(s.GamesWon, 1);
    EXPECT_EQ(s.GameWinStreak, 1);
    EXPECT_EQ(s.GameLoseStreak, 0);
    EXPECT_EQ(s.RoundWinStreak, 1);
    EXPECT_EQ(s.GamesFinished(), 1);
    EXPECT_EQ(s.BestScore, 105);
    EXPECT_TRUE(context.GameSave()->GameResult.BestScore);
    // Every finished round is stored at once.
    StatisticsTracker reloaded = Tracker();
    EXPECT_EQ(reloaded.Statistics(), s);
}

TEST_F(StatisticsCounting, StreaksBreakOnTheOtherResult) {
    StatisticsTracker tracker = Tracker();
    Finish(tracker, Lost(10));
    Finish(tracker, Lost(10));
    EXPECT_EQ(tracker.Statistics().RoundLoseStreak, 2);
    Finish(tracker, Won(10));
    EXPECT_EQ(tracker.Statistics().RoundLoseStreak, 0);
    EXPECT_EQ(tracker.Statistics().RoundWinStreak, 1);
    EXPECT_EQ(tracker.Statistics().RoundsLost, 2);
    // A lost game ends a run of won games.
    Finish(tracker, Lost(200), true);
    // The opponent now has 10 + 10 + 200 = 220 points against the player's 10, so the fourth round
    // ends the game as a loss.
    EXPECT_EQ(tracker.Statistics().GamesLost, 1);
    EXPECT_EQ(tracker.Statistics().GameLoseStreak, 1);
    EXPECT_EQ(tracker.Statistics().GameWinStreak, 0);
    // A lost game is never the best score, whatever the player's total: only won games count.
    EXPECT_EQ(tracker.Statistics().BestScore, 0);
    EXPECT_FALSE(context.GameSave()->GameResult.BestScore);
}

TEST_F(StatisticsCounting, BestScoreNeedsAStrictlyHigherTotal) {
    store.SetString("StatisticsKey", R"({"BestScore":150})");
    StatisticsTracker tracker = Tracker();
    // This is the same record Finish appends to, so the bonus set on it is already there when the
    // round is reported. Finish fills in the two game scores and leaves the bonus alone.
    GameSave& save = *context.GameSave();
    save.GameResult.PlayerBoxBonus = 50; // 100 + 50 = 150: equal, no new best
    Finish(tracker, Won(100), true);
    EXPECT_EQ(tracker.Statistics().BestScore, 150);
    EXPECT_FALSE(save.GameResult.BestScore);

    GameContext zero;
    zero.LocalGameProgress = std::make_unique<GameSave>(); // winning score 0: finished with total 0
    // The finished round above saved its record with a best score of 150. Wiping the store lets
    // the next tracker start from a best score of 0.
    store.DeleteAll();
    StatisticsTracker empty(storage, {});
    zero.LocalGameProgress->RoundScores.push_back(RoundScore());
    empty.OnRoundFinished(zero);
    // The total of 0 equals the best score of 0, and a tie neither replaces the score nor sets the
    // flag.
    EXPECT_EQ(empty.Statistics().BestScore, 0);
    EXPECT_FALSE(zero.LocalGameProgress->GameResult.BestScore);
}

TEST_F(StatisticsCounting, OnlineGamesCountPerTier) {
    StatisticsTracker tracker = Tracker();
    context.MultiplayerGameProgress = std::make_unique<GameSave>();
    // The limit differs from the local record's on purpose: the 80 points lost below pass 75 but
    // not 100, so the game counts as finished only if the online record is the one consulted.
    context.MultiplayerGameProgress->WinningScore = 75;
    context.MultiplayerGame = true;
    // One online start raises three counts: all games, multiplayer games and the current tier's
    // games. The other tiers stay as they were.
    tracker.OnNewGameStarted(true);
    Finish(tracker, Lost(80), true);
    const Statistics& s = tracker.Statistics();
    EXPECT_EQ(s.GamesStarted, 1);
    EXPECT_EQ(s.MultiplayerGamesStarted, 1);
    EXPECT_EQ(s.GamesLost, 1);
    EXPECT_EQ(s.MultiplayerGamesLost, 1);
    EXPECT_EQ(s.MultiplayerGamesFinished(), 1);
    const TierStatistics* silver = tracker.FindTierStatistics("silver");
    ASSERT_NE(silver, nullptr);
    EXPECT_EQ(silver->GamesStarted, 1);
    EXPECT_EQ(silver->GamesLost, 1);
    EXPECT_EQ(silver->GamesFinished(), 1);
    EXPECT_EQ(tracker.FindTierStatistics("gold")->GamesStarted, 0);
    EXPECT_EQ(store.GetString("TierStatistics-silver"), R"({"GamesStarted":1,"GamesWon":0,"GamesLost":1})");

    // A tier that is not one of the online tiers is not counted (and says so).
    Engine::LogCapture log(false);
    // The overall multiplayer count still goes up for an unknown tier; just the tier part is left
    // out, with a warning that names the id.
    tier.Id = "platinum";
    tracker.OnNewGameStarted(true);
    EXPECT_EQ(tracker.Statistics().MultiplayerGamesStarted, 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "platinum"));
}

TEST_F(StatisticsCounting, UnreadableRecordsStartFromZeroAndLoseNothingElse) {
    store.SetString("StatisticsKey", "{");
    // This is valid JSON with a value of the wrong type, while the record above is not JSON at
    // all. Both start from zero, and since each key is read by itself, the silver record is still
    // taken.
    store.SetString("TierStatistics-bronze", R"({"GamesStarted":"many"})");
    store.SetString("TierStatistics-silver", R"({"GamesStarted":4,"GamesWon":3,"GamesLost":1})");
    store.SetString("GameSaveKey", "kept");
    Engine::LogCapture log(false);
    StatisticsTracker tracker = Tracker();
    EXPECT_EQ(tracker.Statistics(), Statistics());
    EXPECT_EQ(tracker.FindTierStatistics("bronze")->GamesStarted, 0);
    EXPECT_EQ(tracker.FindTierStatistics("silver")->GamesWon, 3);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Could not deserialize string at key StatisticsKey"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Could not deserialize string at key TierStatistics-bronze"));
    EXPECT_EQ(store.GetString("StatisticsKey"), "{"); // nothing is rewritten before the next save
    EXPECT_EQ(store.GetString("GameSaveKey"), "kept");
}

TEST_F(StatisticsCounting, UnreadableRecordsAreKeptAsideWhenTheNextSaveReplacesThem) {
    store.SetString("StatisticsKey", "{\"GamesWon\":");
    store.SetString("TierStatistics-bronze", R"({"GamesStarted":"many"})");
    Engine::LogCapture log(false);
    StatisticsTracker tracker = Tracker();
    // One finished round saves the tier records as well as the overall one, so both unreadable
    // texts are replaced here and both need a copy under the .broken key. Silver had nothing
    // stored, so it gets no copy.
    Finish(tracker, Won(20));
    EXPECT_EQ(tracker.Statistics().RoundsWon, 1);
    EXPECT_EQ(store.GetString("StatisticsKey.broken"), "{\"GamesWon\":");
    EXPECT_EQ(store.GetString("TierStatistics-bronze.broken"), R"({"GamesStarted":"many"})");
    EXPECT_FALSE(store.HasKey("TierStatistics-silver.broken"));
}

// A player at the top of every count plays on: nothing wraps (or trips the overflow checks), and the
// record written back still reads.
TEST_F(StatisticsCounting, CountsAtTheTopStayThere) {
    const std::string top = std::to_string(Counters::Max);
    std::string record = "{";
    // BestScore is left out because it is a score and not a count. On the first pass the text
    // holds just the opening brace, so its size of 1 tells the loop that no comma is due yet.
    for (const char* field : {"GamesWon", "GamesLost", "RoundsWon", "RoundsLost", "GamesStarted", "RoundWinStreak",
                              "RoundLoseStreak", "GameWinStreak", "GameLoseStreak", "MultiplayerGamesStarted",
                              "MultiplayerGamesWon", "MultiplayerGamesLost"})
        record += std::string(record.size() > 1 ? "," : "") + "\"" + field + "\":" + top;
    store.SetString("StatisticsKey", record + "}");
    store.SetString("TierStatistics-silver", "{\"GamesStarted\":" + top + ",\"GamesWon\":" + top + ",\"GamesLost\":" + top + "}");
    StatisticsTracker tracker = Tracker();
    context.MultiplayerGameProgress = std::make_unique<GameSave>();
    // With a winning score of 10, a single round of 20 points finishes a game, so one call to
    // Finish pushes the round, game and streak counts at once.
    context.MultiplayerGameProgress->WinningScore = 10;
    context.MultiplayerGame = true;
    tracker.OnNewGameStarted(true);
    Finish(tracker, Won(20), true);
    const Statistics& s = tracker.Statistics();
    for (std::int32_t value : {s.GamesStarted, s.MultiplayerGamesStarted, s.GamesWon, s.RoundsWon, s.GameWinStreak,
                               s.RoundWinStreak, s.MultiplayerGamesWon})
        EXPECT_EQ(value, Counters::Max);
    // Without this the player's 20 points from the game just won would still stand in the record.
    // Cleared, the next round makes it 0 against 20, a lost game.
    context.MultiplayerGameProgress->RoundScores.clear();
    Finish(tracker, Lost(20), true);
    // Won and lost are both at the maximum here, so the GamesFinished sums have to stop at the
    // limit too, where a plain addition would overflow. The win streaks are not in this list
    // because a loss resets them.
    for (std::int32_t value : {s.GamesLost, s.RoundsLost, s.MultiplayerGamesLost, s.GamesFinished(),
                               s.MultiplayerGamesFinished()})
        EXPECT_EQ(value, Counters::Max);
    const TierStatistics* silver = tracker.FindTierStatistics("silver");
    EXPECT_EQ(silver->GamesStarted, Counters::Max);
    EXPECT_EQ(silver->GamesFinished(), Counters::Max);
    EXPECT_EQ(Tracker().Statistics(), s);
}

TEST_F(StatisticsCounting, NegativeStoredCountsReadAsZeroWithAWarningEach) {
    // -2147483648 is the lowest 32-bit integer, so it can be read as a number and has to be turned
    // to zero for being negative, not refused for its size.
    store.SetString("StatisticsKey", R"({"GamesWon":-3,"RoundsLost":-2147483648,"GamesStarted":5})");
    store.SetString("TierStatistics-gold", R"({"GamesLost":-1})");
    Engine::LogCapture log(false);
    StatisticsTracker tracker = Tracker();
    EXPECT_EQ(tracker.Statistics().GamesWon, 0);
    EXPECT_EQ(tracker.Statistics().RoundsLost, 0);
    EXPECT_EQ(tracker.Statistics().GamesStarted, 5);
    EXPECT_EQ(tracker.FindTierStatistics("gold")->GamesLost, 0);
    // There is one warning for each negative count and not one for each record: two from
    // StatisticsKey and one from gold. The valid GamesStarted beside them keeps its 5.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "key StatisticsKey: GamesWon is -3"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "key StatisticsKey: RoundsLost is -2147483648"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "key TierStatistics-gold: GamesLost is -1"));
}

namespace {

// Stored counts (sessions, prompts asked, bumps) stop at the largest int32 and refuse negatives, as
// the statistics do: a negative one is kept aside with a warning and read as 0.
TEST(StoredCounters, ReadNeverNegativeAndCountOnWithoutWrapping) {
    struct Case {
        std::optional<int> Stored;
        std::int32_t Read;
        bool KeptAside;
    };
    const Case cases[] = {
        {std::nullopt, 0, false}, {0, 0, false}, {41, 41, false}, {2147483647, 2147483647, false},
        {-1, 0, true}, {-2147483647 - 1, 0, true},
    };
    for (const Case& c : cases) {
        Engine::MemoryPreferenceStore store;
        CorvaneLab::PlayerPrefsGameStorage storage(store);
        if (c.Stored) store.SetInt("Count", *c.Stored);
        Engine::LogCapture log(false);
        EXPECT_EQ(CorvaneLab::StoredCounter::Read(storage, "Count"), c.Read) << c.Read;
        EXPECT_EQ(store.HasKey("Count.broken"), c.KeptAside);
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "is not a count"), c.KeptAside);
    }
    EXPECT_EQ(CorvaneLab::StoredCounter::Next(2147483646), 2147483647);
    EXPECT_EQ(CorvaneLab::StoredCounter::Next(2147483647), 2147483647);
}

} // namespace
