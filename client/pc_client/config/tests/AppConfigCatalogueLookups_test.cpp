/*
 * Tests the lookup methods of CAppConfig over catalogues that the fixture saves through the
 * save*Xml writers at version 1. Gift, level and emotion lists come back as copies in catalogue
 * order; finds return the first match or a default record. Car finds change the status field of
 * the stored cars, and user ranks come from room role, robot flag and level sort, as each case
 * pins down. The helpers build records and project one field of each record so whole lists compare
 * at once.
 */
#include "CatalogueTestHost.h"

#include <gtest/gtest.h>

namespace {

class LookupTest : public CatalogueTest {
protected:
    LookupTest() {
        _msg_prop_data_resp props;
        props.classitems = {{1, L"热门"}, {2, L"豪华"}};
        // Ids 10, 11, 12, 10 with classes 1, 2, 1, 2 and track flags 0, 1, 0, 1: the repeated id
        // 10 lets the tests check that finds take the first match.
        props.childitems = {gift(10, 1, 0), gift(11, 2, 1), gift(12, 1, 0), gift(10, 2, 1)};
        m_config.savePropXml(props, 1);
        _msg_level_items_resp levels;
        // User level 5 appears twice, first as "骑士", so findUserLevel(5) must answer "骑士" and not
        // "later".
        levels.useritems = {{5, 0, 20, L"骑士", L""}, {6, 0, 30, L"伯爵", L""}, {5, 0, 99, L"later", L""}};
        levels.pipeitems = {{5, 1, 40, L"紫钻"}, {9, 1, 50, L"黑钻"}};
        m_config.saveLevelXml(levels, 1);
        _msg_emotion_items_resp emotions;
        emotions.classitems = {{1, L"默认"}};
        emotions.childitems = {{101, 1, L"微笑", L"101.gif"}, {102, 2, L"大哭", L"102.gif"}};
        m_config.saveEmotionXml(emotions, 1);
    }
    static _tagPropItems gift(int id, int classId, int track) {
        _tagPropItems item;
        item.nGiftId = id;
        item.nClassId = classId;
        item.nGiftIsTrack = track;
        // The name encodes id and class, e.g. gift(10, 1, 0) is "gift10/1", so a found record
        // shows which duplicate it came from.
        item.nGiftName = L"gift" + std::to_wstring(id) + L"/" + std::to_wstring(classId);
        return item;
    }
    template <typename List, typename Field>
    static std::vector<int> ids(const List& list, Field field) {
        std::vector<int> out;
        for (const auto& item : list) {
            out.push_back(item.*field);
        }
        return out;
    }
    static _tagCarItems car(int id, const wchar_t* name) {
        _tagCarItems item;
        item.carid = id;
        item.carname = name;
        return item;
    }
};

TEST_F(LookupTest, ListsAreCopiesInCatalogueOrder) {
    EXPECT_EQ(ids(m_config.getPropList(false), &_tagPropItems::nGiftId), (std::vector<int>{10, 11, 12, 10}));
    // Only gifts whose track flag is 1 are listed: the second gift (11) and the fourth (the second
    // 10), in catalogue order.
    EXPECT_EQ(ids(m_config.getPropList(true), &_tagPropItems::nGiftId), (std::vector<int>{11, 10}));
    EXPECT_EQ(ids(m_config.getPropListByClass(1), &_tagPropItems::nGiftId), (std::vector<int>{10, 12}));
    EXPECT_TRUE(m_config.getPropListByClass(3).empty());
    EXPECT_EQ(ids(m_config.getEmotionListByClass(2), &_tagEmotionItems::nId), (std::vector<int>{102}));

    // Editing the returned copy must leave the catalogue's own record untouched.
    auto copy = m_config.getPropList(false);
    copy[0].nGiftName = L"changed";
    EXPECT_EQ(m_config.findProp(10).nGiftName, L"gift10/1");
}

TEST_F(LookupTest, FindsReturnTheFirstMatchOrAnEmptyRecord) {
    EXPECT_EQ(m_config.findProp(10).nClassId, 1);
    const _tagPropItems none = m_config.findProp(999);
    EXPECT_EQ(none.nGiftId, 0);
    EXPECT_EQ(none.nGiftName, L"");
    EXPECT_EQ(m_config.findUserLevel(5).name, L"骑士");
    // No user level 7 exists, so the default record with sort 0 comes back.
    EXPECT_EQ(m_config.findUserLevel(7).sort, 0);
    EXPECT_EQ(m_config.findPipeLevel(9).name, L"黑钻");
    EXPECT_EQ(m_config.findEmotion(102).nName, L"大哭");
    // Emotion ids are 101 and 102; a class id such as 1 finds nothing and yields an empty icon.
    EXPECT_EQ(m_config.findEmotion(1).nIcon, L"");
    EXPECT_EQ(m_config.findJoinRoomUser(1).userid, 0);
}

TEST_F(LookupTest, PropListWithoutTrackGiftsIsEmpty) {
    _msg_prop_data_resp props;
    // Track flags 0 and 2 only; a value other than 1 does not count as a track gift.
    props.childitems = {gift(1, 1, 0), gift(2, 1, 2)};
    ASSERT_TRUE(m_config.savePropXml(props, 2));
    EXPECT_TRUE(m_config.getPropList(true).empty());
}

TEST_F(LookupTest, CarMallMarksTheFirstCarFound) {
    m_config.addCarMall(car(1, L"奔驰"));
    m_config.addCarMall(car(2, L"宝马"));
    m_config.addCarMall(car(2, L"宝马二"));
    // Both cars carry id 2; the first one added answers, and 3 finds nothing.
    EXPECT_EQ(m_config.findCarMallName(2), L"宝马");
    EXPECT_EQ(m_config.findCarMallName(3), L"");
    // The lookup of id 2 set status 1 on the first car of that id only; the failed lookup of 3
    // changed nothing.
    EXPECT_EQ(ids(m_config.getCarMallList(), &_tagCarItems::status), (std::vector<int>{0, 1, 0}));
    m_config.clearCarMall();
    EXPECT_TRUE(m_config.getCarMallList().empty());
}

TEST_F(LookupTest, GarageStartsOneCarAndParksTheOthers) {
    m_config.addMyCar(car(1, L"奔驰"));
    m_config.addMyCar(car(2, L"宝马"));
    m_config.addMyCar(car(2, L"宝马二"));
    // In the garage, a lookup of id 2 answers with the last car added under that id.
    EXPECT_EQ(m_config.findMyCarName(2), L"宝马二");
    EXPECT_EQ(ids(m_config.getMyCarList(), &_tagCarItems::status), (std::vector<int>{1, 0, 0}));

    EXPECT_EQ(m_config.findMyCarName(3), L"");
    // A lookup of an id not in the garage sets status 1 on every car.
    EXPECT_EQ(ids(m_config.getMyCarList(), &_tagCarItems::status), (std::vector<int>{1, 1, 1}));

    EXPECT_EQ(m_config.setMyCarValue(2, 77), L"宝马二");
    EXPECT_EQ(m_config.setMyCarValue(5, 1), L"");
    // setMyCarValue writes the value into each car of id 2 and returns the name; an absent id
    // returns an empty name and changes nothing.
    EXPECT_EQ(ids(m_config.getMyCarList(), &_tagCarItems::caroil), (std::vector<int>{0, 77, 77}));
    m_config.clearMyCars();
    EXPECT_TRUE(m_config.getMyCarList().empty());
}

TEST_F(LookupTest, UserSortRankByRoomRoleThenLevel) {
    CRoomObj& room = *m_catalogueHost.m_room;
    room.setOwnerId(3);
    room.setSiteMaleId(1);
    room.setSiteFemaleId(2);
    // The site and owner ids set above make users 1, 2 and 3 lord, lady and owner; the owner is
    // moved to user 6 before the checks.
    const auto lord = roomUser(1, 5);
    const auto lady = roomUser(2, 5);
    const auto owner = roomUser(3, 6);
    const auto ordinary = roomUser(4, 6);
    const auto robot = roomUser(5, 5);
    robot->setRobot(true);
    const auto unknownOwner = roomUser(6, 42);
    room.setOwnerId(6);

    struct Case {
        const char* who;
        std::shared_ptr<CUserObj> user;
        int expected;
    };
    // Expected ranks: lord 1, lady 2, an ordinary user the sort of user level 6 (30), a robot 1000
    // plus its level sort (20 gives 1020), and 10000 both for an owner whose level 42 is missing
    // from the catalogue and for no user at all.
    for (const Case& c :
         {Case{"castle lord", lord, 1}, Case{"castle lady", lady, 2}, Case{"ordinary", ordinary, 30},
          Case{"robot of a level sorted 20", robot, 1020},
          Case{"owner whose level is not in the catalogue", unknownOwner, 10000}, Case{"nobody", nullptr, 10000}}) {
        EXPECT_EQ(m_config.getUserSortRank(c.user), c.expected) << c.who;
    }
    room.setOwnerId(3);
    // Once the owner is user 3, whose level 6 is in the catalogue, the rank is 3.
    EXPECT_EQ(m_config.getUserSortRank(owner), 3);
}

TEST_F(LookupTest, LevelSortAndRoleRank) {
    const auto pipeUser = roomUser(1, 5);
    const auto ordinary = roomUser(2, 6, 0, 9);  // the depot is not looked at
    const auto manager = roomUser(3, 6);
    manager->setRoomManager(true);
    const auto temporary = roomUser(4, 6);
    temporary->setTempManager(true);

    // 40 is the sort of pipe level 5 in the fixture, not the 20 of user level 5; level 6 has no
    // pipe entry, so the ordinary user gets 10000.
    EXPECT_EQ(m_config.getUserLevelSort(pipeUser), 40);
    EXPECT_EQ(m_config.getUserLevelSort(ordinary), 10000);
    // Room manager ranks 1, temporary manager 2, anyone else 10000.
    EXPECT_EQ(m_config.getUserRoleRank(manager), 1);
    EXPECT_EQ(m_config.getUserRoleRank(temporary), 2);
    EXPECT_EQ(m_config.getUserRoleRank(ordinary), 10000);
}

}  // namespace
