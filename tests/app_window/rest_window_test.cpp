// Runs under Xvfb: a first start (the consent and how-to-play popups, the tutorial's pointing hand
// tapping) drawn in a real window by the window's loop, on a wall clock of the test's own. At rest only
// the hand's picture changes: the loop wakes for it alone, and each change redraws the hand by itself
// instead of recording the whole table again.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/app_fixture.h"
#include "engine/core/Backend.h"
#include "engine/core/SdlWindow.h"
#include "engine/render/WindowRenderer.h"
#include "table/TapSpriteAnimation.h"

namespace CorvaneLab::AppTest {
namespace {

// The loop's side of a window without its events: the clock moves by what the loop waits and a
// little per frame; every frame is a wake-up.
struct CountingClock : Engine::IPlatformBackend {
    double Now = 100.0;
    int WakeUps = 0;
    std::function<void(Engine::IBackendEvents&)> Check;
    void PumpEvents(Engine::IBackendEvents& events) override {
        Now += 0.001;
        ++WakeUps;
        if (Check) Check(events);
    }
    void WaitForEvents(int timeoutMs) override { Now += timeoutMs / 1000.0; }
    bool UsesRealClock() const override { return true; }
    Engine::Vec2 WindowSize() const override { return {1280.0f, 720.0f}; }
    double WallSeconds() const override { return Now; }
};

class RestWindow : public AppFixture {
protected:
    void SetUp() override {
        _skipTutorial = false;
        _clockMode = Engine::Clock::Mode::Real;
        AppFixture::SetUp();
        _store->DeleteKey("gdprconsent");
        std::string error;
        _window = Engine::SdlWindow::Create("Gin Rummy", 1280, 720, error);
        ASSERT_TRUE(_window) << error;
        _renderer = Engine::WindowRenderer::Create(_window->Window(), error);
        ASSERT_TRUE(_renderer) << error;
    }
    void TearDown() override {
        _app.reset();
        AppFixture::TearDown();
    }
    // Runs the window's loop (once: it ends on a quit) for this many seconds of the test's wall clock;
    // `atRest` runs once, when `settle` seconds have passed.
    void RunWindow(double settle, double seconds, const std::function<void()>& atRest) {
        _app->SetBackend(&_clock);
        const double start = _clock.Now;
        bool rested = false;
        _clock.Check = [&](Engine::IBackendEvents& events) {
            if (!rested && _clock.Now >= start + settle) {
                rested = true;
                atRest();
            }
            if (_clock.Now >= start + settle + seconds) events.OnQuitRequested();
        };
        _app->Run();
        _clock.Check = nullptr;
    }
    std::unique_ptr<Engine::SdlWindow> _window;
    std::unique_ptr<Engine::WindowRenderer> _renderer;
    CountingClock _clock;
};

TEST_F(RestWindow, AFirstStartAtRestWakesAndRedrawsOnlyForThePointingHand) {
    Build();
    ASSERT_FALSE(HasFatalFailure());
    _app->SetRenderer(_renderer.get());
    constexpr double Seconds = 20.0;
    int wakeUps = 0;
    std::int64_t frames = 0, pictureFrames = 0;
    TapSpriteAnimation* hand = nullptr;
    // The popups come in and settle first.
    RunWindow(5.0, Seconds, [&] {
        for (TapSpriteAnimation* cycler : _app->GetScene().FindObjectsOfType<TapSpriteAnimation>(false))
            if (cycler->GetObject()->ActiveInHierarchy()) hand = cycler;
        wakeUps = _clock.WakeUps;
        frames = _renderer->FramesDrawn();
        pictureFrames = _renderer->PictureFramesDrawn();
    });
    if (!_renderer->DrawsPartialFrames()) GTEST_SKIP() << "no renderer that keeps its last frame here";
    ASSERT_NE(hand, nullptr) << "the pointing hand shows on a first start";
    const auto drawn = _renderer->FramesDrawn() - frames;
    const auto recorded = drawn - (_renderer->PictureFramesDrawn() - pictureFrames);
    // The hand changes its picture every quarter of a second: about 80 frames, none recorded whole.
    EXPECT_GE(drawn, 60);
    EXPECT_LE(drawn, 90);
    EXPECT_LE(recorded, 1);
    // One wake-up per change of the hand's picture (the condition waits of the popups' routines are
    // looked at then), and a few for the table's inactivity check every few seconds.
    EXPECT_LE(_clock.WakeUps - wakeUps, static_cast<int>(Seconds * 6));
}

} // namespace
} // namespace CorvaneLab::AppTest
