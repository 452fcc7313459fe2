#pragma once
#include <concepts>
#include <coroutine>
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

struct RoutinePromise {
    RoutineTask* Task = nullptr;
    RoutineCoroutine Parent;
    std::exception_ptr Exception;

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { Exception = std::current_exception(); }

    template <typename A>
        requires RoutineAwaiter<A>
    A&& await_transform(A&& awaiter) const noexcept {
        // g++ 12 destroys some temporaries of a co_await expression twice (aggregates among them).
        static_assert(!std::is_aggregate_v<std::remove_cvref_t<A>>,
                      "routine awaiters need a user-declared constructor");
        return std::forward<A>(awaiter);
    }
    template <typename W>
        requires(HasWaitable<W> && !RoutineAwaiter<W>)
    WaitForWaitable await_transform(W&& waitable) const {
        return WaitForWaitable(waitable.GetWaitable());
    }
};

// Records the wait on the routine's task; returns false when the routine should go on at once.
bool BeginWait(RoutineCoroutine handle);

} // namespace Detail

// The return type of a resumable routine:
//     Engine::Routine Blink(Image* image) { while (true) { ...; co_await Engine::WaitSeconds(0.5f); } }
// Calling the function only creates the routine. Starting it (Component::StartRoutine) or awaiting it
// (`co_await Blink(image)`) runs it at once up to its first wait; awaiting runs it to its end before the
// awaiting routine goes on. Lambdas: name the lambda before awaiting its result, and capture only
// pointers, references or plain values (g++ 12), or start it with StartRoutine(lambda), which keeps the
// lambda alive.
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
