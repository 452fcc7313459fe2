// Runs under Xvfb: the real table scene in a real window, with the keyboard focus moved to another
// window and back by the X server. A glance at another window is not being away: it shows no
// advertisement and forfeits no online game, while hiding the window does both, as a phone's
// background does.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/app_fixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SdlWindow.h"
#include "online/MultiplayerController.h"
#include "preferences/MediaController.h"
#include "table/SettingSwitch.h"
#include "table/SettingsPopup.h"
#include "rules/NewGameOptions.h"
#include "services/SessionController.h"

namespace CorvaneLab::AppTest {
namespace {

constexpr const char* InterstitialShown = "Showing the stand-in interstitial";
constexpr const char* Forfeited = "it is forfeited";

class FocusWindow : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Past the tutorial stage from which interstitials may show.
        _store->SetInt("tutorial-stage-finished-400", 1);
        // The online help was read before: an online game starts with the search for an opponent.
        _store->SetInt("LeaderboardHelp", 1);
        // Sound as in a windowed run (the table scene has it only then), with one short playlist.
        Engine::AudioSystem& audio = Engine::AudioSystem::Instance();
        audio.Open();
        Engine::MusicTrack track;
        track.Name = "calm";
        audio.AddTrack(track);
        audio.AddPlaylist({"Default", {"calm"}});
        std::string error;
        _window = Engine::SdlWindow::Create("Gin Rummy", 1280, 720, error);
        ASSERT_TRUE(_window) << error;
        _other = SDL_CreateWindow("another program", 0, 0, 320, 240, SDL_WINDOW_SHOWN);
        ASSERT_NE(_other, nullptr) << SDL_GetError();
        Launch();
        if (HasFatalFailure()) return;
        _app->SetBackend(_window.get());
        _app->PauseChanged.Subscribe([this](bool paused) { _pauses += paused ? 1 : 0; });
        ASSERT_TRUE(Focus(_window->Window()));
    }
    void TearDown() override {
        _app.reset();
        if (_other) SDL_DestroyWindow(_other);
        _window.reset();
        Engine::AudioSystem::Instance().StopMusic();
        Engine::AudioSystem::Instance().Close();
        AppFixture::TearDown();
    }

    // Frames of the game while the X server delivers what was asked of it (the focus comes and goes
    // after a short delay in SDL); false when it has not happened within a few seconds.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            _window->WaitForEvents(20);
            _app->StepFrames(1);
        }
        _app->StepFrames(2);
        return true;
    }
    bool Focus(SDL_Window* window) {
        SDL_SetWindowInputFocus(window);
        const bool ours = window == _window->Window();
        return PumpUntil([this, ours] { return _app->IsFocused() == ours; });
    }
    // Another window takes the keyboard and gives it back; `whileAway` runs in between.
    void GlanceAway(const std::function<void()>& whileAway = {}) {
        ASSERT_TRUE(Focus(_other)) << "the focus did not leave the game's window";
        if (whileAway) whileAway();
        ASSERT_TRUE(Focus(_window->Window())) << "the focus did not come back";
    }
    void HideAndShow(const std::function<void()>& whileHidden) {
        SDL_HideWindow(_window->Window());
        ASSERT_TRUE(PumpUntil([this] { return _app->IsPaused(); }));
        whileHidden();
        SDL_ShowWindow(_window->Window());
        ASSERT_TRUE(PumpUntil([this] { return !_app->IsPaused(); }));
    }
    std::size_t Logged(const std::string& text) const {
        std::size_t count = 0;
        for (const auto& entry : _log.Entries()) count += entry.Message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    int SessionNumber() const { return SessionController::Instance()->GetCurrentSessionInfo().SessionNumber; }

    std::unique_ptr<Engine::SdlWindow> _window;
    SDL_Window* _other = nullptr;
    int _pauses = 0;
};

TEST_F(FocusWindow, ThreeFocusChangesShowNoInterstitialWhileHidingTheWindowDoes) {
    Run(6.0); // past the quiet start during which no interstitial shows
    const int session = SessionNumber();
    for (int i = 0; i < 3; ++i) GlanceAway([this] { Run(1.0); });
    Run(1.0);
    EXPECT_EQ(Logged(InterstitialShown), 0u);
    EXPECT_EQ(_pauses, 0);
    EXPECT_EQ(SessionNumber(), session);
    EXPECT_EQ(State(), StateNames::WaitForPlayer);

    // Away for real: back from a hidden window is a resume, and the interstitial rule applies.
    HideAndShow([this] { Run(1.0); });
    Run(1.0);
    EXPECT_EQ(_pauses, 1);
    EXPECT_EQ(Logged(InterstitialShown), 1u);
}

TEST_F(FocusWindow, ThreeFocusChangesOfMinutesEachForfeitNoOnlineGameWhileHidingTheWindowDoes) {
    MultiplayerController* online = MultiplayerController::Instance();
    ASSERT_NE(online, nullptr);
    auto now = MultiplayerController::Clock::now();
    online->SetClock([&now] { return now; });
    NewGameOptions options;
    options.Multiplayer = true;
    _controller->Trigger(StateTrigger::NewGame, options);
    const bool started = _app->RunUntil([this] { return _controller->GameContext().MultiplayerGame && State() == StateNames::WaitForPlayer && !_controller->GameContext().Busy; }, 60);
    if (!started) for (const auto& e : _log.Entries()) std::printf("%s\n", e.Message.c_str());
    ASSERT_TRUE(started);

    // Two minutes with another window in front each time: more than the minute an absence may last.
    for (int i = 0; i < 3; ++i) GlanceAway([&now] { now += std::chrono::minutes(2); });
    Run(1.0);
    EXPECT_EQ(Logged(Forfeited), 0u);
    EXPECT_TRUE(_controller->GameContext().MultiplayerGame);
    EXPECT_EQ(_pauses, 0);

    HideAndShow([&now] { now += std::chrono::minutes(2); });
    Run(2.0);
    EXPECT_EQ(Logged(Forfeited), 1u);
    EXPECT_FALSE(_controller->GameContext().MultiplayerGame) << "back to the game against the computer";
}

// The music keeps playing while another window has the keyboard, unless the player switched on the
// quiet in the settings; then it pauses with the focus and comes back with it.
TEST_F(FocusWindow, TheMusicPausesWithTheFocusOnlyWhenThePlayerChoseIt) {
    Engine::AudioSystem& audio = Engine::AudioSystem::Instance();
    ASSERT_NE(MediaController::Existing(), nullptr);
    ASSERT_EQ(audio.CurrentPlaylist(), std::optional<std::string>("Default"));
    bool pausedAway = true;
    GlanceAway([&] { pausedAway = audio.IsMusicPaused(); });
    EXPECT_FALSE(pausedAway) << "off by default";

    auto* popup = Popups().GetPopup<SettingsPopup>();
    Popups().Show(PopupNames::Settings);
    Settle();
    popup->SelectAccessibilityTab();
    ASSERT_NE(popup->MuteMusicUnfocusedSwitch, nullptr);
    EXPECT_FALSE(popup->MuteMusicUnfocusedSwitch->IsOn());
    Tap(popup->MuteMusicUnfocusedSwitch->GetObject()->Find("Switch"));
    Settle();
    EXPECT_TRUE(popup->MuteMusicUnfocusedSwitch->IsOn());
    EXPECT_EQ(_store->GetInt("MuteMusicWhenUnfocusedKey", 0), 1) << "stored for the next launch";

    GlanceAway([&] { pausedAway = audio.IsMusicPaused(); });
    EXPECT_TRUE(pausedAway);
    EXPECT_FALSE(audio.IsMusicPaused()) << "back with the focus";
    EXPECT_EQ(_pauses, 0);
}

} // namespace
} // namespace CorvaneLab::AppTest
