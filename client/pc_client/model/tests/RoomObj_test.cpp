/*
 * Checks CRoomObj, the room model. It keeps users in a map walked in id order, and a mic queue
 * ordered by each user's mic order and then by id. It also holds a vice owner id set read by
 * position, plus three more id sets handed out as copies, and reset empties all of it. Visibility
 * and role questions go through the IRoomObjHost given to setHost. The fake host answers them from
 * plain tables: the signed-in user, the targets under permission 18, and pipe- and user-level
 * types. The last test runs a writer and a reader thread together so ThreadSanitizer can watch the
 * shared state.
 */
#include "model/RoomObj.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "model/RoomObjHost.h"
#include "model/UserObj.h"

namespace {

// Mic order defaults to 0, which queues the user before any positive order.
std::shared_ptr<CUserObj> MakeUser(int id, int micOrders = 0) {
    auto user = std::make_shared<CUserObj>();
    user->setUserId(id);
    user->setMicOrders(micOrders);
    return user;
}

// Collects ids in walk order, which for the mic queue is queue order.
std::vector<int> MicQueueIds(const CRoomObj& room) {
    std::vector<int> ids;
    room.forEachMicQueue([&](std::shared_ptr<CUserObj>& user) { ids.push_back(user->getUserId()); });
    return ids;
}

std::vector<int> UserIds(const CRoomObj& room) {
    std::vector<int> ids;
    room.forEachUser([&](std::shared_ptr<CUserObj>& user) { ids.push_back(user->getUserId()); });
    return ids;
}

class FakeRoomObjHost : public IRoomObjHost {
public:
    std::shared_ptr<CUserObj> self;
    std::set<int> seesInvisible;  // targets the signed-in user holds permission 18 over
    // Tables from a level id to its type; an id not listed gives type 0 through typeOf.
    std::map<int, int> pipeLevelTypes;
    std::map<int, int> userLevelTypes;

    std::shared_ptr<CUserObj> getCurrentUser() const override { return self; }
    // Only permission 18 is ever granted, and only over the ids in seesInvisible.
    bool checkUserLimitOn(int permission, std::shared_ptr<CUserObj> target) const override {
        return permission == 18 && seesInvisible.count(target->getUserId()) != 0;
    }
    int getPipeLevelType(int pipeLevel) const override { return typeOf(pipeLevelTypes, pipeLevel); }
    int getUserLevelType(int userLevel) const override { return typeOf(userLevelTypes, userLevel); }

private:
    static int typeOf(const std::map<int, int>& types, int id) {
        auto found = types.find(id);
        return found == types.end() ? 0 : found->second;
    }
};

// The vice ids form a set, so the repeated 10 is kept once and positions run in ascending id
// order. A position past the last id gives 0, as does position 0 of an empty or cleared set.
TEST(RoomObj, ViceOwnersByPositionInAscendingOrder) {
    CRoomObj room;
    EXPECT_EQ(room.getViceAt0(), 0);
    for (int id : {30, 10, 20, 10}) room.addVice(id);
    EXPECT_EQ(room.getViceAt0(), 10);
    EXPECT_EQ(room.getViceAt1(), 20);
    EXPECT_EQ(room.getViceAt2(), 30);
    EXPECT_EQ(room.getViceAt3(), 0);
    EXPECT_EQ(room.getViceAt7(), 0);
    EXPECT_EQ(room.getViceList(), (std::set<int>{10, 20, 30}));
    EXPECT_TRUE(room.isVice(20));
    room.clearViceList();
    EXPECT_FALSE(room.isVice(20));
    EXPECT_EQ(room.getViceAt0(), 0);
}

// Nine ids are added, but the positions stop at eight, so 900 is in the set yet reachable only
// through getViceList.
TEST(RoomObj, EightVicePositions) {
    CRoomObj room;
    for (int id = 1; id <= 9; ++id) room.addVice(id * 100);
    const std::vector<int> positions = {room.getViceAt0(), room.getViceAt1(), room.getViceAt2(), room.getViceAt3(),
                                        room.getViceAt4(), room.getViceAt5(), room.getViceAt6(), room.getViceAt7()};
    EXPECT_EQ(positions, (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800}));
}

// Member-function pointers let one loop run the same checks on each of the three id sets.
struct IdSetOps {
    const char* name;
    std::set<int> (CRoomObj::*list)() const;
    void (CRoomObj::*add)(int);
    void (CRoomObj::*remove)(int);
    bool (CRoomObj::*contains)(int) const;
};

TEST(RoomObj, IdSetsAddRemoveAndCopy) {
    const IdSetOps sets[] = {
        {"banschat", &CRoomObj::getBanChatList, &CRoomObj::addBanChat, &CRoomObj::removeBanChat, &CRoomObj::isBanChat},
        {"roommanage", &CRoomObj::getManagerList, &CRoomObj::addManager, &CRoomObj::removeManager,
         &CRoomObj::isManager},
        {"tempmanage", &CRoomObj::getTempManagerList, &CRoomObj::addTempManager, &CRoomObj::removeTempManager,
         &CRoomObj::isTempManager},
    };
    for (const IdSetOps& ops : sets) {
        SCOPED_TRACE(ops.name);
        CRoomObj room;
        (room.*ops.add)(7);
        (room.*ops.add)(3);
        (room.*ops.add)(7);
        // Taken before the removes below; its size staying 2 shows the list is a copy, not a view
        // of the set.
        std::set<int> copy = (room.*ops.list)();
        EXPECT_EQ(copy, (std::set<int>{3, 7}));
        EXPECT_TRUE((room.*ops.contains)(7));
        (room.*ops.remove)(7);
        (room.*ops.remove)(99);
        EXPECT_FALSE((room.*ops.contains)(7));
        EXPECT_TRUE((room.*ops.contains)(3));
        EXPECT_EQ(copy.size(), 2u) << "a list is a copy";
    }
}

TEST(RoomObj, IdSetsAreSeparate) {
    CRoomObj room;
    room.addManager(5);
    EXPECT_FALSE(room.isBanChat(5));
    EXPECT_FALSE(room.isTempManager(5));
    EXPECT_FALSE(room.isVice(5));
}

TEST(RoomObj, AttributeBits) {
    CRoomObj room;
    using Test = int (CRoomObj::*)(int) const;
    const Test tests[] = {&CRoomObj::testBit0, &CRoomObj::testBit1, &CRoomObj::testBit2, &CRoomObj::testBit3,
                          &CRoomObj::testBit4, &CRoomObj::testBit5, &CRoomObj::testBit6};
    const Test sets[] = {&CRoomObj::setBit0, &CRoomObj::setBit1, &CRoomObj::setBit2, &CRoomObj::setBit3,
                         &CRoomObj::setBit4, &CRoomObj::setBit5, &CRoomObj::setBit6};
    for (int bit = 0; bit < 7; ++bit) {
        SCOPED_TRACE(bit);
        // Set ORs the bit into the given flags, and test answers 1 or 0; for bit 3, setBit3(0x100)
        // is 0x108 and testBit3(~8) is 0.
        EXPECT_EQ((room.*sets[bit])(0), 1 << bit);
        EXPECT_EQ((room.*sets[bit])(0x100), 0x100 | (1 << bit));
        EXPECT_EQ((room.*tests[bit])(1 << bit), 1);
        EXPECT_EQ((room.*tests[bit])(~(1 << bit)), 0);
    }
    EXPECT_EQ(room.getRoomAttr(), 0) << "the bit operations leave the room alone";
}

TEST(RoomObj, AddUserReplacesTheUserOfThatId) {
    CRoomObj room;
    auto first = MakeUser(5);
    auto second = MakeUser(5);
    room.addUser(5, first);
    room.addUser(5, second);
    EXPECT_EQ(room.findUser(5), second);
    EXPECT_EQ(UserIds(room), (std::vector<int>{5}));
    // A use count of 1 means the room no longer holds the first object after the same id was added
    // again.
    EXPECT_EQ(first.use_count(), 1) << "the replaced user is let go";
}

TEST(RoomObj, UsersAreWalkedInAscendingIdOrder) {
    CRoomObj room;
    for (int id : {40, 4, 400, 14}) room.addUser(id, MakeUser(id));
    // The order is by numeric id, not by insertion: 40, 4, 400, 14 walk as 4, 14, 40, 400.
    EXPECT_EQ(UserIds(room), (std::vector<int>{4, 14, 40, 400}));
    room.removeUser(40);
    room.removeUser(41);
    EXPECT_EQ(UserIds(room), (std::vector<int>{4, 14, 400}));
    EXPECT_EQ(room.findUser(40), nullptr);
    // A null pointer is ignored, so id 3 never appears in the walk.
    room.addUser(3, nullptr);
    EXPECT_EQ(UserIds(room), (std::vector<int>{4, 14, 400})) << "an empty pointer is not stored";
}

// The callback calls back into the same room (find, queue, set owner) during the walk. User 1 has
// mic order 2 and user 2 has order 1, so the queue comes out as 2, 1.
TEST(RoomObj, WalkCallbackMayCallTheModel) {
    CRoomObj room;
    room.addUser(1, MakeUser(1, 2));
    room.addUser(2, MakeUser(2, 1));
    int found = 0;
    room.forEachUser([&](std::shared_ptr<CUserObj>& user) {
        if (room.findUser(user->getUserId()) == user) ++found;
        room.addMicQueue(user->getUserId(), user);
        room.setOwnerId(user->getUserId());
    });
    EXPECT_EQ(found, 2);
    EXPECT_EQ(MicQueueIds(room), (std::vector<int>{2, 1}));
    room.forEachMicQueue(
        [&](std::shared_ptr<CUserObj>& user) { EXPECT_NE(room.findMicQueue(user->getUserId()), nullptr); });
}

struct MicCase {
    const char* name;
    std::vector<std::pair<int, int>> adds;  // (user id, mic order) in order of queuing
    std::vector<int> expected;              // ids in queue order
};

TEST(RoomObj, MicQueueOrder) {
    // Worked orders: ids 1, 2, 3 with orders 3, 1, 2 queue as 2, 3, 1. With 9 and 4 both at order
    // 1 and 6 at order 0, the result is 6, then 4 before 9 by id. Re-queuing user 1 at order 3
    // moves it behind user 2.
    const MicCase cases[] = {
        {"ascending mic order", {{1, 3}, {2, 1}, {3, 2}}, {2, 3, 1}},
        {"equal mic orders all stay, by id", {{9, 1}, {4, 1}, {6, 0}}, {6, 4, 9}},
        {"queued again moves to the new order", {{1, 1}, {2, 2}, {1, 3}}, {2, 1}},
        {"queued again with the same order stays once", {{1, 1}, {1, 1}}, {1}},
        {"empty", {}, {}},
    };
    for (const MicCase& test : cases) {
        SCOPED_TRACE(test.name);
        CRoomObj room;
        std::map<int, std::shared_ptr<CUserObj>> users;
        for (auto [id, order] : test.adds) {
            // One object per id, so queuing the same id again re-adds the same user with its new
            // mic order.
            auto& user = users[id];
            if (!user) user = MakeUser(id);
            user->setMicOrders(order);
            room.addMicQueue(id, user);
        }
        EXPECT_EQ(MicQueueIds(room), test.expected);
        EXPECT_EQ(room.getMicQueueCount(), static_cast<int>(test.expected.size()));
    }
}

// Both users share mic order 2, yet each is found by id, so lookup does not go by the order alone.
TEST(RoomObj, TwoUsersWithEqualMicOrderAreBothFound) {
    CRoomObj room;
    auto first = MakeUser(10, 2);
    auto second = MakeUser(20, 2);
    room.addMicQueue(10, first);
    room.addMicQueue(20, second);
    EXPECT_EQ(room.findMicQueue(10), first);
    EXPECT_EQ(room.findMicQueue(20), second);
    room.removeMicQueue(10);
    EXPECT_EQ(room.findMicQueue(10), nullptr);
    EXPECT_EQ(MicQueueIds(room), (std::vector<int>{20}));
}

TEST(RoomObj, MicOrderChangedWhileQueuedKeepsTheQueueSound) {
    CRoomObj room;
    auto a = MakeUser(1, 1);
    auto b = MakeUser(2, 2);
    room.addMicQueue(1, a);
    room.addMicQueue(2, b);
    // The order is read when the user is queued; raising a's order to 5 afterwards leaves a ahead
    // of b until a is queued again.
    a->setMicOrders(5);
    EXPECT_EQ(MicQueueIds(room), (std::vector<int>{1, 2})) << "the place is taken when queued";
    room.removeMicQueue(1);
    EXPECT_EQ(MicQueueIds(room), (std::vector<int>{2}));
    room.addMicQueue(1, a);
    EXPECT_EQ(MicQueueIds(room), (std::vector<int>{2, 1}));
    room.removeMicQueue(77);
    // Removing an absent id and adding a null user both leave the count at 2.
    room.addMicQueue(3, nullptr);
    EXPECT_EQ(room.getMicQueueCount(), 2);
    room.clearMicQueue();
    EXPECT_EQ(room.getMicQueueCount(), 0);
    // After clearMicQueue, only the local variable still holds a.
    EXPECT_EQ(a.use_count(), 1);
}

TEST(RoomObj, ResetEmptiesEverything) {
    CRoomObj room;
    room.setOwnerId(1);
    room.setBarsId(2);
    room.setNavsId(3);
    room.setRoomId(4);
    room.setSiteMaleId(5);
    room.setSiteFemaleId(6);
    room.setRoomAttr(7);
    room.setIsReward(8);
    room.setRoomPort(9);
    room.setRoomName(L"名字");
    room.setRoomNote(L"note");
    room.setRoomTheme(L"theme");
    room.setRoomPubs(L"pubs");
    room.setRoomImge(L"img.png");
    room.setRoomPass(L"pass");
    room.setRoomHost(L"127.0.0.1");
    room.addUser(1, MakeUser(1));
    room.addMicQueue(1, MakeUser(1));
    room.addVice(1);
    room.addBanChat(1);
    room.addManager(1);
    room.addTempManager(1);
    EXPECT_EQ(room.getRoomName(), L"名字");
    EXPECT_EQ(room.getRoomHost(), L"127.0.0.1");
    EXPECT_EQ(room.getRoomPort(), 9);

    room.reset();
    EXPECT_EQ(room.getOwnerId() + room.getBarsId() + room.getNavsId() + room.getRoomId() + room.getSiteMaleId() +
                  room.getSiteFemaleId() + room.getRoomAttr() + room.getIsReward() + room.getRoomPort(),
              0);
    // Concatenating all the texts into one empty string shows each one was emptied.
    EXPECT_EQ(room.getRoomName() + room.getRoomNote() + room.getRoomTheme() + room.getRoomPubs() + room.getRoomImge() +
                  room.getRoomPass() + room.getRoomHost(),
              L"");
    EXPECT_EQ(room.findUser(1), nullptr);
    EXPECT_EQ(room.getMicQueueCount(), 0);
    EXPECT_TRUE(room.getViceList().empty());
    EXPECT_TRUE(room.getBanChatList().empty());
    EXPECT_TRUE(room.getManagerList().empty());
    EXPECT_TRUE(room.getTempManagerList().empty());
}

struct VisibleCase {
    const char* name;
    bool invisible;
    bool isSelf;
    bool permission;
    bool hasHost;
    bool visible;
};

TEST(RoomObj, InvisibleUsers) {
    const VisibleCase cases[] = {
        {"visible user", false, false, false, true, true},
        {"invisible to others", true, false, false, true, false},
        {"invisible, seen by himself", true, true, false, true, true},
        {"invisible, seen with permission 18", true, false, true, true, true},
        {"invisible, no signed-in user known", true, false, false, false, false},
        {"visible without a host", false, false, false, false, true},
    };
    for (const VisibleCase& test : cases) {
        SCOPED_TRACE(test.name);
        FakeRoomObjHost host;
        // The user under test has id 7, so only isSelf makes the signed-in user the same id.
        host.self = MakeUser(test.isSelf ? 7 : 1);
        if (test.permission) host.seesInvisible.insert(7);
        CRoomObj room;
        if (test.hasHost) room.setHost(&host);
        auto user = MakeUser(7);
        // True marks the user invisible. Without a host, an invisible user is hidden and a visible
        // one is shown.
        user->setOnlineStatus(test.invisible);
        EXPECT_EQ(room.isUserVisible(user), test.visible);
    }
}

struct RoleCase {
    const char* name;
    int role;
    void (*prepare)(CUserObj& user, CRoomObj& room);
    bool expected;
};

// Cases map roles to the values each one reads: 0 is pipe type 1, 1 is the owner id, 2 to 4 are
// the vice, manager and temporary-manager flags, 5 is user-level type 2, and 6 and 7 are pipe
// types 7 and 6. Role 8 stays false even for an owner who also has the vice flag.
TEST(RoomObj, Roles) {
    const RoleCase cases[] = {
        {"pipe level of type 1", 0, [](CUserObj& u, CRoomObj&) { u.setUserDepot(4); }, true},
        {"pipe level of type 7 is not role 0", 0, [](CUserObj& u, CRoomObj&) { u.setUserDepot(5); }, false},
        {"no pipe level", 0, [](CUserObj&, CRoomObj&) {}, false},
        {"owner", 1, [](CUserObj&, CRoomObj& r) { r.setOwnerId(7); }, true},
        {"not the owner", 1, [](CUserObj&, CRoomObj& r) { r.setOwnerId(8); }, false},
        {"vice owner", 2, [](CUserObj& u, CRoomObj&) { u.setRoomVice(true); }, true},
        {"manager", 3, [](CUserObj& u, CRoomObj&) { u.setRoomManager(true); }, true},
        {"temporary manager", 4, [](CUserObj& u, CRoomObj&) { u.setTempManager(true); }, true},
        {"temporary manager flag is not manager", 3, [](CUserObj& u, CRoomObj&) { u.setTempManager(true); }, false},
        {"user level of type 2", 5, [](CUserObj& u, CRoomObj&) { u.setUserLevel(9); }, true},
        {"user level of type 0", 5, [](CUserObj& u, CRoomObj&) { u.setUserLevel(1); }, false},
        {"pipe level of type 7", 6, [](CUserObj& u, CRoomObj&) { u.setUserDepot(5); }, true},
        {"pipe level of type 6", 7, [](CUserObj& u, CRoomObj&) { u.setUserDepot(6); }, true},
        {"role 8", 8,
         [](CUserObj& u, CRoomObj& r) {
             r.setOwnerId(7);
             u.setRoomVice(true);
         },
         false},
    };
    FakeRoomObjHost host;
    // Depot 4 maps to type 1, depot 5 to type 7 and depot 6 to type 6; user level 9 maps to type 2
    // and level 1 to type 0.
    host.pipeLevelTypes = {{4, 1}, {5, 7}, {6, 6}};
    host.userLevelTypes = {{9, 2}, {1, 0}};
    for (const RoleCase& test : cases) {
        SCOPED_TRACE(test.name);
        CRoomObj room;
        room.setHost(&host);
        auto user = MakeUser(7);
        test.prepare(*user, room);
        // Added after prepare so that isUserRole finds the prepared user by id 7.
        room.addUser(7, user);
        EXPECT_EQ(room.isUserRole(7, test.role), test.expected);
    }
}

TEST(RoomObj, RoleOfAUserNotInTheRoom) {
    CRoomObj room;
    room.setOwnerId(7);
    // Even the owner id gives no role when that user is not in the room's user map.
    EXPECT_FALSE(room.isUserRole(7, 1));
}

// The channel's thread writes while the UI thread reads and walks; run under
// ThreadSanitizer this shows every shared access is guarded.
TEST(RoomObj, WriterAndReaderThreads) {
    CRoomObj room;
    FakeRoomObjHost host;
    host.pipeLevelTypes = {{1, 1}};
    room.setHost(&host);
    // Atomic so the reader's loop check is a synchronized read of the writer's last store.
    std::atomic<bool> done{false};
    constexpr int kRounds = 3000;

    std::thread writer([&] {
        for (int round = 0; round < kRounds; ++round) {
            int id = round % 50;
            auto user = MakeUser(id, round % 7);
            user->setUserDepot(round % 2);
            room.addUser(id, user);
            room.addMicQueue(id, user);
            room.setRoomName(L"room " + std::to_wstring(round));
            room.setOwnerId(id);
            room.addVice(id);
            room.addManager(id);
            room.addBanChat(id);
            // Every third round removes id / 2, which may be another user than the one just added,
            // so the reader sees users vanish mid-run.
            if (round % 3 == 0) {
                room.removeUser(id / 2);
                room.removeMicQueue(id / 2);
                room.removeBanChat(id);
            }
            // Resets at rounds 0, 500, and so on up to 2500, emptying every collection while the
            // reader is walking.
            if (round % 500 == 0) room.reset();
        }
        done = true;
    });

    long seen = 0;
    while (!done) {
        room.forEachUser([&](std::shared_ptr<CUserObj>& user) {
            // The running sum only gives the reads a use; nothing checks its value beyond it not
            // being negative.
            seen += user->getUserId() >= 0;
            seen += room.isUserRole(user->getUserId(), 0);
        });
        room.forEachMicQueue([&](std::shared_ptr<CUserObj>& user) { seen += user->getMicOrders() >= 0; });
        seen += static_cast<long>(room.getRoomName().size());
        seen += room.getViceAt0() + room.getMicQueueCount();
        seen += room.isManager(3) + room.isBanChat(4) + static_cast<long>(room.getViceList().size());
        if (auto user = room.findMicQueue(5)) seen += user->getUserId();
    }
    writer.join();
    EXPECT_GE(seen, 0);
    // Round 2999 sets the last name, and no reset comes after round 2500, so the name reads "room
    // 2999".
    EXPECT_EQ(room.getRoomName(), L"room " + std::to_wstring(kRounds - 1));
}

}  // namespace
