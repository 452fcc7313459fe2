// The table in a window's loop, on a wall clock of the test's own (time passes while the loop waits):
// with nobody touching anything, game time keeps up with the wall clock, and an online turn timer
// runs out when its seconds have passed.
#include <functional>
#include <optional>
#include <vector>

#include "app_fixture.h"
#include "engine/core/Backend.h"
#include "online/MultiplayerHelpPopup.h"
#include "online/PlayerProfileControl.h"
#include "services/AdStandInView.h"
#include "services/CorvaneManager.h"

namespace CorvaneLab::AppTest {
namespace {

// The window's side of the loop, without a window: no events, and a clock that moves by what the
// loop waits and a little per frame. `Check` runs each frame; it may end the run.
struct WallClock : Engine::IPlatformBackend {
    double Now = 500.0;
    std::function<void(Engine::IBackendEvents&)> Check;
    void PumpEvents(Engine::IBackendEvents& events) override {
        Now += 0.001;
        if (Check) Check(events);
    }
    void WaitForEvents(int timeoutMs) override { Now += timeoutMs / 1000.0; }
    bool UsesRealClock() const override { return true; }
    Engine::Vec2 WindowSize() const override { return {1920.0f, 1080.0f}; }
    double WallSeconds() const override { return Now; }
};

class AppWallClock : public AppFixture {
protected:
    void SetUp() override {
        _clockMode = Engine::Clock::Mode::Real;
        AppFixture::SetUp();
    }
    // Runs the window's loop until `done` holds or `limit` wall seconds passed; the wall seconds it took.
    double RunWindowUntil(const std::function<bool()>& done, double limit) {
        _app->SetBackend(&_wall);
        const double start = _wall.Now;
        std::optional<double> endedAt;
        _wall.Check = [&](Engine::IBackendEvents& events) {
            if (done() && !endedAt) endedAt = _wall.Now;
            if (endedAt || _wall.Now - start > limit) events.OnQuitRequested();
        };
        _app->Run();
        _wall.Check = nullptr;
        return (endedAt ? *endedAt : _wall.Now) - start;
    }
    WallClock _wall;
};

TEST_F(AppWallClock, AtRestGameTimeKeepsUpWithTheWallClock) {
    Launch();
    const double gameStart = _app->GetClock().Time();
    const double wall = RunWindowUntil([] { return false; }, 10.0);
    EXPECT_NEAR(_app->GetClock().Time() - gameStart, wall, 0.05);
    EXPECT_EQ(State(), StateNames::WaitForPlayer);
}

TEST_F(AppWallClock, AnOnlineTurnTimerRunsOutOnTimeWithNobodyTouchingAnything) {
    Launch();
    // An online game, as a player asks for one: a rewarded advertisement first, watched to its end.
    ASSERT_TRUE(_app->RunUntil([] { return CorvaneManager::RewardedAvailable(); }, 60));
    NewGameOptions options;
    options.Multiplayer = true;
    _controller->Trigger(StateTrigger::NewGame, options);
    AdStandInView* ad = Find<AdStandInView>();
    ASSERT_NE(ad, nullptr);
    ASSERT_TRUE(_app->RunUntil([ad] { return ad->IsShowingAd() && ad->IsCompleted(); }, 60));
    ad->Close();
    PlayerProfileControl* player = Find<PlayerProfileControl>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(_app->RunUntil([&] {
        // The tiers' help shows before the first online game: the player closes it.
        if (auto* help = Popups().GetPopup<MultiplayerHelpPopup>(); help && help->IsShowing && !Popups().IsBusy()) help->OnClose();
        return _controller->GameContext().MultiplayerGame && State() == StateNames::WaitForPlayer &&
               !_controller->GameContext().Busy && player->IsTimerRunning();
    }, 60));
    const float left = player->RemainingTime();
    ASSERT_GT(left, 10.0f);

    const double wall = RunWindowUntil([player] { return !player->IsTimerRunning(); }, 120.0);
    EXPECT_GE(wall, left - 0.05);
    EXPECT_LE(wall, left + 0.2);
}

} // namespace
} // namespace CorvaneLab::AppTest
