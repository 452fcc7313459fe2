/*
 * Checks the exact events that game actions send to the two analytics services. One recorder
 * stands in for both and writes each event as a short text into a single list, so the tests can
 * compare names, values and order across services. The fixture installs it through the platform's
 * factory before initializing the manager, then empties the list so that start-up events do not
 * mix with those under test. Calls that lack data they need must log an error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/AILevel.h"
#include "engine/core/Scene.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "rules/GameSave.h"
#include "services/Analytics.h"
#include "services/CorvaneManager.h"
#include "storage/TierStatistics.h"

using namespace CorvaneLab;

namespace {

// Both services in one, keeping "kind name value" per event.
class Capture : public Corvane::IGameAnalyticsSdk, public Corvane::IWebAnalyticsTracker {
public:
    std::vector<std::string> Events;
    void Initialize(const std::string&) override {}
    void AddDesignEvent(const std::string& name, float value) override {
        // The cast drops the decimals, so 1.0f reads as 1 instead of 1.000000 in the expected
        // texts.
        Events.push_back("design " + name + " " + std::to_string(static_cast<int>(value)));
    }
    void AddProgressionEvent(Corvane::ProgressionStatus, const std::string& p1, const std::string&, const std::string&,
                             int) override {
        // Keeps the first part of the name alone; the status, the other parts and the score are
        // not recorded and so cannot be checked here.
        Events.push_back("progression " + p1);
    }
    void Start(const Corvane::WebTrackerSettings&) override {}
    void LogScreen(const std::string& page) override { Events.push_back("screen " + page); }
    void LogEvent(const std::string& page, const std::string&, const std::string&, std::int64_t) override {
        // Category, action and value are dropped in the same way.
        Events.push_back("event " + page);
    }
};

struct Events : ::testing::Test {
    std::shared_ptr<Capture> Sent = std::make_shared<Capture>();
    std::unique_ptr<Engine::Scene> Scene;

    void SetUp() override {
        // An empty in-memory store gives each test the same starting preferences.
        Engine::PreferenceStore::SetInstance(std::make_shared<Engine::MemoryPreferenceStore>());
        CorvaneManager::Platform platform;
        platform.CreateAnalytics = [this] {
            Corvane::AnalyticsServices services;
            // Both services share one object, which is what puts their events into one list in the
            // order they were sent.
            services.Game = Sent;
            services.Web = Sent;
            return services;
        };
        // The platform has to be set before Initialize, or the recorder would not be in place for
        // the events that follow.
        CorvaneManager::SetPlatform(platform);
        Scene = std::make_unique<Engine::Scene>("events");
        CorvaneManager::Initialize();
        // Initialize sends a session start screen view, which would otherwise lead every expected
        // list.
        Sent->Events.clear();
    }
    void TearDown() override {
        Scene.reset();
        // The factory captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        CorvaneManager::SetPlatform({});
        Engine::PreferenceStore::SetInstance(std::make_shared<Engine::MemoryPreferenceStore>());
    }
    // Level 3 matches the AILevel that the finished game test passes along; the scores decide
    // between the win and the lose event.
    static GameSave Finished(int player, int opponent) {
        GameSave save;
        save.AILevel = 3;
        save.GameResult.PlayerGameScore = player;
        save.GameResult.OpponentGameScore = opponent;
        return save;
    }
};

} // namespace

TEST(AnalyticsRange, BucketsOfTheQuestRangeWithTwoDigits) {
    struct Case {
        int Value, Range;
        const char* Expected;
    };
    // The value is divided by the range without remainder: 7 / 10 gives 00 and 123 / 10 gives 12.
    // A range of 0 yields 00 rather than a division by zero, and two digits is a minimum, so 1234
    // stays whole.
    for (const Case& c : {Case{7, 10, "00"}, Case{123, 10, "12"}, Case{5, 0, "00"}, Case{1234, 1, "1234"}})
        EXPECT_EQ(Analytics::Range(c.Value, c.Range), c.Expected) << c.Value << "/" << c.Range;
}

TEST_F(Events, StartUpSendsTheSessionStartScreenView) {
    Sent->Events.clear();
    // The old scene is destroyed before the new one is created, so the two never exist together.
    Scene.reset();
    Scene = std::make_unique<Engine::Scene>("again");
    CorvaneManager::Initialize();
    EXPECT_EQ(Sent->Events, std::vector<std::string>{"screen session_start"});
}

TEST_F(Events, AFinishedGameSendsItsThreeEventsInOrder) {
    const AILevel level(3, "Casual");
    Analytics::OnGameFinished(Finished(112, 40), &level, 7, 10);
    Analytics::OnGameFinished(Finished(60, 60), &level, 123, 10);
    // Game number 7 with range 10 becomes bucket 00 and the padded number 0007; 123 becomes 12 and
    // 0123. Equal scores, 60 to 60, are sent as a lose event, since a win needs more points than
    // the opponent.
    EXPECT_EQ(Sent->Events, (std::vector<std::string>{"screen game_played", "design game_played:Casual:00:0007 1",
                                                      "design player_win_score:Casual:112 1", "screen game_played",
                                                      "design game_played:Casual:12:0123 1",
                                                      "design player_lose_score:Casual:60 1"}));
    Engine::LogCapture log(false);
    Sent->Events.clear();
    // Without a level the event names cannot be formed, so nothing is sent, not even the screen
    // view that comes first.
    Analytics::OnGameFinished(Finished(112, 40), nullptr, 8, 10);
    EXPECT_TRUE(Sent->Events.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Could not track analytics OnGameFinished event"));
}

TEST_F(Events, OnlineTutorialAndLevelEvents) {
    TierStatistics tier;
    tier.GamesStarted = 1;
    Analytics::OnMultiplayerGameStarted(2, tier);
    tier.GamesStarted = 2;
    Analytics::OnMultiplayerGameStarted(2, tier); // only the first game in a tier
    tier.GamesWon = 3;
    tier.GamesLost = 1;
    // The played event counts wins and losses together, 3 + 1 = 0004, while the win event carries
    // the 3 wins and the lose event the 1 loss. The score travels as the event's value, not in its
    // name.
    Analytics::OnMultiplayerGameFinished(true, 3, tier, 95, 10);
    Analytics::OnMultiplayerGameFinished(false, 3, tier, 20, 10);
    Analytics::OnPromoted(4);
    Analytics::OnDifficultyChangedManually(AILevel(1, "Beginner"), AILevel(5, "Expert"));
    const std::vector<std::string> strings{"tutorial", "first_round", "knock"};
    // The stage's strings are joined with colons to form the name; the number 140 does not appear
    // in it.
    Analytics::OnTutorial(140, &strings);
    EXPECT_EQ(Sent->Events,
              (std::vector<std::string>{"design game_multi_repart:2 1", "design game_multi_played:3:00:0004 1",
                                        "design game_multi_score:3 95", "design game_multi_win:3:00:0003 1",
                                        "design game_multi_played:3:00:0004 1", "design game_multi_score:3 20",
                                        "design game_multi_lose:3:00:0001 1", "design game_multi_promotion:4 1",
                                        "design player_difficulty_setting:Beginner_to_Expert 1",
                                        "design tutorial:first_round:knock 1"}));
    Engine::LogCapture log(false);
    // With no strings there is no name to send, so the id goes into the error message instead.
    Analytics::OnTutorial(999, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Could not track analytics OnTutorial event: Stage with id 999 not found!"));
}
