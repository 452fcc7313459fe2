#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/SdlWindow.h"
#include "engine/core/Time.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/routine/WaitUntil.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

struct Recorder : IBackendEvents {
    std::vector<PointerEvent> Pointers;
    std::vector<KeyEvent> Keys;
    std::vector<bool> Pauses;
    std::vector<bool> Focus;
    int Exposes = 0;
    int Quits = 0;
    std::vector<std::pair<int, int>> Sizes;
    void OnPointer(const PointerEvent& e) override { Pointers.push_back(e); }
    void OnKey(const KeyEvent& e) override { Keys.push_back(e); }
    void OnQuitRequested() override { ++Quits; }
    void OnPauseChanged(bool paused) override { Pauses.push_back(paused); }
    void OnFocusChanged(bool focused) override { Focus.push_back(focused); }
    void OnWindowResized(int w, int h) override { Sizes.emplace_back(w, h); }
    void OnExposed() override { ++Exposes; }
};

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(SDL_Keycode sym, bool down = true, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event Window(Uint32 windowId, Uint8 event, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = event;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

} // namespace

TEST(SdlWindowTest, TranslatesMouseTouchKeysAndWindowEvents) {
    std::string error;
    auto window = SdlWindow::Create("Gin Rummy", 800, 600, error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_STREQ(SDL_GetWindowTitle(window->Window()), "Gin Rummy");
    EXPECT_NE(SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_NE(SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_ALLOW_HIGHDPI, 0u);

    const Uint32 id = SDL_GetWindowID(window->Window());
    Recorder r;
    window->Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), r);
    window->Translate(Mouse(SDL_MOUSEBUTTONUP, 10, 20, SDL_TOUCH_MOUSEID), r); // synthetic: dropped
    window->Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), r);
    window->Translate(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f), r);
    window->Translate(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f), r);
    window->Translate(Finger(SDL_FINGERDOWN, 79, 0.2f, 0.2f), r); // reuses the freed id
    ASSERT_EQ(r.Pointers.size(), 5u);
    EXPECT_EQ(r.Pointers[0].Type, PointerEventType::Down);
    EXPECT_EQ(r.Pointers[0].PointerId, 0);
    EXPECT_EQ(r.Pointers[0].Position, (Vec2{10.0f, 20.0f}));
    EXPECT_EQ(r.Pointers[1].PointerId, 1);
    EXPECT_EQ(r.Pointers[1].Position, (Vec2{400.0f, 150.0f}));
    EXPECT_EQ(r.Pointers[2].PointerId, 2);
    EXPECT_EQ(r.Pointers[3].Type, PointerEventType::Up);
    EXPECT_EQ(r.Pointers[3].PointerId, 1);
    EXPECT_EQ(r.Pointers[4].PointerId, 1);

    window->Translate(Key(SDLK_ESCAPE), r);
    window->Translate(Key(SDLK_AC_BACK), r);
    window->Translate(Key(SDLK_a), r);
    window->Translate(Key(SDLK_LEFT), r);
    window->Translate(Key(SDLK_TAB), r);
    window->Translate(Key(SDLK_F1), r);
    window->Translate(Key(SDLK_F5), r);
    // A held key's repeats come through, marked (the game decides which repeat).
    window->Translate(Key(SDLK_DOWN), r);
    window->Translate(Key(SDLK_DOWN, true, true), r);
    window->Translate(Key(SDLK_PAGEDOWN, true, true), r);
    window->Translate(Key(SDLK_DOWN, false), r);
    ASSERT_EQ(r.Keys.size(), 11u);
    EXPECT_EQ(r.Keys[0].Key, KeyCode::Back);
    EXPECT_EQ(r.Keys[1].Key, KeyCode::Back);
    EXPECT_EQ(r.Keys[2].Key, KeyCode::Character);
    EXPECT_EQ(r.Keys[2].Character, 'a');
    EXPECT_EQ(r.Keys[2].NativeCode, SDLK_a);
    EXPECT_EQ(r.Keys[3].Key, KeyCode::Left);
    EXPECT_EQ(r.Keys[4].Key, KeyCode::Tab);
    EXPECT_EQ(r.Keys[5].Key, KeyCode::F1);
    EXPECT_EQ(r.Keys[6].Key, KeyCode::Other);
    EXPECT_FALSE(r.Keys[7].Repeat);
    EXPECT_EQ(r.Keys[8].Key, KeyCode::Down);
    EXPECT_TRUE(r.Keys[8].Repeat);
    EXPECT_TRUE(r.Keys[8].Down);
    EXPECT_EQ(r.Keys[9].Key, KeyCode::PageDown);
    EXPECT_TRUE(r.Keys[9].Repeat);
    EXPECT_FALSE(r.Keys[10].Down);

    window->Translate(Window(id, SDL_WINDOWEVENT_MINIMIZED), r);
    window->Translate(Window(id, SDL_WINDOWEVENT_FOCUS_GAINED), r); // still minimised: no resume
    window->Translate(Window(id, SDL_WINDOWEVENT_RESTORED), r);
    window->Translate(Window(id, SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768), r);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window->Translate(quit, r);
    EXPECT_EQ(r.Pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(r.Sizes, (std::vector<std::pair<int, int>>{{1024, 768}}));
    EXPECT_EQ(r.Quits, 1);
}

namespace {
SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
} // namespace

// Pause means away (minimised, hidden, in the background), each reason lifted by its own opposite
// event; the keyboard focus coming and going is only a focus change.
TEST(SdlWindowTest, PausesWhileAwayAndReportsFocusApart) {
    std::string error;
    auto window = SdlWindow::Create("Gin Rummy", 800, 600, error);
    ASSERT_NE(window, nullptr) << error;
    const Uint32 id = SDL_GetWindowID(window->Window());
    struct Case {
        const char* Name;
        std::vector<SDL_Event> Events;
        std::vector<bool> Pauses;
        std::vector<bool> Focus;
    };
    const Case cases[] = {
        {"three focus changes", {Window(id, SDL_WINDOWEVENT_FOCUS_LOST), Window(id, SDL_WINDOWEVENT_FOCUS_GAINED),
                                 Window(id, SDL_WINDOWEVENT_FOCUS_LOST), Window(id, SDL_WINDOWEVENT_FOCUS_GAINED),
                                 Window(id, SDL_WINDOWEVENT_FOCUS_LOST), Window(id, SDL_WINDOWEVENT_FOCUS_GAINED)},
         {}, {false, true, false, true, false, true}},
        {"minimised and restored", {Window(id, SDL_WINDOWEVENT_MINIMIZED), Window(id, SDL_WINDOWEVENT_RESTORED)}, {true, false}, {}},
        {"minimised and maximised", {Window(id, SDL_WINDOWEVENT_MINIMIZED), Window(id, SDL_WINDOWEVENT_MAXIMIZED)}, {true, false}, {}},
        {"restored without a minimise", {Window(id, SDL_WINDOWEVENT_MAXIMIZED), Window(id, SDL_WINDOWEVENT_RESTORED)}, {}, {}},
        {"hidden and shown", {Window(id, SDL_WINDOWEVENT_HIDDEN), Window(id, SDL_WINDOWEVENT_SHOWN)}, {true, false}, {}},
        {"shown while not hidden", {Window(id, SDL_WINDOWEVENT_SHOWN)}, {}, {}},
        {"the app to the background and back", {AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERBACKGROUND),
                                                AppEvent(SDL_APP_WILLENTERFOREGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
         {true, false}, {}},
        // A window manager minimises by hiding as well: one pause, over when both are undone.
        {"minimised and hidden, undone in turn",
         {Window(id, SDL_WINDOWEVENT_MINIMIZED), Window(id, SDL_WINDOWEVENT_HIDDEN), Window(id, SDL_WINDOWEVENT_FOCUS_LOST),
          Window(id, SDL_WINDOWEVENT_SHOWN), Window(id, SDL_WINDOWEVENT_FOCUS_GAINED), Window(id, SDL_WINDOWEVENT_RESTORED)},
         {true, false}, {false, true}},
        {"focus regained while minimised does not resume",
         {Window(id, SDL_WINDOWEVENT_MINIMIZED), Window(id, SDL_WINDOWEVENT_FOCUS_GAINED), Window(id, SDL_WINDOWEVENT_RESTORED)},
         {true, false}, {true}},
    };
    for (const Case& c : cases) {
        Recorder r;
        for (const SDL_Event& e : c.Events) window->Translate(e, r);
        EXPECT_EQ(r.Pauses, c.Pauses) << c.Name;
        EXPECT_EQ(r.Focus, c.Focus) << c.Name;
        EXPECT_FALSE(window->IsAway()) << c.Name;
    }
    // Shown, restored and uncovered: the next frame is drawn whole.
    Recorder r;
    window->Translate(Window(id + 1, SDL_WINDOWEVENT_MINIMIZED), r); // another window's
    window->Translate(Window(id + 1, SDL_WINDOWEVENT_FOCUS_LOST), r);
    EXPECT_TRUE(r.Pauses.empty());
    EXPECT_TRUE(r.Focus.empty());
    for (Uint8 e : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_EXPOSED}) window->Translate(Window(id, e), r);
    EXPECT_EQ(r.Exposes, 3);
}

// The app hears the focus apart from the pause: its components get OnApplicationFocus, not OnApplicationPause.
TEST(SdlWindowTest, TheAppPassesFocusToComponentsWithoutPausing) {
    struct Listener : Component {
        std::vector<bool> Pauses, Focus;
        void OnApplicationPause(bool paused) override { Pauses.push_back(paused); }
        void OnApplicationFocus(bool focused) override { Focus.push_back(focused); }
    };
    Engine::App app;
    Listener* listener = app.GetScene().CreateObject("l")->AddComponent<Listener>();
    app.OnFocusChanged(false);
    app.OnFocusChanged(false);
    EXPECT_FALSE(app.IsFocused());
    EXPECT_FALSE(app.IsPaused());
    app.OnFocusChanged(true);
    EXPECT_EQ(listener->Focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(listener->Pauses.empty());
}

namespace {
// Records how the real loop waits; never sleeps.
struct IdleProbe : IPlatformBackend {
    // Requested timeouts in milliseconds, in call order.
    std::vector<int> Waits;
    // Number of event pumps until the quit request. It is lowered before it is tested, so 4 asks
    // on the fourth pump; left at 0 it asks on the first.
    int QuitAfter = 0;
    void PumpEvents(IBackendEvents& events) override {
        if (--QuitAfter <= 0) events.OnQuitRequested();
    }
    void WaitForEvents(int timeoutMs) override { Waits.push_back(timeoutMs); }
    // Claims a real clock because the waits under test are those of the real-time loop.
    bool UsesRealClock() const override { return true; }
    Vec2 WindowSize() const override { return {800.0f, 600.0f}; }
};
// Adds nothing of its own; it only gives the routines below an owner.
struct Idle : Component {};
// Reads the clock in Update, and says when it next needs to.
struct Ticking : Component {
    // A point on the app's clock, not a delay.
    double Due = 0.0;
    std::optional<double> NextUpdateDue() const override { return Due; }
};
} // namespace

// Each block has its own App and probe, so no timer or tween leaks into the next case. As the
// probe returns from a wait at once, hardly any real time passes, and the last recorded wait stays
// close to the full time remaining.
TEST(AppRealLoopTest, SleepsWhenIdleUntilTheNextTimerAndNotWhileAnimating) {
    {
        App app(Clock::Mode::Real);
        IdleProbe probe;
        probe.QuitAfter = 4;
        app.SetBackend(&probe);
        app.Run();
        // The first frame draws; the quiet ones after it sleep the longest allowed time (at most one
        // wake-up every two seconds at rest).
        ASSERT_GE(probe.Waits.size(), 2u);
        // The last wait is checked, since an earlier one may still belong to the frame that draws.
        EXPECT_EQ(probe.Waits.back(), 2000);
    }
    {
        App app(Clock::Mode::Real);
        IdleProbe probe;
        probe.QuitAfter = 4;
        app.SetBackend(&probe);
        // Two timers, of 30 s and 0.04 s: the nearer one has to set the sleep.
        Idle* c = app.GetScene().CreateObject("o")->AddComponent<Idle>();
        auto timer = []() -> Routine { co_await WaitSeconds(30.0); };
        c->StartRoutine(timer);
        auto soon = []() -> Routine { co_await WaitSeconds(0.04); };
        c->StartRoutine(soon);
        app.Run();
        ASSERT_FALSE(probe.Waits.empty());
        // 0.04 s is 40 ms, less whatever the run has used up. The lower bound of 1 shows that the
        // loop still sleeps instead of spinning until the timer is due.
        EXPECT_LE(probe.Waits.back(), 40);
        EXPECT_GE(probe.Waits.back(), 1);
    }
    {
        // A component that needs an update in half a second: the sleep ends then, not later.
        App app(Clock::Mode::Real);
        IdleProbe probe;
        probe.QuitAfter = 4;
        app.SetBackend(&probe);
        Ticking* ticking = app.GetScene().CreateObject("t")->AddComponent<Ticking>();
        ticking->Due = app.GetClock().Time() + 0.5;
        app.Run();
        ASSERT_FALSE(probe.Waits.empty());
        EXPECT_LE(probe.Waits.back(), 500);
        // Leaves 100 ms for the time the frames themselves take before the last wait.
        EXPECT_GE(probe.Waits.back(), 400);
    }
    {
        App app(Clock::Mode::Real);
        IdleProbe probe;
        probe.QuitAfter = 6;
        app.SetBackend(&probe);
        float v = 0.0f;
        // At 60 s the tween far outlasts the six pumps, so each wait falls while it is animating.
        // One 60 Hz frame is 16.7 ms, hence the limit of 17.
        Tweens::To([&] { return v; }, [&](float n) { v = n; }, 1.0f, 60.0);
        app.Run();
        // Animating: only frame pacing waits (shorter than one 60 Hz frame), never the idle sleep.
        for (int w : probe.Waits) EXPECT_LE(w, 17);
    }
}

namespace {
// A window's loop on a wall clock of its own: time passes only while the loop waits (as long as it
// asked to) and a little for each frame's work, so the real loop runs through minutes without sleeping.
struct WallClockProbe : IPlatformBackend {
    double Now = 1000.0;
    double FrameCost = 0.002;
    int Waits = 0;
    void PumpEvents(IBackendEvents&) override { Now += FrameCost; }
    void WaitForEvents(int timeoutMs) override {
        Now += timeoutMs / 1000.0;
        ++Waits;
    }
    bool UsesRealClock() const override { return true; }
    Vec2 WindowSize() const override { return {800.0f, 600.0f}; }
    double WallSeconds() const override { return Now; }
};
// Counts a turn down by the frame's delta, as an on-screen timer does, and says when it ends.
struct Countdown : Component {
    double Left = 15.0;
    std::function<void()> Ended;
    void Update(float dt) override {
        if (Left <= 0.0) return;
        Left -= dt;
        if (Left <= 0.0 && Ended) Ended();
    }
    std::optional<double> NextUpdateDue() const override {
        if (Left <= 0.0) return std::nullopt;
        return Time::Now() + Left;
    }
};
struct Quitter : Component {
    double At = 10.0;
    void Update(float) override {
        if (Time::Now() >= At) App::Current()->Quit();
    }
    std::optional<double> NextUpdateDue() const override { return At; }
};
} // namespace

// Nobody touches the window: what counts game time still ends after that much wall time, whether it
// is a routine's wait, a countdown by frame deltas, a tween or a component's own due time.
TEST(AppRealLoopTest, GameTimeFollowsTheWallClockThroughIdleSleeps) {
    struct Case {
        const char* Name;
        double Seconds;
        double MovingSeconds; // of them, animating (frames at the frame rate)
        std::function<void(App&, Component&, std::function<void()>)> Start;
    };
    const std::vector<Case> cases{
        {"a routine's wait", 15.0, 0.0,
         [](App&, Component& owner, std::function<void()> done) {
             auto wait = [done]() -> Routine {
                 co_await WaitSeconds(15.0);
                 done();
             };
             owner.StartRoutine(wait);
         }},
        {"a turn timer counted by frame deltas", 15.0, 0.0,
         [](App& app, Component&, std::function<void()> done) {
             app.GetScene().CreateObject("timer")->AddComponent<Countdown>()->Ended = done;
         }},
        {"a tween after its delay", 4.0, 1.0,
         [](App&, Component&, std::function<void()> done) {
             static float v = 0.0f;
             Tweens::To([] { return v; }, [](float n) { v = n; }, 1.0f, 1.0).SetDelay(3.0).OnComplete(done);
         }},
        {"a --seconds limit", 10.0, 0.0,
         [](App& app, Component&, std::function<void()>) { app.GetScene().CreateObject("limit")->AddComponent<Quitter>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        App app(Clock::Mode::Real);
        WallClockProbe wall;
        app.SetBackend(&wall);
        const double startedAt = wall.Now;
        Idle* owner = app.GetScene().CreateObject("o")->AddComponent<Idle>();
        std::optional<double> endedAt;
        c.Start(app, *owner, [&] {
            endedAt = wall.Now;
            app.Quit();
        });
        // Far more wall time than it needs: a loop that loses time would still end, late.
        auto guard = [&app]() -> Routine {
            co_await WaitSeconds(120.0);
            app.Quit();
        };
        owner->StartRoutine(guard);
        app.Run();
        const double wallSeconds = (endedAt ? *endedAt : wall.Now) - startedAt;
        EXPECT_GE(wallSeconds, c.Seconds - 0.02);
        EXPECT_LE(wallSeconds, c.Seconds + 0.1);
        EXPECT_NEAR(app.GetClock().Time(), c.Seconds, 0.1);
        // Asleep between the timed things, not polling: a handful of waits beside the frames of motion.
        EXPECT_LE(wall.Waits, 12 + static_cast<int>(61 * c.MovingSeconds));
    }
}

namespace {
// Sets a flag at a time of its own (as input or a timer would), waking the loop for it.
struct FlagAt : Component {
    double At = 5.0;
    bool* Flag = nullptr;
    void Update(float) override {
        if (Time::Now() >= At) *Flag = true;
    }
    std::optional<double> NextUpdateDue() const override {
        if (*Flag) return std::nullopt;
        return At;
    }
};
} // namespace

// A routine waiting for a condition does not keep the window's loop at the frame rate: at rest the
// condition is looked at a few times a second, and a frame that changes it sees it at once.
TEST(AppRealLoopTest, ConditionWaitsAtRestAreLookedAtNowAndThenNotEveryFrame) {
    App app(Clock::Mode::Real);
    WallClockProbe wall;
    app.SetBackend(&wall);
    bool flag = false;
    FlagAt* setter = app.GetScene().CreateObject("setter")->AddComponent<FlagAt>();
    setter->Flag = &flag;
    std::optional<double> seenAt;
    auto waiting = [&app, &flag, &seenAt]() -> Routine {
        auto isSet = [&flag] { return flag; };
        co_await WaitUntil(isSet);
        seenAt = app.GetClock().Time();
        app.Quit();
    };
    setter->StartRoutine(waiting);
    app.Run();
    ASSERT_TRUE(seenAt.has_value());
    EXPECT_NEAR(*seenAt, 5.0, 0.01) << "seen in the frame that set it";
    // About four looks a second, not sixty frames.
    EXPECT_LE(wall.Waits, 5 * 4 + 4);
    EXPECT_GE(wall.Waits, 5 * 3);
}
