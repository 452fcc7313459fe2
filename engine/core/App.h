#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

// Owns the clock, the scene, the tween manager and the routine scheduler, and runs frames. One frame:
// input events -> queued messages -> Start of new components, then Update -> tweens -> routines ->
// deferred destruction (and scene switch) -> draw.
class App : public IBackendEvents {
public:
    using SceneFactory = std::function<void(Scene&)>;

    explicit App(Clock::Mode mode = Clock::Mode::Virtual, double fixedStep = 1.0 / 60.0);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The most recently created App that is still alive.
    static App* Current();

    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    Scene& GetScene() { return *_scene; }
    TweenManager& Tweens() { return _tweens; }
    RoutineScheduler& Routines() { return _routines; }

    // Not owned; may be null (tests).
    void SetBackend(IPlatformBackend* backend) { _backend = backend; }
    void SetRenderer(IRenderer* renderer) { _renderer = renderer; }
    void SetInputSink(IInputSink* sink) { _inputSink = sink; }
    IPlatformBackend* Backend() const { return _backend; }
    IRenderer* Renderer() const { return _renderer; }
    IInputSink* InputSink() const { return _inputSink; }

    // Scenes by name. LoadScene builds the scene at once when no frame runs, otherwise at the end of
    // the current frame. Unknown name: false and a warning.
    void RegisterScene(const std::string& name, SceneFactory factory);
    bool HasScene(const std::string& name) const;
    bool LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return _sceneName; }

    // One frame dt seconds after the previous one.
    void Step(double dt);
    // Virtual clock helpers: fixed steps.
    void StepFrames(int frames);
    void RunFor(double seconds);
    // Steps until predicate holds (checked after each frame); false when maxSeconds passed first.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);
    // The real loop: steps with the wall clock (the backend's) until Quit, sleeping while idle until
    // input or the next timed thing. Each frame advances game time by the wall time since the last
    // one. Returns 0.
    int Run();
    // The earliest game time something waits for: a routine's timed wait, a component's due update, a
    // tween's next step after a delay or interval, or the next look at routines' conditions.
    std::optional<double> NextTimedWake() const;
    // After a frame: how long the loop may sleep before the next one (until input or the next timed
    // thing, at most two seconds); none when the next frame is wanted at once. The browser's loop,
    // which cannot block, schedules itself by this.
    std::optional<double> IdleWaitSeconds() const;

    void Quit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    bool IsPaused() const { return _paused; }
    bool IsFocused() const { return _focused; }

    // Test input: queued and delivered at the next frame's input step, exactly like backend events.
    void InjectPointer(const PointerEvent& event) { OnPointer(event); }
    void InjectKey(const KeyEvent& event) { OnKey(event); }
    void InjectText(std::string text) { OnTextInput({TextEdit::Insert, std::move(text)}); }
    void InjectTextEdit(TextEdit edit) { OnTextInput({edit, {}}); }
    // Thread-safe; delivered at the next message step.
    void PostMessage(std::string objectName, std::string method, std::string payload = {});

    // Something changed on screen: draw at the end of this frame.
    void RequestRedraw() { _redrawRequested = true; }
    // Keep the real loop awake for the next frame (something polls every frame).
    void RequestFrame() { _frameRequested = true; }
    Vec2 WindowSize() const { return _windowSize; }
    void SetWindowSize(Vec2 size);
    bool IsInFrame() const { return _inFrame; }
    std::int64_t RenderedFrames() const { return _renderedFrames; }

    Event<int, int> WindowResized;
    Event<bool> PauseChanged;
    Event<bool> FocusChanged;
    Event<> SceneLoaded;

    // IBackendEvents.
    void OnPointer(const PointerEvent& event) override;
    void OnKey(const KeyEvent& event) override;
    void OnTextInput(const TextInputEvent& event) override;
    void OnQuitRequested() override { _quitRequested = true; }
    void OnPauseChanged(bool paused) override;
    void OnFocusChanged(bool focused) override;
    void OnWindowResized(int width, int height) override;
    void OnExposed() override {
        _redrawRequested = true;
        if (_renderer) _renderer->OnExposed();
    }

private:
    void BuildScene(const std::string& name);
    void DeliverInput();
    struct InputItem;
    void DeliverInput(const std::vector<InputItem>& items);
    void Draw();
    // Whether nothing wants a frame at once; when idle, `nextWake` gets NextTimedWake (the components'
    // due updates are looked through once for both).
    bool IsIdle(std::optional<double>& nextWake) const;
    std::optional<double> NextTimedWake(std::optional<double> updateDue) const;
    double WallSeconds() const;

    Clock _clock;
    TweenManager _tweens;
    RoutineScheduler _routines;
    std::unique_ptr<Scene> _scene;
    std::string _sceneName;
    std::map<std::string, SceneFactory> _factories;
    std::optional<std::string> _pendingScene;

    IPlatformBackend* _backend = nullptr;
    IRenderer* _renderer = nullptr;
    IInputSink* _inputSink = nullptr;

    struct InputItem {
        bool IsKey = false;
        bool IsText = false;
        PointerEvent Pointer;
        KeyEvent Key;
        TextInputEvent Text;
    };
    std::vector<InputItem> _input;
    MessageQueue _messages; // posted from any thread; handed to the scene at the message step
    bool _inputArrived = false;
    bool _textInputActive = false; // as last told to the backend

    std::atomic<bool> _quitRequested{false};
    bool _paused = false;
    bool _focused = true;
    bool _redrawRequested = true;
    bool _frameRequested = false;
    bool _inFrame = false;
    std::int64_t _renderedFrames = 0;
    Vec2 _windowSize{1920.0f, 1080.0f};
    App* _previous = nullptr;
};

} // namespace Engine
