#pragma once
#include <functional>
#include <utility>

#include "engine/routine/Routine.h"

namespace Engine {

// `co_await WaitUntil(predicate)`: goes on at once when the predicate holds, otherwise resumes at the
// routine step of the first frame where it holds. Name the lambda first when it captures anything that
// is not a pointer, reference or plain value (g++ 12).
class WaitUntil {
public:
    using IsRoutineAwaiter = void;
    explicit WaitUntil(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Detail::RoutineCoroutine handle);
    void await_resume() const noexcept {}

private:
    std::function<bool()> _predicate;
};

// `co_await WaitWhile(predicate)`: the opposite.
class WaitWhile {
public:
    using IsRoutineAwaiter = void;
    explicit WaitWhile(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Detail::RoutineCoroutine handle);
    void await_resume() const noexcept {}

private:
    std::function<bool()> _predicate;
};

} // namespace Engine
