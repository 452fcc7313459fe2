#pragma once
#include "engine/core/App.h"

namespace Engine {

// The frame loop of the page, on the browser's clock. The browser owns the loop, so a frame is a
// callback: the next one comes on the next animation frame while anything moves, and after a timeout
// as long as the app may sleep when nothing does (no frames drawn at rest). Input, resizes and
// messages wake it at once. One per page; it lives as long as the page.
class BrowserLoop {
public:
    explicit BrowserLoop(App& app);
    BrowserLoop(const BrowserLoop&) = delete;
    BrowserLoop& operator=(const BrowserLoop&) = delete;

    void Start();
    // A frame as soon as the browser draws again (the page's event listeners call this).
    void Wake();
    static BrowserLoop* Current();

private:
    static int OnAnimationFrame(double nowMs, void* self);
    static void OnTimeout(void* self);
    void Frame(double nowMs);
    void RequestAnimationFrame();

    App& _app;
    double _lastMs = -1.0;
    bool _animationFrameRequested = false;
    long _timeout = 0; // the pending timeout's id (0: none)
};

} // namespace Engine
