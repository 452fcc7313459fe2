#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include <string>

#include "engine/core/Backend.h"
#include "engine/core/Event.h"
#include "engine/core/WindowPlacement.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

// The desktop window: resizable, high-DPI, and the event pump that turns SDL events into engine events
// (mouse and touch as pointers, Escape / AC_Back as Back, quit, resize). The app pauses while the
// window is minimised or hidden or the app is in the background, and only then; the keyboard focus
// going to another window is reported as a focus change, not a pause.
// F11 switches full screen (at the desktop's resolution) on and off; where no window manager does it
// (a bare X server), the window covers its display itself.
class SdlWindow : public IPlatformBackend {
public:
    // Whether a window can be shown: an X11 or Wayland display is named, or SDL_VIDEODRIVER picks a
    // driver explicitly (tests run on "dummy"). Checked before SDL starts, which would otherwise fall
    // back silently to an invisible offscreen window.
    static bool IsDisplayAvailable();
    // Initialises SDL video; null with the reason in error when it fails.
    static std::unique_ptr<SdlWindow> Create(const std::string& title, int width, int height, std::string& error);
    // At the given placement; a position that would leave the window on no display is centred instead.
    static std::unique_ptr<SdlWindow> Create(const std::string& title, const WindowPlacement& placement,
                                             std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return _window; }
    // Drawable size in pixels (differs from WindowSize on high-DPI screens).
    Vec2 DrawableSize() const;

    void PumpEvents(IBackendEvents& events) override;
    void WaitForEvents(int timeoutMs) override;
    bool UsesRealClock() const override { return true; }
    Vec2 WindowSize() const override;
    void Wake() override;
    void SetTextInputActive(bool active) override;

    // Translates one SDL event (public for the UI's own event extensions and tests).
    void Translate(const SDL_Event& event, IBackendEvents& events);
    // Minimised, hidden or in the background: the app is paused.
    bool IsAway() const { return _minimised || _hidden || _inBackground; }

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // The size and position as a window (the last ones while full screen or maximised) and the mode.
    WindowPlacement Placement() const;
    // Raised when the placement changed (moved, resized, full screen on or off).
    Event<> PlacementChanged;

private:
    explicit SdlWindow(SDL_Window* window) : _window(window) {}
    SDL_Window* _window;
    int PointerIdForFinger(std::int64_t fingerId, bool release);
    // Takes the window's size and position as its windowed placement unless it is full screen,
    // maximised or minimised.
    void RecordWindowedPlacement();
    // Full screen under X with no window manager to apply it: moves and sizes the window over its
    // display. Nothing elsewhere.
    void FillScreenIfUnmanaged();
    // While text input is on: the editing keys as text edits (true when the key was one of them).
    bool TranslateEditingKey(const SDL_Event& event, IBackendEvents& events);

    WindowPlacement _windowed;

    // Sets one reason for being away; a pause or resume is reported when being away as a whole changes.
    void SetAway(bool& reason, bool value, IBackendEvents& events);

    bool _minimised = false;
    bool _hidden = false;
    bool _inBackground = false;
    bool _textInput = false;
    std::vector<std::pair<std::int64_t, int>> _fingers; // SDL finger id -> pointer id (1..)
};

} // namespace Engine
