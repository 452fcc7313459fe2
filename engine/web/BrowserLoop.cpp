#include "engine/web/BrowserLoop.h"

#include <algorithm>
#include <cmath>

#include <emscripten.h>
#include <emscripten/html5.h>

namespace Engine {
namespace {
BrowserLoop* g_loop = nullptr;
}

BrowserLoop::BrowserLoop(App& app) : _app(app) { g_loop = this; }

BrowserLoop* BrowserLoop::Current() { return g_loop; }

void BrowserLoop::Start() { RequestAnimationFrame(); }

void BrowserLoop::Wake() {
    if (_timeout != 0) {
        emscripten_clear_timeout(_timeout);
        _timeout = 0;
    }
    RequestAnimationFrame();
}

void BrowserLoop::RequestAnimationFrame() {
    if (_animationFrameRequested) return;
    _animationFrameRequested = true;
    emscripten_request_animation_frame(&BrowserLoop::OnAnimationFrame, this);
}

int BrowserLoop::OnAnimationFrame(double nowMs, void* self) {
    auto* loop = static_cast<BrowserLoop*>(self);
    loop->_animationFrameRequested = false;
    loop->Frame(nowMs);
    return EM_FALSE; // each frame asks for the next one itself
}

void BrowserLoop::OnTimeout(void* self) {
    auto* loop = static_cast<BrowserLoop*>(self);
    loop->_timeout = 0;
    loop->Frame(emscripten_get_now());
}

void BrowserLoop::Frame(double nowMs) {
    // Game time is wall time, as on the desktop: what the page slept through counts in full.
    const double dt = _lastMs < 0 ? _app.GetClock().FixedStep() : std::max(0.0, (nowMs - _lastMs) / 1000.0);
    _lastMs = nowMs;
    _app.Step(dt);
    if (const std::optional<double> wait = _app.IdleWaitSeconds()) {
        if (_timeout != 0) emscripten_clear_timeout(_timeout);
        _timeout = emscripten_set_timeout(&BrowserLoop::OnTimeout, std::max(1.0, std::ceil(*wait * 1000.0)), this);
    } else {
        RequestAnimationFrame();
    }
}

} // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void gin_wake() {
    if (Engine::BrowserLoop* loop = Engine::BrowserLoop::Current()) loop->Wake();
}
