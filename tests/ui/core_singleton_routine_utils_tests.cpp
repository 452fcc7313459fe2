#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "common/SingletonComponent.h"
#include "engine/core/App.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "ui/ExtendedStack.h"
#include "ui/RoutineUtils.h"

using namespace CorvaneLab;

namespace {
class ScoreService : public SingletonComponent<ScoreService> {
public:
    int Value = 0;
};
class Plain : public Engine::Component {};
} // namespace

TEST(SingletonComponentTest, FirstInstanceWinsASecondWarnsAndStaysAliveAndLookUpRefills) {
    // The log is declared outside the inner block so that the App, and with it the scene, is gone
    // before the last Exists check.
    Engine::LogCapture log(false);
    {
        Engine::App app;
        EXPECT_EQ(ScoreService::Instance(), nullptr);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                                 "[SingletonComponent] Returning null instance for component of type ScoreService."));
        EXPECT_FALSE(ScoreService::Exists());

        Engine::Object* first = app.GetScene().CreateObject("first");
        ScoreService* a = first->AddComponent<ScoreService>();
        EXPECT_EQ(ScoreService::Instance(), a);
        ScoreService* b = app.GetScene().CreateObject("second")->AddComponent<ScoreService>();
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[SingletonComponent] Instance already set for type ScoreService"));
        EXPECT_EQ(ScoreService::Instance(), a);
        EXPECT_FALSE(b->IsDestroyed()) << "a second instance is not destroyed";

        // The stored instance goes with its component; the next read finds the remaining one.
        first->Destroy();
        app.StepFrames(1);
        // Exists does not search: it is false here although the second component is alive.
        // Instance does search and stores what it finds, so the order of these two checks matters.
        EXPECT_FALSE(ScoreService::Exists());
        EXPECT_EQ(ScoreService::Instance(), b);
    }
    EXPECT_FALSE(ScoreService::Exists());
}

TEST(RoutineUtilsTest, ScheduleRunsOnceAfterTheDelayAndStopsWithItsComponent) {
    Engine::App app;
    Engine::Object* holder = app.GetScene().CreateObject("holder");
    Plain* owner = holder->AddComponent<Plain>();
    int runs = 0;
    double ranAt = -1.0;
    RoutineUtils::Schedule(owner, [&] {
        ++runs;
        ranAt = app.GetClock().Time();
    }, 0.5f);
    app.RunFor(2.0);
    EXPECT_EQ(runs, 1);
    EXPECT_NEAR(ranAt, 0.5, 1e-6);

    int cancelled = 0;
    RoutineUtils::Schedule(owner, [&] { ++cancelled; }, 0.5f);
    // The owner goes before the 0.5 s are up, and the 1 s run passes the due time, so a call that
    // was still pending would show.
    holder->Destroy();
    app.RunFor(1.0);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(RoutineUtils::Schedule(nullptr, [] {}, 0.1f).IsRunning());
}

TEST(ExtendedStackTest, LastPushedIsTheTopAndEmptyPopOrPeekFails) {
    ExtendedStack<int> stack;
    for (int i = 1; i <= 5; ++i) stack.Push(i);
    EXPECT_EQ(stack.Peek(), 5);
    EXPECT_EQ(stack.Pop(), 5);
    // The stack holds 1, 2, 3, 4 after the pop. Removing 2 closes the gap and keeps the order,
    // with the bottom item first in Items.
    EXPECT_TRUE(stack.Remove(2));
    EXPECT_FALSE(stack.Remove(42));
    EXPECT_EQ(stack.Items(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(stack.Count(), 3);

    Engine::Random::SeedShared(11);
    ExtendedStack<int> shuffled(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8});
    shuffled.Shuffle();
    // Sorting makes the check independent of the order drawn: a shuffle may move items but not
    // lose or repeat them.
    std::vector<int> sorted = shuffled.Items();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    stack.Clear();
    try {
        stack.Pop();
        FAIL() << "pop of an empty stack must fail";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Stack is empty");
    }
    EXPECT_THROW(stack.Peek(), std::out_of_range);
}
