/*
 * Pins down two rules of Event: handlers may subscribe and unsubscribe while a raise is running,
 * and a scoped subscription ends with its holder, even one that outlives the event.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Event.h"

namespace korvath {
namespace {

using ::testing::ElementsAre;

TEST(EventTest, SubscribersRunInOrderAndChangesDuringARaiseAreSafe) {
    Event<int> changed;
    std::vector<std::string> calls;
    // Captured by reference because the first handler needs an id that exists only after the
    // second Subscribe; it is set before Raise(1).
    Event<int>::Id second = 0;
    changed.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        changed.Unsubscribe(second);                                        // removed mid-raise: not called
        changed.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });  // from the next raise on
    });
    second = changed.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    changed.Raise(1);
    EXPECT_THAT(calls, ElementsAre("first 1"));
    calls.clear();
    // The first handler adds another late handler here, which stays silent during this raise, so
    // "late 2" appears once.
    changed.Raise(2);
    EXPECT_THAT(calls, ElementsAre("first 2", "late 2"));
}

TEST(EventTest, ScopedSubscriptionEndsWithItsHolderAndOutlivesTheEventSafely) {
    int count = 0;
    auto event = std::make_unique<Event<>>();
    {
        Subscription s = event->SubscribeScoped([&] { ++count; });
        event->Raise();
    }
    event->Raise();
    EXPECT_EQ(count, 1);

    Subscription late = event->SubscribeScoped([&] { ++count; });
    event.reset();
    late.Cancel();  // the event is gone: nothing to do, nothing to crash
    EXPECT_EQ(count, 1);
}

} // namespace
} // namespace korvath
