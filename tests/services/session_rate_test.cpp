#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "services/RateController.h"
#include "services/SessionController.h"
#include "storage/PlayerPrefsGameStorage.h"

using namespace CorvaneLab;

namespace {

// One device: its store and a clock the test moves.
struct Device {
    Engine::MemoryPreferenceStore Store;
    PlayerPrefsGameStorage Storage{Store};
    double Now = 0.0;
};

// One app run on the device: a scene with the session controller.
struct Launch {
    Engine::Scene Scene{"run"};
    SessionController* Sessions = nullptr;
    // The device is captured by reference: it must outlive the launch, and moving Now is seen at
    // the controller's next reading of the clock.
    explicit Launch(Device& device) {
        Scene.Build([&](Engine::Scene& s) {
            Sessions = s.CreateObject("Sessions")->AddComponent<SessionController>(device.Storage,
                                                                                   [&device] { return device.Now; });
        });
    }
};

} // namespace

TEST(Sessions, ALaunchOrALongAbsenceStartsOneAndOnlyForegroundTimeCounts) {
    Device device;
    {
        Launch run(device);
        EXPECT_EQ(run.Sessions->GetCurrentSessionInfo().SessionNumber, 1);
        struct Step {
            double Played, Away, PlayedAfter;
            int Session, Duration;
        };
        // 100 s played, 5 min away; 50 s played, 11 min away, 30 s played.
        for (const Step& step : {Step{100, 300, 0, 1, 100}, Step{50, 660, 30, 2, 30}}) {
            // In the first step 300 s away keeps session 1 at 100 s. The second brings it to 150
            // s, but 660 s away opens session 2, which holds just the 30 s played after the
            // return.
            device.Now += step.Played;
            run.Sessions->OnApplicationPause(true);
            run.Sessions->OnApplicationPause(true); // unfocused, then minimised: one absence
            device.Now += step.Away;
            run.Sessions->OnApplicationPause(false);
            device.Now += step.PlayedAfter;
            const SessionInfo info = run.Sessions->GetCurrentSessionInfo();
            EXPECT_EQ(info.SessionNumber, step.Session);
            EXPECT_EQ(info.DurationSeconds, step.Duration);
        }
        // 30 s plus 7.9 s is 37.9 s, reported as 37: the fraction is cut, not rounded.
        device.Now += 7.9;
        EXPECT_EQ(run.Sessions->GetCurrentSessionInfo().DurationSeconds, 37); // whole seconds
        // While away nothing counts; a resume without a pause (a focus event at start) changes nothing.
        run.Sessions->OnApplicationPause(true);
        device.Now += 100;
        EXPECT_EQ(run.Sessions->GetCurrentSessionInfo().DurationSeconds, 37);
    }
    // The first run's scene is gone by now, but its store remains. A launch opens a session by
    // itself, although the clock moved only 100 s since the last pause.
    Launch next(device);
    EXPECT_EQ(next.Sessions->GetCurrentSessionInfo().SessionNumber, 3);
    next.Sessions->OnApplicationPause(false);
    EXPECT_EQ(next.Sessions->GetCurrentSessionInfo().SessionNumber, 3);
    EXPECT_EQ(device.Store.GetInt("SessionNumberKey"), 3);
}

// The session count stops at the largest int32 instead of wrapping to a negative one, and a negative
// stored count (which the game never writes) is kept aside and counted from 0.
TEST(Sessions, TheCountNeitherWrapsNorAcceptsANegativeStoredNumber) {
    struct Case {
        int Stored;
        int Session;
        bool KeptAside;
    };
    for (const Case& c : {Case{2147483646, 2147483647, false}, Case{2147483647, 2147483647, false},
                          Case{-5, 1, true}, Case{-2147483647 - 1, 1, true}}) {
        Device device;
        device.Store.SetInt("SessionNumberKey", c.Stored);
        Launch run(device);
        EXPECT_EQ(run.Sessions->GetCurrentSessionInfo().SessionNumber, c.Session) << c.Stored;
        EXPECT_EQ(device.Store.GetInt("SessionNumberKey"), c.Session) << c.Stored;
        EXPECT_EQ(device.Store.HasKey("SessionNumberKey.broken"), c.KeptAside) << c.Stored;
        device.Now += 700;  // a long absence starts another session
        run.Sessions->OnApplicationPause(true);
        device.Now += 700;
        run.Sessions->OnApplicationPause(false);
        EXPECT_GT(run.Sessions->GetCurrentSessionInfo().SessionNumber, 0) << c.Stored;
    }
}

namespace {

// The starting values satisfy the conditions for asking: second session, 900 s long, stage 1000,
// last round won. Tests spoil them from there.
struct Prompt : ::testing::Test {
    Engine::MemoryPreferenceStore Store;
    PlayerPrefsGameStorage Storage{Store};
    SessionInfo Session{2, 900};
    std::int32_t Stage = 1000;
    std::optional<RoundResultTypes> LastRound = RoundResultTypes::PlayerWon;
    int Reviews = 0;

    std::unique_ptr<RateController> Make() {
        auto rate = std::make_unique<RateController>(RateSettings{}, Storage);
        // The callbacks capture the fixture, so a controller must not outlive it. The fourth one
        // is the review request, which is merely counted.
        rate->SetSources({[this] { return Session; }, [this] { return Stage; }, [this] { return LastRound; },
                          [this] { ++Reviews; }});
        return rate;
    }
};

} // namespace

TEST_F(Prompt, ShowsOnlyWhenEveryConditionHolds) {
    auto rate = Make();
    EXPECT_TRUE(rate->CanAskForRate());
    struct Case {
        const char* Name;
        SessionInfo Session;
        std::int32_t Stage;
        std::optional<RoundResultTypes> LastRound;
    };
    // Each case breaks one condition and keeps the others good. The first session lasts 5000 s, so
    // only its number can refuse; 899 s is one second short of the 900 that pass.
    for (const Case& c : {Case{"first session", {1, 5000}, 1000, RoundResultTypes::PlayerWon},
                          Case{"too short", {2, 899}, 1000, RoundResultTypes::PlayerWon},
                          Case{"tutorial running", {2, 900}, 370, RoundResultTypes::PlayerWon},
                          Case{"round lost", {2, 900}, 1000, RoundResultTypes::PlayerLost},
                          Case{"round drawn", {2, 900}, 1000, RoundResultTypes::Draw},
                          Case{"no round", {2, 900}, 1000, std::nullopt}}) {
        Session = c.Session;
        Stage = c.Stage;
        LastRound = c.LastRound;
        EXPECT_FALSE(rate->CanAskForRate()) << c.Name;
    }
    // LastRound is still empty from the last case, so the switch also drops the need for having
    // played a round.
    rate->RateSettings.ShowOnlyAfterWonRounds = false;
    EXPECT_TRUE(rate->CanAskForRate());
}

TEST_F(Prompt, AMiddlingRatingWaitsThreeSessionsAndAGoodOneEndsThePromptsWithOneReview) {
    auto rate = Make();
    // Session 2 is recorded as the one last asked in, so the wait of three ends at 2 + 3 = 5.
    rate->CompleteRate(3);
    EXPECT_EQ(Reviews, 0);
    for (int session = 2; session <= 5; ++session) {
        Session.SessionNumber = session;
        EXPECT_EQ(rate->CanAskForRate(), session == 5) << session;
    }
    rate->CompleteRate(5);
    EXPECT_EQ(Reviews, 1);
    // 45 sessions later the wait is long over, so a refusal can only come from the prompts having
    // ended.
    Session.SessionNumber = 50;
    EXPECT_FALSE(rate->CanAskForRate());
    // Stored: a new run knows it too.
    EXPECT_FALSE(Make()->CanAskForRate());
    EXPECT_TRUE(Store.GetInt("RateInfoCompletedKey"));
    // The two CompleteRate calls are what count as asking. Calling CanAskForRate changes neither
    // number, so the last asked session stays 5 and not 50.
    EXPECT_EQ(Store.GetInt("RateInfoAskedTimesKey"), 2);
    EXPECT_EQ(Store.GetInt("RateInfoLastAskedAtSessionKey"), 5);
}

TEST_F(Prompt, ClosingThreeTimesWithoutARatingEndsThePromptsForGood) {
    auto rate = Make();
    for (int time = 0; time < 3; ++time) {
        // Sessions 2, 5 and 8, each just far enough from the one before for the prompt to be
        // allowed again.
        Session.SessionNumber = 2 + 3 * time;
        ASSERT_TRUE(rate->CanAskForRate()) << time;
        // An empty rating means the prompt was closed. It still counts as asked, and the third one
        // marks the prompts completed.
        rate->CompleteRate(std::nullopt);
    }
    Session.SessionNumber = 100;
    EXPECT_FALSE(rate->CanAskForRate());
    EXPECT_TRUE(rate->Info().Completed);
    EXPECT_EQ(Reviews, 0);
}

// The prompt's counts are counts too: at the largest int32 the attempts stop there, and negative
// stored ones are refused.
TEST_F(Prompt, ItsStoredCountsNeitherWrapNorGoNegative) {
    Store.SetInt("RateInfoAskedTimesKey", 2147483647);
    Store.SetInt("RateInfoLastAskedAtSessionKey", -4);
    auto rate = Make();
    rate->CompleteRate(std::nullopt);
    EXPECT_EQ(Store.GetInt("RateInfoAskedTimesKey"), 2147483647);
    EXPECT_TRUE(Store.HasKey("RateInfoLastAskedAtSessionKey.broken"));
    EXPECT_FALSE(rate->CanAskForRate());
    Store.SetInt("RateInfoAskedTimesKey", -1);
    Store.SetInt("RateInfoCompletedKey", 0);
    Store.SetInt("RateInfoLastAskedAtSessionKey", 0);
    EXPECT_TRUE(Make()->CanAskForRate());  // read as never asked
}
