/*
 * Advances frame time by the step it is handed, while a steady clock separately measures real time
 * since construction.
 */
#include "engine/core/Clock.h"

namespace Engine {

Clock::Clock(Mode mode, double fixedStep)
    : _mode(mode), _fixedStep(fixedStep), _startedAt(std::chrono::steady_clock::now()) {}

double Clock::RealTimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _startedAt).count();
}

void Clock::Advance(double dt) {
    // A negative step becomes zero, so Time never runs backwards.
    if (dt < 0.0) dt = 0.0;
    _deltaTime = dt;
    _time += dt;
    ++_frameCount;
}

} // namespace Engine
