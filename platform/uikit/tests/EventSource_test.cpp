// Several listeners share a control's events and join or leave at any time.
#include "platform/uikit/EventSource.h"

#include <gtest/gtest.h>

#include "platform/uikit/ControlUI.h"

namespace ui {
namespace {

// Traces three deliveries. In the first, every listener returns true, so all three run and the
// source returns true (1,2,3). Once swallow is set, listener 2 returns false, delivery stops
// before 3, and the source returns false (1,2). After listener 2 is removed, only 1 and 3 run
// (1,3).
TEST(EventSource, ListenersHearEventsInJoinOrderUntilOneSwallowsIt) {
    CEventSource source;
    std::vector<int> heard;
    bool swallow = false;
    source.Add([&](TEventUI&) {
        heard.push_back(1);
        return true;
    });
    int second = source.Add([&](TEventUI&) {
        heard.push_back(2);
        return !swallow;
    });
    source.Add([&](TEventUI&) {
        heard.push_back(3);
        return true;
    });
    TEventUI event;
    EXPECT_TRUE(source(event));
    swallow = true;
    EXPECT_FALSE(source(event));
    source.Remove(second);
    // Removing an id that is already gone changes nothing: the next delivery still reaches
    // listeners 1 and 3.
    source.Remove(second);
    EXPECT_TRUE(source(event));
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 1, 2, 1, 3}));
}

TEST(EventSource, AListenerThatLeavesDuringDeliveryIsNotCalledAgain) {
    CEventSource source;
    std::vector<int> heard;
    int second = 0;
    source.Add([&](TEventUI&) {
        heard.push_back(1);
        // second is captured by reference, so this reads the id that Add returns below, not the 0
        // it starts with.
        source.Remove(second);
        return true;
    });
    second = source.Add([&](TEventUI&) {
        heard.push_back(2);
        return true;
    });
    TEventUI event;
    source(event);
    source(event);
    EXPECT_EQ(heard, (std::vector<int>{1, 1}));
    // Only listener 2 left, so listener 1 remains and the source is not empty.
    EXPECT_FALSE(source.IsEmpty());
}

// DoEvent runs only when every listener passes the event on, so the second Event, with pass false,
// leaves handled at 1.
TEST(EventSource, ASwallowedEventDoesNotReachTheControl) {
    struct Counting : CControlUI {
        void DoEvent(TEventUI&) override { ++handled; }
        int handled = 0;
    } control;
    bool pass = true;
    control.OnEvent.Add([&](TEventUI&) { return pass; });
    TEventUI event;
    control.Event(event);
    pass = false;
    control.Event(event);
    EXPECT_EQ(control.handled, 1);
}

}  // namespace
}  // namespace ui
