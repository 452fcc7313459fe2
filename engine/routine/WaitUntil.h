#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/routine/Routine.h"

namespace Engine {

namespace Detail {
// g++ 12 destroys a lambda temporary of a co_await expression twice when its captures have destructors
// (measured: a captured shared_ptr is released twice). A named lambda, or one capturing only pointers,
// references and plain values, is safe.
template <typename F>
constexpr bool IsSafeAwaitCallable = std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
} // namespace Detail

// `co_await WaitUntil(predicate)`: goes on at once when the predicate holds, otherwise resumes at the
// routine step of the first frame where it holds.
class WaitUntil {
public:
    using IsRoutineAwaiter = void;
    template <typename F>
        requires std::is_invocable_r_v<bool, F&>
    explicit WaitUntil(F&& predicate) : _predicate(std::forward<F>(predicate)) {
        static_assert(Detail::IsSafeAwaitCallable<F>,
                      "name this lambda before co_await (its captures would be destroyed twice by g++ 12)");
    }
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
    template <typename F>
        requires std::is_invocable_r_v<bool, F&>
    explicit WaitWhile(F&& predicate) : _predicate(std::forward<F>(predicate)) {
        static_assert(Detail::IsSafeAwaitCallable<F>,
                      "name this lambda before co_await (its captures would be destroyed twice by g++ 12)");
    }
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Detail::RoutineCoroutine handle);
    void await_resume() const noexcept {}

private:
    std::function<bool()> _predicate;
};

} // namespace Engine
