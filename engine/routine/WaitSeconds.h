#pragma once
#include "engine/routine/Routine.h"

namespace Engine {

// `co_await WaitSeconds(0.5f)`: resumes at the first frame whose time is at least the waiting frame's
// time plus the seconds (never in the same frame).
class WaitSeconds {
public:
    using IsRoutineAwaiter = void;
    explicit WaitSeconds(double seconds) noexcept : _seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Detail::RoutineCoroutine handle);
    void await_resume() const noexcept {}

private:
    double _seconds;
};

} // namespace Engine
