#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/routine/WaitFrame.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

struct Owner : Component {};

Routine WaitForever(std::int64_t* resumes) {
    for (;;) {
        co_await WaitFrame();
        ++*resumes;
    }
}

// One resume of a routine that waits a frame: the scheduler's per-frame cost per waiting routine.
void BM_RoutineResume(benchmark::State& state) {
    Clock clock;
    RoutineScheduler scheduler(&clock);
    std::int64_t resumes = 0;
    RoutineHandle handle = scheduler.Start(WaitForever(&resumes));
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        scheduler.Update();
    }
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    handle.Stop();
}
BENCHMARK(BM_RoutineResume);

// Advancing 100 running tweens by one frame.
void BM_TweenUpdate(benchmark::State& state) {
    TweenManager manager;
    std::vector<float> values(100, 0.0f);
    for (auto& v : values) {
        float* p = &v;
        manager.To([p] { return *p; }, [p](float n) { *p = n; }, 1.0f, 1.0e9).SetEase(Ease::OutQuad);
    }
    for (auto _ : state) {
        manager.Update(1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100);
}
BENCHMARK(BM_TweenUpdate);

struct Ticker : Component {
    int Ticks = 0;
    void Update(float) override { ++Ticks; }
};

// One whole frame of a scene with 500 updating components in 50 objects (no tweens, no routines).
void BM_FrameStep(benchmark::State& state) {
    App app;
    for (int o = 0; o < 50; ++o) {
        Object* object = app.GetScene().CreateObject("object");
        for (int c = 0; c < 10; ++c) object->AddComponent<Ticker>();
    }
    for (auto _ : state) app.Step(1.0 / 60.0);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_FrameStep);

} // namespace

BENCHMARK_MAIN();
