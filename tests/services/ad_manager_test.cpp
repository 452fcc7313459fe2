/*
 * Tests rewarded ads, the rules for showing interstitials, and the safe area of the screen. The
 * rewarded tests take the place of the ad plugin: they post its messages by object name to a scene
 * that holds the ad manager, then deliver them and look at the state and results seen through
 * CorvaneManager. The interstitial and safe area tests are mostly tables of inputs and expected
 * answers and need no scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LogCapture.h"
#include "services/AdSettings.h"
#include "services/CorvaneManager.h"
#include "services/corvane/AdManager.h"

using namespace CorvaneLab;

namespace {

struct Rewarded : ::testing::Test {
    Engine::Scene Scene{"ads"};
    // Points at the component created in the scene below, so it must not be used once Scene is
    // gone.
    Corvane::AdManager* Ads = nullptr;
    std::vector<bool> Results;

    void SetUp() override {
        Scene.Build([this](Engine::Scene& s) {
            Ads = s.CreateObject(Corvane::AdManager::ObjectName)->AddComponent<Corvane::AdManager>();
        });
    }
    // Runs before the fixture's members are destroyed, so the manager shuts down while the scene
    // and the Results vector that its callbacks write to still exist.
    void TearDown() override { CorvaneManager::Shutdown(); }
    void Play() {
        CorvaneManager::PlayRewarded([this](bool success) { Results.push_back(success); });
    }
    void Deliver(const char* method) {
        // Posting only queues the message; nothing reacts until DeliverMessages runs, so both
        // calls are needed before a test checks the outcome.
        Scene.PostMessage(Corvane::AdManager::ObjectName, method);
        Scene.DeliverMessages();
    }
};

} // namespace

TEST_F(Rewarded, TwoLoadsFillBothSlotsAndTwoPlaysUseThemUp) {
    EXPECT_FALSE(CorvaneManager::RewardedAvailable());
    Deliver("OnRewardedLoaded");
    Deliver("OnRewardedLoaded");
    // Each play uses up one loaded ad, so the second round still finds one available and a third
    // would not.
    for (int play = 0; play < 2; ++play) {
        ASSERT_TRUE(CorvaneManager::RewardedAvailable()) << play;
        Play();
        EXPECT_TRUE(CorvaneManager::RewardedPlaying());
        Deliver("OnRewardedCompleted");
        EXPECT_FALSE(CorvaneManager::RewardedPlaying());
    }
    EXPECT_FALSE(CorvaneManager::RewardedAvailable());
    EXPECT_EQ(Results, (std::vector<bool>{true, true}));
    Deliver("OnRewardedLoaded");
    EXPECT_TRUE(CorvaneManager::RewardedAvailable());
}

TEST_F(Rewarded, TheFirstAnswerDecidesAndLaterOnesChangeNothing) {
    Deliver("OnRewardedLoaded");
    Play();
    Deliver("OnRewardedCompleted");
    Deliver("OnRewardedClosed");
    // The close message that follows a completed ad adds no second result, so the reward callback
    // runs once per play.
    EXPECT_EQ(Results, std::vector<bool>{true});
    EXPECT_TRUE(Ads->CompletedRewarded());

    Deliver("OnRewardedLoaded");
    Play();
    // Starting another play resets the flag left by the previous one. Otherwise an ad closed early
    // could look completed.
    EXPECT_FALSE(Ads->CompletedRewarded());
    Deliver("OnRewardedClosed");
    Deliver("OnRewardedCompleted");
    // Here the close comes first and settles the play as a failure; the late completion cannot
    // turn it into a success.
    EXPECT_EQ(Results, (std::vector<bool>{true, false}));
    // Answers with nothing playing reach no callback.
    Deliver("OnRewardedCompleted");
    EXPECT_EQ(Results.size(), 2u);
}

TEST_F(Rewarded, WithoutThePluginObjectAPlayNeverCompletes) {
    Deliver("OnRewardedLoaded");
    Play();
    // No answer is delivered, so the play stays pending: the callback has not run and the playing
    // state holds.
    EXPECT_TRUE(CorvaneManager::RewardedPlaying());
    EXPECT_TRUE(Results.empty());
}

TEST(AdSettingsRules, InterstitialsWaitForTheControllerTheTutorialAndAnOfflineGame) {
    const AdSettings settings; // 5 s, stage 380, every flag on
    // Builds the conditions for one case. Negative seconds leave the time unset, which stands for
    // a controller that was never initialized. A stage counts as shown when it is at or below
    // shownStage, so 370 fails a required 380 while 1000 passes.
    auto conditions = [](double seconds, std::int32_t shownStage, bool online, bool screens = true,
                         bool context = true) {
        AdConditions c;
        c.ScreenControllerExists = screens;
        if (seconds >= 0) c.SecondsSinceGameControllerInitialized = seconds;
        c.IsTutorialStageShown = [shownStage](std::int32_t stage) { return shownStage >= stage; };
        c.HasGameContext = context;
        c.IsOnlineGame = online;
        return c;
    };
    // The three flags are the expected answers for resuming a game, forcing a new one and
    // finishing a round, in that order.
    struct Case {
        const char* Name;
        AdConditions Conditions;
        bool Resuming, ForceNewGame, FinishedRound;
    };
    // Exactly 5.0 seconds is enough and 4.9 is not. The last two rows show how the rules differ: a
    // missing screen controller blocks the first two placements but not the finished round, and a
    // missing game context does the reverse.
    const std::vector<Case> cases = {
        {"ready", conditions(5.0, 380, false), true, true, true},
        {"too early", conditions(4.9, 1000, false), false, false, false},
        {"controller not initialized", conditions(-1, 1000, false), false, false, false},
        {"tutorial not there yet", conditions(60, 370, false), false, false, false},
        {"online game", conditions(60, 1000, true), false, false, false},
        {"no screen controller", conditions(60, 1000, false, false), false, false, true},
        {"no game context", conditions(60, 1000, false, true, false), true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings.CanShowOnResumingGame(c.Conditions), c.Resuming) << c.Name;
        EXPECT_EQ(settings.CanShowOnForceNewGame(c.Conditions), c.ForceNewGame) << c.Name;
        EXPECT_EQ(settings.CanShowOnFinishedRound(c.Conditions), c.FinishedRound) << c.Name;
    }
    AdSettings off;
    off.ShowInterstitialOnResumingGame = off.ShowInterstitialOnForceNewGame = off.ShowInterstitialOnFinishedRound = false;
    // These conditions pass with the default settings, so the refusals below come from the
    // switched-off flags alone.
    const AdConditions ready = conditions(60, 1000, false);
    EXPECT_FALSE(off.CanShowOnResumingGame(ready) || off.CanShowOnForceNewGame(ready) || off.CanShowOnFinishedRound(ready));
}

TEST(SafeArea, InsetStringsBecomeTheRectangleFromTheBottomLeft) {
    using Rect = Engine::DeviceInfo::Rect;
    struct Case {
        const char* Insets;
        std::optional<Rect> Expected;
    };
    // The insets are top, bottom, left and right. On a 1080 by 1920 screen, 80/40/10/20 gives x 10
    // and y 40, width 1080 - 10 - 20 = 1050 and height 1920 - 80 - 40 = 1800. Anything but four
    // non-negative whole numbers gives no rectangle, and neither do insets that use up the full
    // height, such as 1000 + 920.
    const std::vector<Case> cases = {
        {"0/0/0/0", Rect{0, 0, 1080, 1920}},
        {"80/40/10/20", Rect{10, 40, 1050, 1800}},
        {"", std::nullopt},
        {"80/40/10", std::nullopt},
        {"80/40/10/20/5", std::nullopt},
        {"80/-40/10/20", std::nullopt},
        {"80/40/ten/20", std::nullopt},
        {"80//10/20", std::nullopt},
        {"80/40/10/20/", std::nullopt},
        {"1000/920/0/0", std::nullopt}, // nothing left of the screen
    };
    for (const Case& c : cases) EXPECT_EQ(CorvaneManager::ParseSafeArea(c.Insets, 1080, 1920), c.Expected) << c.Insets;
}

TEST(SafeArea, WithoutAnAnswerTheEnginesOwnAreaAndTheBannerTakesEightPercent) {
    Engine::DeviceInfo::SetScreenSize(1000, 500);
    Engine::DeviceInfo::ClearSafeArea();
    EXPECT_EQ(CorvaneManager::GetSafeArea(), (Engine::DeviceInfo::Rect{0, 0, 1000, 500}));
    // Eight percent of the height: 500 * 0.08 = 40. Taking the width would give 80.
    EXPECT_FLOAT_EQ(CorvaneManager::GetBannerHeight(), 40.0f);
}
