/*
 * Throws random waits, nested calls, stops and destroys at the routine system and then checks that
 * no coroutine frame survives. For each seed the test loop runs 600 frames, adding actors,
 * starting Wander routines on them and completing or killing tweens, while the routines themselves
 * stop, deactivate and destroy actors. World is the state both sides share, including the one
 * generator behind each random choice, so a failing seed can be run again. Guard counts the live
 * frames, and the count is read only after the App is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/App.h"
#include "engine/routine/WaitFrame.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/routine/WaitUntil.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

int g_live = 0;
// Lives as a local in each Wander frame, so the count follows the frames: a leak leaves it above
// zero and a double destroy takes it below. Copying is deleted to keep it at one guard per frame.
struct Guard {
    Guard() { ++g_live; }
    Guard(const Guard&) = delete;
    ~Guard() { --g_live; }
};

struct Actor : Component {
    float Value = 0.0f;
};

struct World {
    App* TheApp = nullptr;
    std::mt19937 Random{1234};
    // Not owned. The test's ObjectDestroying handler removes each pointer as its object is freed,
    // or later picks would touch dead objects.
    std::vector<Object*> Objects;
    std::vector<RoutineHandle> Handles;
    int Flag = 0;
    // Gives 0 to n - 1, so n must be at least 1; callers check for empty lists first.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }
    // Skips objects already marked for destruction or inactive, and returns null when none is
    // left.
    Actor* AnyActor() {
        std::vector<Actor*> live;
        for (Object* o : Objects) {
            if (!o->IsDestroyed() && o->ActiveInHierarchy()) live.push_back(o->GetComponent<Actor>());
        }
        return live.empty() ? nullptr : live[Pick(static_cast<int>(live.size()))];
    }
};

// Takes 1 to 4 random steps. self is used after waits without a check, which relies on the frame
// being freed together with its actor.
Routine Wander(World* w, Actor* self, int depth) {
    Guard guard;
    const int steps = 1 + w->Pick(4);
    for (int i = 0; i < steps; ++i) {
        switch (w->Pick(8)) {
        case 0: co_await WaitFrame(); break;
        case 1: co_await WaitSeconds(0.01 * w->Pick(20)); break;
        case 2: {
            // One to three above the present Flag, so the wait cannot pass at once. If Flag stops
            // short of it, the routine is still waiting at teardown, which is wanted.
            const int target = w->Flag + 1 + w->Pick(3);
            const auto condition = [w, target] { return w->Flag >= target; };
            co_await WaitUntil(condition);
            break;
        }
        case 3: {
            // Lengths run from 0 to 0.18 s. The ids 0 to 3 are the ones the test loop completes or
            // kills, so a tween can end under the routine awaiting it.
            Tween t = Tweens::To([self] { return self->Value; }, [self](float v) { self->Value = v; },
                                 static_cast<float>(w->Pick(10)), 0.02 * w->Pick(10))
                          .SetTarget(self->GetObject())
                          .SetId(w->Pick(4));
            co_await t;
            break;
        }
        case 4:
            // Bounds a chain at seven frames, depths 0 to 6; at the limit this step does nothing.
            if (depth < 6) co_await Wander(w, self, depth + 1);
            break;
        case 5:
            // The routine picked may have ended or been stopped already, or belong to this very
            // chain.
            if (!w->Handles.empty()) co_await w->Handles[w->Pick(static_cast<int>(w->Handles.size()))];
            break;
        case 6:
            // Stop every routine of a random actor, maybe our own.
            if (Actor* a = w->AnyActor()) a->StopAllRoutines();
            // A stopped routine runs on until its next wait, so if our own actor was hit, this is
            // where it ends.
            co_await WaitFrame();
            break;
        case 7:
            if (Actor* a = w->AnyActor()) {
                if (w->Pick(2) == 0) {
                    a->GetObject()->SetActive(false);
                } else {
                    a->GetObject()->Destroy();
                }
            }
            co_await WaitFrame();
            break;
        }
    }
}

} // namespace

TEST(RoutineStress, RandomWaitsStopsAndDestroysLeaveNoFrameBehind) {
    for (unsigned seed : {1234u, 7u, 99u, 2024u, 31337u}) {
        g_live = 0;
        {
            World w; // outlives the app: the destroy event below uses it during teardown
            w.Random.seed(seed);
            App app;
            w.TheApp = &app;
            // Routines destroy objects too: forget each one when it is freed.
            app.GetScene().ObjectDestroying.Subscribe([&w](Object* o) { std::erase(w.Objects, o); });
            for (int frame = 0; frame < 600; ++frame) {
                // Tops the pool up to 40 actors and beyond that adds one in about a quarter of the
                // frames, making up for those destroyed.
                if (w.Objects.size() < 40 || w.Pick(4) == 0) {
                    Object* o = app.GetScene().CreateObject("actor");
                    o->AddComponent<Actor>();
                    w.Objects.push_back(o);
                }
                for (Object* o : w.Objects) {
                    // Without this, deactivated actors would pile up and AnyActor would have fewer
                    // and fewer to pick from.
                    if (!o->ActiveSelf() && w.Pick(5) == 0) o->SetActive(true);
                }
                for (int k = 0; k < 3; ++k) {
                    // Wander runs to its first wait during the call, before StartRoutine receives
                    // it, so it may already have deactivated or destroyed its own actor.
                    if (Actor* a = w.AnyActor()) w.Handles.push_back(a->StartRoutine(Wander(&w, a, 0)));
                }
                if (w.Handles.size() > 64) w.Handles.erase(w.Handles.begin(), w.Handles.begin() + 32);
                switch (w.Pick(10)) {
                case 0: Tweens::CompleteById(w.Pick(4)); break;
                case 1: Tweens::KillById(w.Pick(4)); break;
                case 2: w.Flag += 1; break;
                default: break;
                }
                app.StepFrames(1);
            }
            // Makes sure routines are still suspended when the App goes, so the count below covers
            // frames freed in mid-wait.
            EXPECT_GT(app.Routines().RunningCount(), 0u);
        }
        EXPECT_EQ(g_live, 0) << "every routine frame is freed, seed " << seed;
    }
}
