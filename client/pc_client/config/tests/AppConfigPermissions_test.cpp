/*
 * Feeds a fixed table of permission rows into the configuration and checks how the lookups decide.
 * A group row's value 0 grants, 2 refuses, and 1 grants only while the signed-in user is a
 * temporary or room manager. Manager rows also name the target's group. The signed-in user object
 * is shared with the host, so flipping its flags between calls changes what the next lookup sees.
 */
#include "CatalogueTestHost.h"

#include <gtest/gtest.h>

namespace {

// The permission every row carries; kKick + 1 has no row at all, so any lookup for it refuses.
constexpr int kKick = 20;

class PermissionTest : public CatalogueTest {
protected:
    PermissionTest() {
        // Group 7 has two rows with opposite values, so a grant there shows that the first
        // matching row wins. Manager rows with copy id 4 grant for levels 0 and 11 and need a
        // manager for level 12, while copy id 5 with level 12 refuses.
        _msg_limits_items_resp limits;
        // levelid, groupid, ismanager
        limits.grouproomitems = {{7, kKick, 0}, {3, kKick, 2}, {8, kKick, 1}, {7, kKick, 2}};
        // copyid, levelid, groupid, ismanager
        limits.groupmanageritems = {{4, 0, kKick, 0}, {4, 11, kKick, 0}, {4, 12, kKick, 1}, {5, 12, kKick, 2}};
        m_config.saveLimitsXml(limits, 1);
        // The host hands out this same object as the current user, so later setters on m_signedIn
        // reach the configuration.
        m_signedIn = roomUser(100);
        m_catalogueHost.m_currentUser = m_signedIn;
    }

    std::shared_ptr<CUserObj> m_signedIn;
};

TEST_F(PermissionTest, GrantValues) {
    EXPECT_TRUE(m_config.findGroupLimit(7, kKick)) << "0 grants; the first row decides";
    EXPECT_FALSE(m_config.findGroupLimit(3, kKick)) << "2 refuses";
    EXPECT_FALSE(m_config.findGroupLimit(9, kKick)) << "no row refuses";
    EXPECT_FALSE(m_config.findGroupLimit(7, kKick + 1)) << "no row for the permission";

    EXPECT_FALSE(m_config.findGroupLimit(8, kKick)) << "1 needs a managing signed-in user";
    m_signedIn->setTempManager(true);
    EXPECT_TRUE(m_config.findGroupLimit(8, kKick));
    m_signedIn->setTempManager(false);
    m_signedIn->setRoomManager(true);
    EXPECT_TRUE(m_config.findGroupLimit(8, kKick));
    m_signedIn->setRoomManager(false);
    EXPECT_FALSE(m_config.findGroupLimit(8, kKick));
}

// Each case shows which field picks the group. {0,7,3} uses depot 7, which grants, over level 3.
// {3,7,0} uses host 3, which refuses, over depot 7. {9,7,7} uses host 9, which has no row, so the
// level 7 row is never reached.
TEST_F(PermissionTest, UserGroupIsHostThenDepotThenLevel) {
    struct Case {
        int host, depot, level;
        bool expected;
    };
    for (const Case& c :
         {Case{0, 7, 3, true}, Case{3, 7, 0, false}, Case{0, 0, 7, true}, Case{0, 0, 0, false}, Case{9, 7, 7, false}}) {
        auto user = std::make_shared<CUserObj>();
        user->setUserHost(c.host);
        user->setUserDepot(c.depot);
        user->setUserLevel(c.level);
        EXPECT_EQ(m_config.checkUserLimit(kKick, user), c.expected) << c.host << "/" << c.depot << "/" << c.level;
    }
    EXPECT_FALSE(m_config.checkUserLimit(kKick, nullptr));
}

// The other user is a level 8 room manager, yet the value 1 row is judged by the signed-in user's
// flags, not by those of the user being checked.
TEST_F(PermissionTest, GrantOneOfAnotherUserTestsTheSignedInUser) {
    auto other = std::make_shared<CUserObj>();
    other->setUserLevel(8);
    other->setRoomManager(true);
    EXPECT_FALSE(m_config.checkUserLimit(kKick, other));
    m_signedIn->setRoomManager(true);
    other->setRoomManager(false);
    EXPECT_TRUE(m_config.checkUserLimit(kKick, other));
}

// The acting group and the target group 4 pick a manager row. For an ordinary user, depot 12 wins
// over host 11, and row {4, 12} needs a manager, so that case is refused.
TEST_F(PermissionTest, ActingGroupOnAnotherUser) {
    const auto target = roomUser(200, 4);  // target group: level 4
    struct Case {
        const char* who;
        bool owner, vice;
        int host, depot, level;
        bool expected;
    };
    for (const Case& c : {
             Case{"vice owner with host 0 acts as group 0, not his depot", false, true, 0, 12, 0, true},
             Case{"owner acts as his host", true, false, 11, 12, 0, true},
             Case{"others act by depot first", false, false, 11, 12, 0, false},
             Case{"then by host", false, false, 11, 0, 12, true},
             Case{"then by level", false, false, 0, 0, 11, true},
             Case{"a group without a row", false, false, 0, 0, 13, false},
         }) {
        // Owner id 100 matches the id the signed-in user was made with, which makes him the room
        // owner.
        m_catalogueHost.m_room->setOwnerId(c.owner ? 100 : 1);
        m_signedIn->setRoomVice(c.vice);
        m_signedIn->setUserHost(c.host);
        m_signedIn->setUserDepot(c.depot);
        m_signedIn->setUserLevel(c.level);
        m_signedIn->setRoomManager(false);
        EXPECT_EQ(m_config.checkUserLimitOn(kKick, target), c.expected) << c.who;
    }
}

// The signed-in user acts as level 11, and rows {4, 11} grant. {4,5,4} is refused because depot 5
// is taken before level 4, and no row pairs copy id 5 with level 11.
TEST_F(PermissionTest, TargetGroupIsDepotThenHostThenLevel) {
    m_signedIn->setUserLevel(11);
    struct Case {
        int host, depot, level;
        bool expected;
    };
    for (const Case& c : {Case{0, 4, 9, true}, Case{4, 0, 9, true}, Case{0, 0, 4, true}, Case{4, 5, 4, false}}) {
        auto target = std::make_shared<CUserObj>();
        target->setUserHost(c.host);
        target->setUserDepot(c.depot);
        target->setUserLevel(c.level);
        EXPECT_EQ(m_config.checkUserLimitOn(kKick, target), c.expected) << c.host << "/" << c.depot << "/" << c.level;
    }
}

// findManagerLimit(12, 4, kKick) hits row {4, 12}, whose value 1 follows the temporary-manager
// flag. Copy 5 hits the refusing row, and copy 6 has no row.
TEST_F(PermissionTest, ManagerRowsGrantByTheSameValues) {
    m_signedIn->setUserLevel(12);
    EXPECT_FALSE(m_config.findManagerLimit(12, 4, kKick));
    m_signedIn->setTempManager(true);
    EXPECT_TRUE(m_config.findManagerLimit(12, 4, kKick));
    EXPECT_FALSE(m_config.findManagerLimit(12, 5, kKick));
    EXPECT_FALSE(m_config.findManagerLimit(12, 6, kKick));
}

// Without a current user, acting on anyone refuses, and even a value 1 group row refuses.
TEST_F(PermissionTest, NoSignedInUserMayDoNothingToOthers) {
    m_catalogueHost.m_currentUser.reset();
    EXPECT_FALSE(m_config.checkUserLimitOn(kKick, std::make_shared<CUserObj>()));
    EXPECT_FALSE(m_config.findGroupLimit(8, kKick));
}

}  // namespace
