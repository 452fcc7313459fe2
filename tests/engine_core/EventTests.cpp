// Events and the subscriptions that end themselves: whichever of the two goes first, nothing dangles.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Event.h"

namespace Engine {
namespace {

TEST(EventTest, ASubscriptionEndsWithItsHandleAndOutlivesItsEvent) {
    Event<int> event;
    int sum = 0;
    {
        Subscription first = event.Connect([&](int v) { sum += v; });
        Subscription second = event.Connect([&](int v) { sum += 10 * v; });
        event.Invoke(1);
        EXPECT_EQ(sum, 11);
        second.Reset();
        event.Invoke(1);
        EXPECT_EQ(sum, 12);
        EXPECT_EQ(event.Count(), 1u);
    }
    event.Invoke(1);
    EXPECT_EQ(sum, 12);
    EXPECT_TRUE(event.Empty());

    // The event goes first: the handle only forgets it (AddressSanitizer watches this).
    std::optional<Subscription> late;
    {
        Event<int> shortLived;
        late = shortLived.Connect([&](int v) { sum += v; });
        EXPECT_TRUE(late->Active());
    }
    EXPECT_FALSE(late->Active());
    late.reset();
}

TEST(EventTest, AMovedHandleKeepsTheSubscriptionAndAnAssignedOneEndsTheOld) {
    Event<> event;
    int a = 0, b = 0;
    Subscription kept = event.Connect([&] { ++a; });
    Subscription moved = std::move(kept);
    event.Invoke();
    EXPECT_EQ(a, 1);
    moved = event.Connect([&] { ++b; });  // ends the first subscription
    event.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, ACallbackMayEndItsOwnSubscriptionOrDestroyTheEventsOwnerWhileRaised) {
    Event<> event;
    int calls = 0;
    Subscription self;
    self = event.Connect([&] {
        ++calls;
        self.Reset();
    });
    Subscription other = event.Connect([&] { ++calls; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 3);

    struct Owner {
        Event<> Changed;
    };
    auto owner = std::make_unique<Owner>();
    Subscription gone = owner->Changed.Connect([&] { owner.reset(); });
    Subscription after = owner->Changed.Connect([&] { ++calls; });
    owner->Changed.Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(calls, 4);
}

TEST(EventTest, ACopiedEventHasTheCallbacksButTheSubscriptionsStayWithTheOriginal) {
    Event<int> original;
    int sum = 0;
    Subscription subscription = original.Connect([&](int v) { sum += v; });
    Event<int> copy = original;
    subscription.Reset();
    original.Invoke(1);
    copy.Invoke(2);
    EXPECT_EQ(sum, 2);
}

} // namespace
} // namespace Engine
