#pragma once
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/routine/RoutineTask.h"

namespace Engine {

class Routine;

namespace Detail {

// Awaiters of routines carry this tag; only they may be awaited inside a Routine, so every wait is
// known to the scheduler.
template <typename A>
concept RoutineAwaiter = requires { typename std::remove_cvref_t<A>::IsRoutineAwaiter; };

// Tweens, sequences and routine handles expose a waitable; `co_await tween` waits for it to end.
template <typename W>
concept HasWaitable = requires(const std::remove_cvref_t<W>& w) {
    { w.GetWaitable() } -> std::convertible_to<std::shared_ptr<const IWaitable>>;
};

// Waits until a waitable says it is over (a tween completes or is killed, a routine ends).
class WaitForWaitable {
public:
    using IsRoutineAwaiter = void;
    explicit WaitForWaitable(std::shared_ptr<const IWaitable> waitable) : _waitable(std::move(waitable)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(RoutineCoroutine handle);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<const IWaitable> _waitable;
};

// Stops requested so far (RoutineScheduler::StopCount).
std::uint64_t CurrentStopCount();

// Awaits a named awaiter through a pointer.
template <typename A>
class AwaiterRef {
public:
    explicit AwaiterRef(A& awaiter) noexcept : _awaiter(&awaiter) {}
    bool await_ready() { return _awaiter->await_ready(); }
    bool await_suspend(RoutineCoroutine handle) { return _awaiter->await_suspend(handle); }
    decltype(auto) await_resume() { return _awaiter->await_resume(); }

private:
    A* _awaiter;
};

struct RoutinePromise {
    // The task whose chain this frame belongs to. Until the routine is started or awaited, its own
    // provisional task (owned here) records the wait its first step stopped at.
    RoutineTask* Task = nullptr;
    std::unique_ptr<RoutineTask> Provisional;
    RoutineCoroutine Parent;
    std::exception_ptr Exception;
    bool ExceptionObserved = false;
    std::uint64_t CreatedAtStop = CurrentStopCount();

    Routine get_return_object() noexcept;
    // Eager: the first step runs when the routine function is called.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { Exception = std::current_exception(); }

    template <typename A>
        requires(RoutineAwaiter<A> && !std::is_lvalue_reference_v<A>)
    A&& await_transform(A&& awaiter) const noexcept {
        // g++ 12 destroys some temporaries of a co_await expression twice (aggregates among them).
        static_assert(!std::is_aggregate_v<std::remove_cvref_t<A>>,
                      "routine awaiters need a user-declared constructor");
        return std::forward<A>(awaiter);
    }
    // A named awaiter (`Routine r = ...; co_await r;`) is awaited in place, never copied.
    template <typename A>
        requires RoutineAwaiter<A&>
    AwaiterRef<A> await_transform(A& awaiter) const noexcept {
        return AwaiterRef<A>(awaiter);
    }
    template <typename W>
        requires(HasWaitable<W> && !RoutineAwaiter<W>)
    WaitForWaitable await_transform(W&& waitable) const {
        return WaitForWaitable(waitable.GetWaitable());
    }
};

// Records the wait on the routine's task (made provisional when the routine is not started yet);
// returns false when the routine was stopped and must stay suspended for good.
bool BeginWait(RoutineCoroutine handle);
RoutineTask* EnsureTask(RoutineCoroutine handle);
// An exception nobody awaited: reported through the core log.
void ReportUnobserved(RoutinePromise& promise);

} // namespace Detail

// The return type of a resumable routine:
//     Engine::Routine Blink(Image* image) { while (true) { ...; co_await Engine::WaitSeconds(0.5f); } }
// Eager: calling the function runs it at once up to its first wait. Then hand it to an owner
// (Component::StartRoutine) to let the frame loop run the rest, or await it (`co_await Blink(image)`)
// to run it to its end before the awaiting routine goes on. A Routine dropped unstarted is freed at its
// wait. Lambdas: name the lambda before awaiting its result, and capture only pointers, references or
// plain values (g++ 12), or start it with StartRoutine(lambda), which keeps the lambda alive.
class [[nodiscard]] Routine {
public:
    using promise_type = Detail::RoutinePromise;
    using IsRoutineAwaiter = void;

    Routine() noexcept = default;
    explicit Routine(Detail::RoutineCoroutine handle) noexcept : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const noexcept { return static_cast<bool>(_handle); }
    bool IsDone() const noexcept { return !_handle || _handle.done(); }

    // Awaiting a routine runs it (first step at once) and continues when it ends.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Detail::RoutineCoroutine parent);
    void await_resume();

    // Hands the frame over (scheduler).
    Detail::RoutineCoroutine Release() noexcept { return std::exchange(_handle, {}); }

private:
    void Reset() noexcept {
        if (_handle) {
            if (_handle.done()) Detail::ReportUnobserved(_handle.promise());
            _handle.destroy();
            _handle = {};
        }
    }
    Detail::RoutineCoroutine _handle;
};

inline Routine Detail::RoutinePromise::get_return_object() noexcept {
    return Routine(RoutineCoroutine::from_promise(*this));
}

} // namespace Engine
