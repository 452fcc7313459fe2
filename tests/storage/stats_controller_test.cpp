/*
 * Drives a StatisticsController over an in-memory preference store, checking which calls write the
 * counts and what a late list of tiers changes. Stored records are put in place before Awake,
 * which is when the controller takes them up. Counts then change in memory and reach the store on
 * a pause or on closing.
 */
#include <gtest/gtest.h>

#include "engine/platform/MemoryPreferenceStore.h"
#include "rules/GameContext.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "storage/StatisticsController.h"

using namespace CorvaneLab;

TEST(StatisticsControllerComponent, WritesWhenPausedAndWhenClosed) {
    Engine::MemoryPreferenceStore store;
    PlayerPrefsGameStorage storage(store);
    store.SetString("StatisticsKey", R"({"GamesStarted":2})");
    {
        StatisticsController controller(&storage);
        controller.Awake();
        EXPECT_EQ(controller.Statistics().GamesStarted, 2);
        controller.OnNewGameStarted(false);
        controller.OnApplicationPause(false); // resuming writes nothing
        EXPECT_EQ(store.GetString("StatisticsKey"), R"({"GamesStarted":2})");
        controller.OnApplicationPause(true);
        EXPECT_NE(store.GetString("StatisticsKey").find("\"GamesStarted\":3"), std::string::npos);
        // Counted after the pause has already written 3, so finding 4 below shows that closing the
        // controller writes too.
        controller.OnNewGameStarted(false);
        controller.OnDestroy();
    }
    EXPECT_NE(store.GetString("StatisticsKey").find("\"GamesStarted\":4"), std::string::npos);
}

TEST(StatisticsControllerComponent, TiersGivenLaterKeepTheCounts) {
    struct Tier : IOnlineTier {
        std::string CurrentTierId() const override { return "gold"; }
    } tier;
    Engine::MemoryPreferenceStore store;
    PlayerPrefsGameStorage storage(store);
    store.SetString("TierStatistics-gold", R"({"GamesStarted":5,"GamesWon":2,"GamesLost":3})");
    StatisticsController controller(&storage);
    controller.Awake();
    // Counted before any tier is known; SetTiers must leave this 1 in place while it loads the
    // stored gold record.
    controller.OnNewGameStarted(false);
    EXPECT_TRUE(controller.TierStatistics().empty());
    controller.SetTiers({"bronze", "gold"}, tier);
    ASSERT_EQ(controller.TierStatistics().size(), 2u);
    EXPECT_EQ(controller.TierStatistics()[1].second.GamesWon, 2);
    EXPECT_EQ(controller.Statistics().GamesStarted, 1);
    controller.OnNewGameStarted(true);
    // The tier object reports gold, so the stored 5 becomes 6.
    EXPECT_EQ(controller.TierStatistics()[1].second.GamesStarted, 6);
    EXPECT_EQ(controller.Statistics().MultiplayerGamesStarted, 1);
}
