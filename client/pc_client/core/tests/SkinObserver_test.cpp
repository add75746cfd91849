/*
 * Tests SkinObserver, which holds SkinReceiver pointers and calls each receiver's receive, in
 * registration order, on broadcast. RecordingReceiver logs its name and the skin number into a
 * shared vector. It can also run a hook during receive, used here to destroy another receiver
 * mid-broadcast. The tests cover null and duplicate registrations, removal, receivers or observers
 * destroyed first, one receiver on two observers, and detachAll.
 */
#include "core/SkinObserver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingReceiver : public SkinReceiver {
public:
    // The log is held by reference and must outlive the receiver.
    RecordingReceiver(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    int receive(SkinChangedParam param) override {
        m_log.push_back(m_name + ":" + std::to_string(param.skin));
        if (onReceive) onReceive();
        // broadcast does not pass this value on; it still returns 0.
        return 7;
    }

    std::function<void()> onReceive;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(SkinObserver, BroadcastReachesReceiversInOrderOfRegistration) {
    std::vector<std::string> log;
    SkinObserver observer;
    RecordingReceiver a("a", log), b("b", log);
    observer.addReceiver(&b);
    observer.addReceiver(&a);
    // A null receiver is skipped at broadcast.
    observer.addReceiver(nullptr);
    EXPECT_EQ(observer.broadcast({3}), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"b:3", "a:3"}));
}

TEST(SkinObserver, NoReceivers) {
    SkinObserver observer;
    EXPECT_EQ(observer.broadcast({1}), 0);
    EXPECT_EQ(observer.broadcastFrom({1}), 0);
}

TEST(SkinObserver, ReceiverAddedTwiceIsCalledTwiceAndRemovedOnceAtATime) {
    std::vector<std::string> log;
    SkinObserver observer;
    RecordingReceiver a("a", log), b("b", log);
    observer.addReceiver(&a);
    observer.addReceiver(&b);
    observer.addReceiver(&a);
    observer.broadcast({1});
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
    log.clear();
    // removeReceiver takes off only the first matching registration, leaving the later copy of a
    // after b.
    observer.removeReceiver(&a);
    observer.broadcast({2});
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a:2"}));
}

// After all removals, new registrations still run in the order they were added: d before a.
TEST(SkinObserver, KeysKeepGrowing) {
    std::vector<std::string> log;
    SkinObserver observer;
    RecordingReceiver a("a", log), b("b", log), c("c", log), d("d", log);
    observer.addReceiver(&a);
    observer.addReceiver(&b);
    observer.addReceiver(&c);
    observer.removeReceiver(&a);
    observer.removeReceiver(&b);
    observer.removeReceiver(&c);
    observer.addReceiver(&d);
    observer.addReceiver(&a);
    observer.broadcast({5});
    EXPECT_EQ(log, (std::vector<std::string>{"d:5", "a:5"}));
}

// Destroying a receiver takes it off the observer, both of its registrations included.
TEST(SkinObserver, ReceiverDestroyedBeforeTheBroadcasterLeavesIt) {
    std::vector<std::string> log;
    SkinObserver observer;
    RecordingReceiver kept("kept", log);
    {
        RecordingReceiver gone("gone", log);
        observer.addReceiver(&gone);
        observer.addReceiver(&kept);
        observer.addReceiver(&gone);
    }
    observer.broadcast({4});
    EXPECT_EQ(log, (std::vector<std::string>{"kept:4"}));
}

// Destroying the observer first causes no call, nor does destroying a receiver removed earlier,
// and detachAll afterwards finds no observer to touch.
TEST(SkinObserver, BroadcasterDestroyedBeforeItsReceivers) {
    std::vector<std::string> log;
    RecordingReceiver receiver("r", log);
    auto removedEarly = std::make_unique<RecordingReceiver>("early", log);
    {
        SkinObserver observer;
        observer.addReceiver(&receiver);
        observer.addReceiver(removedEarly.get());
        observer.removeReceiver(removedEarly.get());
    }
    removedEarly.reset();
    receiver.detachAll();
    EXPECT_TRUE(log.empty());
}

TEST(SkinObserver, ReceiverOnTwoBroadcasters) {
    std::vector<std::string> log;
    SkinObserver first, second;
    {
        RecordingReceiver receiver("r", log);
        first.addReceiver(&receiver);
        second.addReceiver(&receiver);
        first.broadcast({1});
        second.broadcast({2});
    }
    first.broadcast({3});
    second.broadcast({4});
    EXPECT_EQ(log, (std::vector<std::string>{"r:1", "r:2"}));
}

TEST(SkinObserver, DetachAllTakesTheReceiverOffEveryBroadcaster) {
    std::vector<std::string> log;
    SkinObserver first, second;
    RecordingReceiver receiver("r", log);
    first.addReceiver(&receiver);
    first.addReceiver(&receiver);
    second.addReceiver(&receiver);
    receiver.detachAll();
    first.broadcast({1});
    second.broadcast({2});
    EXPECT_TRUE(log.empty());
    first.addReceiver(&receiver);
    first.broadcast({3});
    EXPECT_EQ(log, (std::vector<std::string>{"r:3"}));
}

TEST(SkinObserver, ReceiverDestroyedDuringABroadcast) {
    std::vector<std::string> log;
    SkinObserver observer;
    RecordingReceiver first("first", log), last("last", log);
    auto closing = std::make_unique<RecordingReceiver>("closing", log);
    observer.addReceiver(&first);
    observer.addReceiver(closing.get());
    observer.addReceiver(&last);
    // first destroys closing from inside its receive; the broadcast skips closing and still
    // reaches last.
    first.onReceive = [&] { closing.reset(); };
    observer.broadcast({6});
    EXPECT_EQ(log, (std::vector<std::string>{"first:6", "last:6"}));
}

TEST(SkinObserver, BroadcastFromDefaultsToNothing) {
    std::vector<std::string> log;
    SkinObserver observer;
    RecordingReceiver receiver("r", log);
    observer.addReceiver(&receiver);
    // broadcastFrom returns 0 and calls no receiver, even with one registered.
    EXPECT_EQ(observer.broadcastFrom({1}), 0);
    EXPECT_TRUE(log.empty());
}

}  // namespace
