#pragma once
#include "engine/routine/Routine.h"

namespace Engine {

// `co_await WaitFrame()`: resumes in the next frame.
class WaitFrame {
public:
    using IsRoutineAwaiter = void;
    WaitFrame() noexcept {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Detail::RoutineCoroutine handle);
    void await_resume() const noexcept {}
};

} // namespace Engine
