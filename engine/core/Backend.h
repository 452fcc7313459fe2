#pragma once
#include <chrono>

#include "engine/core/KeyEvent.h"
#include "engine/core/Math.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/TextInputEvent.h"

namespace Engine {

class Scene;

// Receives the frame's pointer and key events during the input step (the UI's hit testing).
class IInputSink {
public:
    virtual ~IInputSink() = default;
    virtual void OnPointer(Scene& scene, const PointerEvent& event) = 0;
    virtual void OnKey(Scene& scene, const KeyEvent& event) = 0;
    // Typing into the text field being edited.
    virtual void OnTextInput(Scene& /*scene*/, const TextInputEvent& /*event*/) {}
    // A text field is being edited: the backend sends text, and key presses do not reach the game.
    virtual bool WantsTextInput() const { return false; }
};

// Draws the scene at the end of a frame.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(Scene& scene) = 0;
    // True when the renderer itself wants a frame drawn (resize, expose, lost device, first frame).
    virtual bool NeedsRedraw() const { return false; }
    // The drawable size changed (window pixels).
    virtual void OnResize(int /*width*/, int /*height*/) {}
    // The window was shown or uncovered: what it showed may be gone, so the next frame is sent whole.
    virtual void OnExposed() {}
};

// What a platform backend reports; implemented by the App.
class IBackendEvents {
public:
    virtual ~IBackendEvents() = default;
    virtual void OnPointer(const PointerEvent& event) = 0;
    virtual void OnKey(const KeyEvent& event) = 0;
    virtual void OnTextInput(const TextInputEvent& /*event*/) {}
    virtual void OnQuitRequested() = 0;
    // The player is away: the window minimised or hidden, the app sent to the background (true); back
    // (false). The keyboard focus moving to another window is not away.
    virtual void OnPauseChanged(bool paused) = 0;
    // The keyboard focus came to the window (true) or went to another one (false).
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnWindowResized(int width, int height) = 0;
    virtual void OnExposed() = 0;
};

// The window/platform side of the frame loop.
class IPlatformBackend {
public:
    virtual ~IPlatformBackend() = default;
    // Translates every pending OS event into engine events.
    virtual void PumpEvents(IBackendEvents& events) = 0;
    // Blocks until an OS event arrives or timeoutMs passes (idle sleep). Headless: returns at once.
    virtual void WaitForEvents(int timeoutMs) = 0;
    // True when the frame loop should follow the wall clock.
    virtual bool UsesRealClock() const = 0;
    // The wall clock the real loop follows: monotonic seconds from any origin. Tests hand in a backend
    // whose time passes only when the loop waits, so the real loop runs without sleeping.
    virtual double WallSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    // Window size in logical pixels.
    virtual Vec2 WindowSize() const = 0;
    // Wakes a WaitForEvents in progress (messages posted from other threads). Thread-safe.
    virtual void Wake() {}
    // Text input on (an input method may show) or off; while on, typed text and the editing keys come
    // as text input events instead of key events.
    virtual void SetTextInputActive(bool /*active*/) {}
};

} // namespace Engine
