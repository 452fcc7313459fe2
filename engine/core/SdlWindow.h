#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include <string>

#include "engine/core/Backend.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

// The desktop window: resizable, high-DPI, and the event pump that turns SDL events into engine events
// (mouse and touch as pointers, Escape / AC_Back as Back, quit, minimise/restore, focus, resize).
class SdlWindow : public IPlatformBackend {
public:
    // Whether a window can be shown: an X11 or Wayland display is named, or SDL_VIDEODRIVER picks a
    // driver explicitly (tests run on "dummy"). Checked before SDL starts, which would otherwise fall
    // back silently to an invisible offscreen window.
    static bool IsDisplayAvailable();
    // Initialises SDL video; null with the reason in error when it fails.
    static std::unique_ptr<SdlWindow> Create(const std::string& title, int width, int height, std::string& error);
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

    // Translates one SDL event (public for the UI's own event extensions and tests).
    void Translate(const SDL_Event& event, IBackendEvents& events);

private:
    explicit SdlWindow(SDL_Window* window) : _window(window) {}
    SDL_Window* _window;
    int PointerIdForFinger(std::int64_t fingerId, bool release);

    bool _minimised = false;
    std::vector<std::pair<std::int64_t, int>> _fingers; // SDL finger id -> pointer id (1..)
};

} // namespace Engine
