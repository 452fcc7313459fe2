/*
 * Pins down how routines behave: the first step runs at the call, later steps run from App's
 * scheduler as frames are stepped, and stopping, destroying or dropping a routine frees its frame.
 * The fixture gives each test a fresh App with one owner component. Coroutines write to logs and
 * counters held by the test, which starts them, steps virtual frames of 1/60 s and compares what
 * was written. Lifetime guards placed in the coroutine frames are counted, and TearDown destroys
 * the App before requiring that none is left, so a test may end with routines still waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/CoreLog.h"
#include "engine/routine/WaitFrame.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/routine/WaitUntil.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

// Counts live instances, so that leaked, abandoned or twice-destroyed frames show up.
struct Lifetime {
    static inline int Live = 0;
    static inline int Destroyed = 0;
    Lifetime() { ++Live; }
    // Copies and moves count as well, because a by-value argument and the parameter made from it
    // in the coroutine frame are two objects, each with its own destructor call.
    Lifetime(const Lifetime&) { ++Live; }
    Lifetime(Lifetime&&) noexcept { ++Live; }
    ~Lifetime() {
        --Live;
        ++Destroyed;
    }
};

// An empty component, there only so that routines have something to belong to.
struct Owner : Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static counters outlive a test, so one that failed would otherwise spoil the next.
        Lifetime::Live = 0;
        Lifetime::Destroyed = 0;
        app = std::make_unique<App>();
        object = app->GetScene().CreateObject("owner");
        owner = object->AddComponent<Owner>();
    }
    void TearDown() override {
        // The App has to go first: it frees the routines still waiting, and only then does the
        // count show real leaks. object and owner belong to its scene and dangle from here on.
        app.reset();
        EXPECT_EQ(Lifetime::Live, 0) << "a routine frame was leaked or destroyed twice";
    }
    std::unique_ptr<App> app;
    Object* object = nullptr;
    Owner* owner = nullptr;
};

// The guard is a by-value parameter, so it lives in this coroutine's frame until the frame is
// freed.
Routine Leaf(std::vector<std::string>* log, Lifetime guard) {
    (void)guard;
    log->push_back("leaf start");
    co_await WaitFrame();
    log->push_back("leaf end");
}

// The Lifetime temporary passed to Leaf lives until the whole co_await expression ends, so it is
// counted during the wait alongside the guards of the two frames.
Routine Middle(std::vector<std::string>* log) {
    Lifetime guard;
    log->push_back("middle start");
    co_await Leaf(log, Lifetime{});
    log->push_back("middle after leaf");
}

// A frame whose stack position we can compare between resumes.
[[gnu::noinline]] std::uintptr_t StackMark() {
    // The function is kept out of line and the marker volatile so that the address is a real stack
    // address. Inlined into a coroutine, the variable could end up in the heap frame instead.
    volatile char marker = 0;
    return reinterpret_cast<std::uintptr_t>(&marker);
}

// Builds a chain of depth + 1 frames in which only the innermost waits, three times, noting its
// stack position after each resume. finished counts the frames that reach their end.
Routine Deep(int depth, std::vector<std::uintptr_t>* marks, int* finished) {
    Lifetime guard;
    if (depth > 0) {
        co_await Deep(depth - 1, marks, finished);
    } else {
        for (int i = 0; i < 3; ++i) {
            co_await WaitFrame();
            marks->push_back(StackMark());
        }
    }
    ++*finished;
}

} // namespace

TEST_F(RoutineTest, StartRunsFirstStepAtOnceAndAwaitRunsChildToItsEnd) {
    std::vector<std::string> log;
    RoutineHandle handle = owner->StartRoutine(Middle(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"middle start", "leaf start"}));
    EXPECT_FALSE(handle.IsDone());
    // One frame is enough for both: when the leaf ends, the routine awaiting it goes on in that
    // same frame.
    app->StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"middle start", "leaf start", "leaf end", "middle after leaf"}));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(app->Routines().RunningCount(), 0u);
    EXPECT_EQ(Lifetime::Live, 0);
}

TEST_F(RoutineTest, CallingTheFunctionRunsTheFirstStepAndDroppingItFreesTheFrame) {
    std::vector<std::string> log;
    {
        Routine r = Middle(&log);
        EXPECT_EQ(log, (std::vector<std::string>{"middle start", "leaf start"})) << "eager: first step at the call";
        EXPECT_FALSE(r.IsDone());
        EXPECT_EQ(Lifetime::Live, 3); // two frames' guards and the argument temporary of the await
    }
    EXPECT_EQ(Lifetime::Live, 0) << "an unstarted routine is freed at its wait";
    // Steps a frame after the drop to show that the scheduler no longer tries to resume the freed
    // leaf; the log stays at its two first-step entries.
    app->StepFrames(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, RoutinesMadeFirstAndAwaitedLaterRunSideBySide) {
    // Like starting several animations and then waiting for each: they all progress from the start.
    std::vector<std::string> log;
    auto body = [&]() -> Routine {
        // Both leaves run up to their wait at these calls, before either is awaited.
        Routine a = Leaf(&log, Lifetime{});
        Routine b = Leaf(&log, Lifetime{});
        co_await a;
        co_await b;
        log.push_back("both done @" + std::to_string(static_cast<int>(app->GetClock().FrameCount())));
    };
    owner->StartRoutine(body);
    app->StepFrames(2);
    // Both leaves end in frame 1, so awaiting the second costs no extra frame and the stamp is 1,
    // although two frames were stepped.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf start", "leaf start", "leaf end", "leaf end", "both done @1"}));
}

TEST_F(RoutineTest, DeepNestingResumesTheLeafFromTheSchedulerWithoutStackGrowth) {
    std::vector<std::uintptr_t> shallow, deep;
    int finishedShallow = 0, finishedDeep = 0;
    owner->StartRoutine(Deep(1, &shallow, &finishedShallow));
    owner->StartRoutine(Deep(20, &deep, &finishedDeep));
    // One guard per frame: depth 1 makes 2 frames and depth 20 makes 21.
    EXPECT_EQ(Lifetime::Live, 2 + 21);
    // The leaf waits three times, so the third frame ends it and, with it, its whole chain.
    app->StepFrames(3);
    ASSERT_EQ(shallow.size(), 3u);
    ASSERT_EQ(deep.size(), 3u);
    EXPECT_EQ(finishedShallow, 2);
    EXPECT_EQ(finishedDeep, 21);
    // Resumed by the scheduler, the leaf runs at the same stack depth however deep its chain is.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(shallow[i], deep[i]);
    EXPECT_EQ(Lifetime::Live, 0);
}

namespace {
// Has no wait, so it is finished by the time the call returns.
Routine CountingChild(int* count) {
    ++*count;
    co_return;
}
Routine ManySequentialChildren(int* count, int n) {
    for (int i = 0; i < n; ++i) co_await CountingChild(count);
}
} // namespace

// If each finished child went on into its parent through a nested call, 200000 of them would
// exhaust the stack. No frame is stepped, so the entire loop must finish inside the start.
TEST_F(RoutineTest, ChildrenThatEndAtOnceDoNotGrowTheStack) {
    int count = 0;
    RoutineHandle h = owner->StartRoutine(ManySequentialChildren(&count, 200000));
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(count, 200000);
}

namespace {
// A stop does not cut off code that is already running: the line after it still executes, and the
// routine ends at its next wait.
Routine StopsItsOwner(Component* owner, std::vector<std::string>* log) {
    Lifetime guard;
    log->push_back("before stop");
    owner->StopAllRoutines();
    log->push_back("after stop, before the next wait");
    co_await WaitFrame();
    log->push_back("must not run");
}
Routine WaitsLong(std::vector<std::string>* log) {
    Lifetime guard;
    co_await WaitSeconds(10.0);
    log->push_back("must not run either");
}
// Shows that a stop takes the whole chain, including the routine awaiting the one that made the
// call.
Routine Outer(Component* owner, std::vector<std::string>* log) {
    Lifetime guard;
    co_await StopsItsOwner(owner, log);
    log->push_back("outer must not continue");
}
} // namespace

TEST_F(RoutineTest, StopAllStopsEveryRoutineOfTheOwnerIncludingTheCallerAtItsNextWait) {
    std::vector<std::string> log;
    RoutineHandle waiting = owner->StartRoutine(WaitsLong(&log));
    Owner* other = app->GetScene().CreateObject("other")->AddComponent<Owner>();
    RoutineHandle unrelated = other->StartRoutine(WaitsLong(&log));
    app->StepFrames(1);
    // The arguments are evaluated first, so the stop happens inside Outer's first step, before
    // StartRoutine is entered. The routine must still count as stopped.
    RoutineHandle caller = owner->StartRoutine(Outer(owner, &log));
    EXPECT_EQ(log, (std::vector<std::string>{"before stop", "after stop, before the next wait"}));
    EXPECT_TRUE(waiting.IsDone());
    EXPECT_TRUE(caller.IsDone());
    EXPECT_FALSE(unrelated.IsDone());
    EXPECT_EQ(Lifetime::Live, 1); // only the other owner's routine is still alive
    // Long enough for the other owner's 10 s wait to end. Its message is the third entry, proving
    // that the stop left that routine alone.
    app->RunFor(11.0);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), "must not run either");
}

namespace {
Routine StopperInFrameLoop(Component* owner, bool* reached) {
    // Moves the stop out of the start call, so that it comes from a routine resumed by the
    // scheduler.
    co_await WaitFrame();
    owner->StopAllRoutines();
    // The condition holds already, but a stopped routine must not pass another wait.
    co_await WaitUntil([] { return true; });
    *reached = true;
}
} // namespace

TEST_F(RoutineTest, StopFromAResumedRoutineHoldsEvenWhenTheNextWaitIsAlreadySatisfied) {
    bool reached = false;
    RoutineHandle h = owner->StartRoutine(StopperInFrameLoop(owner, &reached));
    // The first frame reaches the stop; the second would show a routine that had only been
    // delayed.
    app->StepFrames(2);
    EXPECT_FALSE(reached);
    EXPECT_TRUE(h.IsDone());
}

TEST_F(RoutineTest, DestroyingOrDeactivatingTheOwnerFreesItsRoutines) {
    std::vector<std::string> log;
    RoutineHandle a = owner->StartRoutine(WaitsLong(&log));
    Object* second = app->GetScene().CreateObject("second");
    Owner* secondOwner = second->AddComponent<Owner>();
    RoutineHandle b = secondOwner->StartRoutine(WaitsLong(&log));
    EXPECT_EQ(Lifetime::Live, 2);

    // Deactivating frees the routines at once, with no frame stepped, unlike Destroy further down.
    second->SetActive(false);
    EXPECT_TRUE(b.IsDone());
    // The routine's first step runs at the call anyway; the refusal comes after it, so its frame
    // must be freed as well for the count below to reach 0.
    EXPECT_FALSE(secondOwner->StartRoutine(WaitsLong(&log)).IsRunning()) << "inactive objects run no routines";

    object->Destroy();
    EXPECT_FALSE(a.IsDone()) << "destruction is deferred to the end of the frame";
    app->StepFrames(1);
    EXPECT_TRUE(a.IsDone());
    EXPECT_EQ(Lifetime::Live, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, WaitSecondsIsExactOnTheVirtualClock) {
    // Table of wait lengths, started at different frames; each resumes at start + seconds exactly.
    struct Case {
        int startFrame;
        double seconds;
    };
    // Each non-zero length is a whole number of 1/60 s frames (0.05 s is 3, 2.25 s is 135), so
    // start + seconds falls exactly on a frame.
    const std::vector<Case> cases = {{0, 0.5}, {3, 0.05}, {7, 1.0}, {1, 0.0}, {10, 2.25}};
    for (const auto& c : cases) {
        // A separate App for each case, so that its clock starts afresh and startFrame counts from
        // there.
        App local;
        Owner* o = local.GetScene().CreateObject("o")->AddComponent<Owner>();
        local.StepFrames(c.startFrame);
        const double startedAt = local.GetClock().Time();
        const auto startFrame = local.GetClock().FrameCount();
        // Stays negative if the routine is never resumed, which fails either check below.
        double resumedAt = -1.0;
        std::int64_t resumedFrame = -1;
        auto body = [&]() -> Routine {
            co_await WaitSeconds(c.seconds);
            resumedAt = local.GetClock().Time();
            resumedFrame = local.GetClock().FrameCount();
        };
        o->StartRoutine(body);
        // The extra 0.1 s leaves room for the zero wait, which needs a frame although it lasts no
        // time.
        local.RunFor(c.seconds + 0.1);
        if (c.seconds > 0.0) {
            EXPECT_NEAR(resumedAt, startedAt + c.seconds, 1e-9) << "wait " << c.seconds;
        } else {
            EXPECT_EQ(resumedFrame, startFrame + 1) << "a zero wait still yields one frame";
        }
    }
}

TEST_F(RoutineTest, WaitUntilPassesAtOnceWhenTrueAndOtherwiseResumesInTheFrameItHolds) {
    int value = 0;
    int resumedFrame = -1;
    bool immediate = false;
    auto immediateBody = [&]() -> Routine {
        co_await WaitUntil([&] { return true; });
        immediate = true;
    };
    owner->StartRoutine(immediateBody);
    // No frame has been stepped yet, so a condition that already holds must not suspend the
    // routine.
    EXPECT_TRUE(immediate);

    auto body = [&]() -> Routine {
        co_await WaitUntil([&] { return value >= 3; });
        resumedFrame = static_cast<int>(app->GetClock().FrameCount());
    };
    owner->StartRoutine(body);
    for (int frame = 1; frame <= 5; ++frame) {
        // Set before the frame runs, so frame 3 is the first in which the condition sees a 3, and
        // the routine must resume in that frame, not in the next.
        value = frame;
        app->StepFrames(1);
    }
    EXPECT_EQ(resumedFrame, 3);
}

namespace {
// Captures with non-trivial destructors in lambdas and awaiter temporaries (g++ 12 double-destroy).
Routine TakesArguments(std::string text, Lifetime guard, std::vector<std::string>* out) {
    (void)guard;
    // text is read after this wait, so it has to come from the coroutine's own frame.
    co_await WaitFrame();
    out->push_back(text);
}
} // namespace

TEST_F(RoutineTest, ArgumentsAndAwaiterTemporariesAreDestroyedExactlyOnce) {
    std::vector<std::string> out;
    auto shared = std::make_shared<int>(5);
    auto body = [&out, shared]() -> Routine {
        // Forty characters are more than the usual small-string buffer holds, so the string owns
        // heap memory and destroying it twice would not go unnoticed.
        co_await TakesArguments(std::string(40, 'x'), Lifetime{}, &out);
        // Named before it is awaited, because a temporary lambda whose capture has a destructor is
        // refused; see the static_asserts at the end.
        const auto condition = [shared] { return *shared == 6; };
        co_await WaitUntil(condition);
        out.push_back("condition");
    };
    RoutineHandle h = owner->StartRoutine(body);
    // The first frame ends TakesArguments; in the second the condition is tested with the value
    // still 5, so the routine has to keep waiting.
    app->StepFrames(2);
    *shared = 6;
    app->StepFrames(1);
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(out, (std::vector<std::string>{std::string(40, 'x'), "condition"}));
    EXPECT_EQ(Lifetime::Live, 0);
}

TEST_F(RoutineTest, AwaitingAHandleOrATweenGoesOnInTheFrameItEnds) {
    std::vector<std::string> log;
    float value = 0.0f;
    auto inner = [&]() -> Routine {
        co_await WaitSeconds(0.5);
        log.push_back("inner done");
    };
    auto outer = [&]() -> Routine {
        RoutineHandle h = owner->StartRoutine(inner);
        // inner was started as a routine of its own, not called as a child, so this waits through
        // its handle.
        co_await h;
        log.push_back("after handle @" + std::to_string(static_cast<int>(app->GetClock().FrameCount())));
        Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25);
        co_await t;
        log.push_back("after tween @" + std::to_string(static_cast<int>(app->GetClock().FrameCount())));
        co_await Tween{}; // an empty handle does not wait
        co_await RoutineHandle{};
    };
    RoutineHandle h = owner->StartRoutine(outer);
    app->RunFor(1.0);
    EXPECT_TRUE(h.IsDone());
    // 0.5 s is 30 frames and the tween's 0.25 s another 15, which gives 45. A frame lost at either
    // hand-over would show in these stamps.
    EXPECT_EQ(log, (std::vector<std::string>{"inner done", "after handle @30", "after tween @45"}));
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(RoutineTest, KillingAnAwaitedTweenLetsTheRoutineGoOn) {
    float value = 0.0f;
    bool resumed = false;
    auto body = [&]() -> Routine {
        // The id lets the test kill the tween from outside; 5 s keeps it running long past the
        // frames stepped here.
        Tween t = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 5.0).SetId(42);
        co_await t;
        resumed = true;
    };
    owner->StartRoutine(body);
    app->StepFrames(2);
    // Returns how many tweens it killed. The waiting routine goes on in the next frame.
    EXPECT_EQ(Tweens::KillById(42), 1);
    app->StepFrames(1);
    EXPECT_TRUE(resumed);
    // Killing leaves the value where it was instead of jumping to the end.
    EXPECT_LT(value, 1.0f);
}

namespace {
Routine Throws() {
    // Puts the throw after a wait, so that it happens while the scheduler resumes the routine and
    // not in the starting call.
    co_await WaitFrame();
    throw std::runtime_error("boom");
}
Routine CatchesChild(bool* caught) {
    try {
        co_await Throws();
    } catch (const std::runtime_error&) {
        *caught = true;
    }
}
} // namespace

TEST_F(RoutineTest, ExceptionsReachTheAwaitingRoutineOrTheFrameLoop) {
    bool caught = false;
    owner->StartRoutine(CatchesChild(&caught));
    app->StepFrames(1);
    EXPECT_TRUE(caught);

    // The counter is shared by the whole process, so only its growth is compared.
    const auto before = CoreLog::UnhandledExceptionCount();
    // Nobody awaits this one, so the exception has no routine to go to: it is logged, and
    // StepFrames must not let it out.
    owner->StartRoutine(Throws());
    EXPECT_NO_THROW(app->StepFrames(1));
    EXPECT_EQ(CoreLog::UnhandledExceptionCount(), before + 1) << "reported, and the loop goes on";
    EXPECT_EQ(app->Routines().RunningCount(), 0u);
}

namespace {
Routine ThrowsAtOnce() {
    throw std::runtime_error("first step failed");
    // Not reached, but the co_return is what makes this function a coroutine. Without it the
    // exception would leave the call directly.
    co_return;
}
Routine AwaitsThrowingChild(bool* caught) {
    try {
        co_await ThrowsAtOnce();
    } catch (const std::runtime_error&) {
        *caught = true;
    }
}
} // namespace

TEST_F(RoutineTest, AnExceptionInTheFirstStepReachesTheAwaiterOrIsReportedOnce) {
    bool caught = false;
    // The child throws during the call, before it can be awaited, so the exception must be kept
    // until the co_await, where the catch sees it.
    EXPECT_TRUE(owner->StartRoutine(AwaitsThrowingChild(&caught)).IsDone());
    EXPECT_TRUE(caught);
    const auto before = CoreLog::UnhandledExceptionCount();
    EXPECT_TRUE(owner->StartRoutine(ThrowsAtOnce()).IsDone());
    { Routine dropped = ThrowsAtOnce(); }
    // One report for the routine that was started and one for the Routine that was dropped without
    // being started or awaited.
    EXPECT_EQ(CoreLog::UnhandledExceptionCount(), before + 2);
}

TEST_F(RoutineTest, StartedLambdaKeepsItsCapturesAliveUntilItEnds) {
    std::vector<std::string> out;
    {
        auto text = std::make_shared<std::string>("kept");
        // A lambda coroutine reads its captures through the lambda object, and this temporary dies
        // at the end of the statement, long before the wait is over. StartRoutine therefore has to
        // keep the lambda itself until the routine ends.
        owner->StartRoutine([text, &out]() -> Routine {
            co_await WaitSeconds(0.1);
            out.push_back(*text);
        });
    }
    app->RunFor(0.2);
    EXPECT_EQ(out, (std::vector<std::string>{"kept"}));
}

TEST_F(RoutineTest, IdlePolicyReportsFrameWaitsAndTheNextDueTime) {
    auto timed = [&]() -> Routine { co_await WaitSeconds(2.0); };
    owner->StartRoutine(timed);
    EXPECT_FALSE(app->Routines().NeedsNextFrame());
    ASSERT_TRUE(app->Routines().NextDueTime().has_value());
    // A point on the clock, not a remaining time; the two agree here because the clock still
    // stands at 0.
    EXPECT_DOUBLE_EQ(*app->Routines().NextDueTime(), 2.0);
    // The handle is kept in a named variable because the next routine captures it by reference.
    RoutineHandle longOne = owner->StartRoutine(timed);
    auto waitsForHandle = [&]() -> Routine { co_await longOne; };
    owner->StartRoutine(waitsForHandle);
    EXPECT_FALSE(app->Routines().NeedsNextFrame()) << "waiting for another routine needs no polling";
    auto framed = [&]() -> Routine { co_await WaitFrame(); };
    owner->StartRoutine(framed);
    // A single routine waiting for a frame is enough to rule out sleeping, whatever the timers
    // say.
    EXPECT_TRUE(app->Routines().NeedsNextFrame());
}

// Awaited lambdas whose captures have destructors are refused at compile time unless named first.
namespace {
// The shared_ptr capture gives this lambda a destructor that does real work, which is what the
// check looks for.
auto g_sharedCapture = [p = std::make_shared<int>(1)] { return *p > 0; };
auto g_plainCapture = [] { return true; };
// The plain type stands for a lambda passed as a temporary, the form that is refused.
static_assert(!Detail::IsSafeAwaitCallable<decltype(g_sharedCapture)>);
// The reference type stands for a named lambda: the awaiting code holds the object itself, so the
// same captures are accepted.
static_assert(Detail::IsSafeAwaitCallable<decltype(g_sharedCapture)&>);
// With no captures there is nothing to destroy, so even a temporary is accepted.
static_assert(Detail::IsSafeAwaitCallable<decltype(g_plainCapture)>);
} // namespace
