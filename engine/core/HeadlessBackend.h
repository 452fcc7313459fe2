#pragma once
#include "engine/core/Backend.h"

namespace Engine {

// No window: no OS events, virtual clock. Tests inject input through App::InjectPointer/InjectKey.
class HeadlessBackend : public IPlatformBackend {
public:
    explicit HeadlessBackend(Vec2 windowSize = {1920.0f, 1080.0f}) : _windowSize(windowSize) {}
    void PumpEvents(IBackendEvents& /*events*/) override {}
    void WaitForEvents(int /*timeoutMs*/) override {}
    bool UsesRealClock() const override { return false; }
    Vec2 WindowSize() const override { return _windowSize; }
    void SetWindowSize(Vec2 size) { _windowSize = size; }

private:
    Vec2 _windowSize;
};

} // namespace Engine
