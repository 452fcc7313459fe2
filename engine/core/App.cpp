#include "engine/core/App.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/CoreLog.h"

namespace Engine {
namespace {
App* g_currentApp = nullptr;
constexpr double kTimeEpsilon = 1e-9;
// At rest the loop sleeps until input or the next timed wait (routines, components that say when
// they next need an update). The bound keeps a component that polls the clock without saying so
// ticking at least every two seconds.
constexpr int kMaxIdleSleepMs = 2000;
// While nothing happens, routines waiting for a condition are looked at this often (what changes a
// condition, input or a tween or another routine, runs a frame and is seen at once).
constexpr double kConditionPollSeconds = 0.25;
// A timed wake this little after the condition poll would be due serves as the poll (an animation
// stepping every quarter second would otherwise wake the loop twice per step).
constexpr double kConditionPollSlack = 0.05;
} // namespace

// The placeholder scene keeps _scene non-null before the first LoadScene, as Step and the event
// handlers use it unchecked.
App::App(Clock::Mode mode, double fixedStep)
    : _clock(mode, fixedStep), _routines(&_clock), _scene(std::make_unique<Scene>("empty")),
      _previous(g_currentApp) {
    g_currentApp = this;
}

App::~App() {
    // Components first (their routines and tweens with them), then what is left.
    _scene.reset();
    _routines.StopAll();
    _tweens.KillAll(false);
    // Hands the role back to the App that was current before this one. If a newer App has taken
    // over, it is left in place.
    if (g_currentApp == this) g_currentApp = _previous;
}

App* App::Current() { return g_currentApp; }

void App::RegisterScene(const std::string& name, SceneFactory factory) { _factories[name] = std::move(factory); }

bool App::HasScene(const std::string& name) const { return _factories.count(name) > 0; }

// True means the request was accepted, not that the scene is already built. During a frame the old
// scene's code may still be running, so the build waits for the end of Step, and a later request
// in the same frame replaces an earlier one.
bool App::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        CoreLog::Warning("Scene '" + name + "' is not registered");
        return false;
    }
    if (_inFrame) {
        _pendingScene = name;
    } else {
        BuildScene(name);
    }
    return true;
}

void App::BuildScene(const std::string& name) {
    // Messages still waiting in the old scene are set aside and handed to the new one before it is
    // built, so a scene change does not lose them.
    MessageQueue carried;
    carried.MoveFrom(_scene->Messages());
    // The old scene goes first, so single-instance components of the new one register cleanly.
    _scene.reset();
    _scene = std::make_unique<Scene>(name);
    _scene->Messages().MoveFrom(carried);
    _sceneName = name;
    _scene->Build(_factories[name]);
    _redrawRequested = true;
    SceneLoaded.Invoke();
}

void App::SetWindowSize(Vec2 size) {
    if (size == _windowSize) return;
    _windowSize = size;
    _redrawRequested = true;
}

// The message waits in the App's own queue until Step moves it into the scene. Wake tells the
// backend about it, since Run may be sleeping in WaitForEvents.
void App::PostMessage(std::string objectName, std::string method, std::string payload) {
    _messages.Post(std::move(objectName), std::move(method), std::move(payload));
    if (_backend) _backend->Wake();
}

void App::OnPointer(const PointerEvent& event) {
    InputItem item;
    item.Pointer = event;
    _input.push_back(item);
    // Keeps IsIdle false, so Run does not start a long sleep right after a step that received
    // input.
    _inputArrived = true;
}

void App::OnKey(const KeyEvent& event) {
    InputItem item;
    item.IsKey = true;
    item.Key = event;
    _input.push_back(item);
    _inputArrived = true;
}

void App::OnTextInput(const TextInputEvent& event) {
    InputItem item;
    item.IsText = true;
    item.Text = event;
    _input.push_back(item);
    _inputArrived = true;
}

void App::OnPauseChanged(bool paused) {
    // Repeated reports of the same state stop here, so the scene and the listeners hear only of
    // changes.
    if (paused == _paused) return;
    _paused = paused;
    _scene->BroadcastApplicationPause(paused);
    PauseChanged.Invoke(paused);
    _redrawRequested = true;
}

void App::OnFocusChanged(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    _scene->BroadcastApplicationFocus(focused);
    FocusChanged.Invoke(focused);
}

void App::OnWindowResized(int width, int height) {
    SetWindowSize({static_cast<float>(width), static_cast<float>(height)});
    if (_renderer) _renderer->OnResize(width, height);
    WindowResized.Invoke(width, height);
    _redrawRequested = true;
}

void App::DeliverInput() {
    if (!_input.empty()) {
        std::vector<InputItem> items;
        // The swap leaves _input empty, so events queued by a handler go to the next delivery and
        // cannot disturb the loop over these. Without a sink the items are dropped.
        items.swap(_input);
        _redrawRequested = true;
        if (_inputSink) DeliverInput(items);
    }
    // A field may have started or ended editing during the input step or the last frame's updates.
    const bool wantsText = _inputSink && _inputSink->WantsTextInput();
    // The backend is told only when the wish changes, not on every frame.
    if (wantsText != _textInputActive) {
        _textInputActive = wantsText;
        if (_backend) _backend->SetTextInputActive(wantsText);
    }
}

void App::DeliverInput(const std::vector<InputItem>& items) {
    for (const auto& item : items) {
        // One try per item, so a handler that throws is reported and the remaining items still
        // arrive. WantsTextInput is also asked per item, because an earlier click in the same
        // batch may have moved the focus.
        try {
            if (item.IsText) {
                _inputSink->OnTextInput(*_scene, item.Text);
            } else if (item.IsKey) {
                // Keys typed into a field are its text, not the game's shortcuts.
                if (!_inputSink->WantsTextInput()) _inputSink->OnKey(*_scene, item.Key);
            } else {
                _inputSink->OnPointer(*_scene, item.Pointer);
            }
        } catch (...) {
            CoreLog::ReportException(std::current_exception(), "input handling");
        }
    }
}

void App::Draw() {
    if (!_renderer) {
        // Without a renderer nothing else would clear the flag, and IsIdle could never become
        // true.
        _redrawRequested = false;
        return;
    }
    if (_redrawRequested || _renderer->NeedsRedraw()) {
        // Cleared before Render, so a redraw requested while drawing survives into the next frame.
        _redrawRequested = false;
        try {
            _renderer->Render(*_scene);
        } catch (...) {
            CoreLog::ReportException(std::current_exception(), "drawing");
        }
        ++_renderedFrames;
    }
}

void App::Step(double dt) {
    struct FrameScope {
        bool& Flag;
        explicit FrameScope(bool& flag) : Flag(flag) { Flag = true; }
        ~FrameScope() { Flag = false; }
    } scope(_inFrame);

    _inputArrived = false;
    _frameRequested = false;
    if (_backend) _backend->PumpEvents(*this);
    _clock.Advance(dt);
    _tweens.BeginFrame();
    _routines.BeginFrame();

    DeliverInput();
    _scene->Messages().MoveFrom(_messages);
    if (!_scene->Messages().Empty()) {
        _scene->DeliverMessages();
        _redrawRequested = true;
    }
    _scene->StartPending();
    _scene->UpdateComponents(static_cast<float>(dt));

    if (_tweens.HasActive()) {
        // Tweens that only wait (a delay, an interval) change nothing on screen this frame.
        const bool moves = _tweens.QuietFor() <= dt + kTimeEpsilon;
        _tweens.Update(dt);
        if (moves) _redrawRequested = true;
    }
    _routines.Update();

    _scene->FlushDestroyed();
    if (_pendingScene) {
        std::string name = std::move(*_pendingScene);
        _pendingScene.reset();
        BuildScene(name);
    }
    Draw();
}

void App::StepFrames(int frames) {
    for (int i = 0; i < frames && !_quitRequested; ++i) Step(_clock.FixedStep());
}

void App::RunFor(double seconds) {
    const double target = _clock.Time() + seconds;
    while (_clock.Time() < target - kTimeEpsilon && !_quitRequested) Step(_clock.FixedStep());
}

// The predicate is tried before the first step and after each one, so a condition that already
// holds costs no frame. False means the time ran out or a quit was requested.
bool App::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    if (predicate()) return true;
    const double target = _clock.Time() + maxSeconds;
    while (_clock.Time() < target - kTimeEpsilon && !_quitRequested) {
        Step(_clock.FixedStep());
        if (predicate()) return true;
    }
    return false;
}

bool App::IsIdle(std::optional<double>& nextWake) const {
    if (_inputArrived || _frameRequested || _redrawRequested || _pendingScene) return false;
    if (_tweens.QuietFor() <= kTimeEpsilon || _routines.WaitsForFrame()) return false;
    if (_routines.ResumedThisFrame() && _routines.WaitsForCondition()) return false;
    if (!_scene->Messages().Empty() || !_messages.Empty()) return false;
    if (_renderer && _renderer->NeedsRedraw()) return false;
    const auto update = _scene->NextUpdateDue();
    if (update && *update <= _clock.Time()) return false;
    nextWake = NextTimedWake(update);
    return true;
}

double App::WallSeconds() const {
    if (_backend) return _backend->WallSeconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::optional<double> App::NextTimedWake() const { return NextTimedWake(_scene->NextUpdateDue()); }

std::optional<double> App::NextTimedWake(std::optional<double> update) const {
    std::optional<double> due = _routines.NextDueTime();
    if (update && (!due || *update < *due)) due = update;
    if (const double quiet = _tweens.QuietFor(); std::isfinite(quiet) && (!due || _clock.Time() + quiet < *due))
        due = _clock.Time() + quiet;
    if (_routines.WaitsForCondition() && (!due || _clock.Time() + kConditionPollSeconds + kConditionPollSlack < *due))
        due = _clock.Time() + kConditionPollSeconds;
    return due;
}

std::optional<double> App::IdleWaitSeconds() const {
    std::optional<double> due;
    if (!IsIdle(due)) return std::nullopt;
    double waitSeconds = kMaxIdleSleepMs / 1000.0;
    if (due) waitSeconds = std::min(waitSeconds, std::max(0.0, *due - _clock.Time()));
    return waitSeconds;
}

int App::Run() {
    const bool real = _clock.GetMode() == Clock::Mode::Real;
    double last = WallSeconds();
    while (!_quitRequested) {
        const double frameStart = WallSeconds();
        // Game time is wall time: whatever the loop slept through, and however long the last frame
        // took, counts in full, so timers and tweens end when they should whether or not anyone
        // touches the window.
        const double dt = real ? std::max(0.0, frameStart - last) : _clock.FixedStep();
        last = frameStart;
        Step(dt);
        if (_quitRequested || !real || !_backend) continue;

        const double spent = WallSeconds() - frameStart;
        std::optional<double> due;
        if (IsIdle(due)) {
            // Nothing animates: sleep until input or the next timed thing (bounded). The clock reads
            // this frame's start, and the frame itself took `spent` of the wait.
            double waitSeconds = kMaxIdleSleepMs / 1000.0;
            if (due) waitSeconds = std::min(waitSeconds, *due - _clock.Time() - spent);
            _backend->WaitForEvents(std::max(1, static_cast<int>(std::ceil(waitSeconds * 1000.0))));
        } else if (spent < _clock.FixedStep()) {
            // No vsync guarantee here: cap the pace at the fixed step, waking early for input.
            const int ms = static_cast<int>((_clock.FixedStep() - spent) * 1000.0);
            if (ms > 0) _backend->WaitForEvents(ms);
        }
    }
    return 0;
}

} // namespace Engine
