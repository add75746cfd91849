/*
 * Tests CIconSnippets, which builds HTML img tags and image paths for level, VIP, noble, prop, car
 * and room badges under an install root. Catalogue stands in for both host interfaces, supplying
 * level types and a room that users are added to. A fixed clock makes the "?r=" stamp predictable.
 * Expected tags come from two helpers: Styled for level-folder pictures with margins, and Plain
 * for the rest. Badge tests reset the room for each case and check which pictures appear and in
 * what order.
 */
#include "core/IconSnippets.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "files/AppRoute.h"
#include "model/RoomObj.h"
#include "model/RoomObjHost.h"
#include "model/UserObj.h"

namespace {

const std::wstring kRoot = L"/opt/chat/";
constexpr int64_t kNow = 1700000000;

std::wstring Styled(const std::wstring& path) {
    return L"<img style=\"margin-bottom:-2px; margin-right:3px;\" src='" + path + L"'/>";
}

std::wstring Plain(const std::wstring& path) { return L"<img src='" + path + L"'/>"; }

// Levels: user level 9 has type 2; pipe level 4 has type 1.
class Catalogue : public IIconSnippetsHost, public IRoomObjHost {
public:
    // The room gets this object as its host so it can reach the level-type lookups.
    Catalogue() { room->setHost(this); }

    // Only level 9 has a nonzero type; the owner case uses it to suppress every badge.
    int getUserLevelType(int userLevel) const override { return userLevel == 9 ? 2 : 0; }
    std::shared_ptr<CRoomObj> getCurrentRoom() const override { return room; }
    std::shared_ptr<CUserObj> getCurrentUser() const override { return nullptr; }
    bool checkUserLimitOn(int, std::shared_ptr<CUserObj>) const override { return false; }
    int getPipeLevelType(int pipeLevel) const override { return pipeLevel == 4 ? 1 : 0; }

    std::shared_ptr<CUserObj> addUser(int id, int level, int depot) {
        auto user = std::make_shared<CUserObj>();
        user->setUserId(id);
        user->setUserLevel(level);
        user->setUserDepot(depot);
        // Registering with the room is what lets the room roles in the badge tests apply; a user
        // built but not added is handled differently.
        room->addUser(id, user);
        return user;
    }

    std::shared_ptr<CRoomObj> room = std::make_shared<CRoomObj>();
};

class IconSnippetsTest : public ::testing::Test {
protected:
    CAppRoute route{kRoot};
    Catalogue catalogue;
    CIconSnippets snippets{route, catalogue, [] { return kNow; }};
};

TEST_F(IconSnippetsTest, SinglePictures) {
    // The stamp is the clock's value; the default level picture and prop pictures carry none.
    const std::wstring stamp = L"?r=1700000000";
    EXPECT_EQ(snippets.getDefaultLevelIconHtml(1), Styled(kRoot + L"level/d_0.png"));
    EXPECT_EQ(snippets.getVipTipIconHtml(2, 1), Plain(kRoot + L"icon/_tip_vip_2.gif" + stamp));
    EXPECT_EQ(snippets.getIconGifHtml(5, 1), Plain(kRoot + L"icon/5.gif" + stamp));
    EXPECT_EQ(snippets.getNobleTipIcon1Html(1, 1), Plain(kRoot + L"icon/_tip_noble_1.gif" + stamp));
    EXPECT_EQ(snippets.getNobleTipIcon2Html(1, 1), Plain(kRoot + L"icon/_tip_noble_2.gif" + stamp));
    EXPECT_EQ(snippets.getLevelIconHtml(12, 1), Styled(kRoot + L"level/u_12.gif" + stamp));
    EXPECT_EQ(snippets.getPropImageHtml(L"rose.png"), Plain(kRoot + L"prop/rose.png"));
}

TEST_F(IconSnippetsTest, TimeStampIsTheSignedLowHalf) {
    // 0x180000000 keeps only its low 32 bits, 0x80000000, which read as signed is -2147483648.
    CIconSnippets late(route, catalogue, [] { return int64_t{0x180000000}; });
    EXPECT_EQ(late.getIconGifHtml(1, 1), Plain(kRoot + L"icon/1.gif?r=-2147483648"));
}

TEST_F(IconSnippetsTest, Paths) {
    auto user = catalogue.addUser(1, 1, 0);
    user->setCarId(12);
    EXPECT_EQ(snippets.getCarImagePath(user), L"/opt/chat/car/car12.gif");
    EXPECT_EQ(snippets.getRedEnvelopeImagePath(user), L"/opt/chat/icon/_room_red.png");
    EXPECT_EQ(snippets.getRedPromptImagePath(nullptr), L"/opt/chat/icon/_room_prompt_red.png");
    // Backslashes in the root become forward slashes in the built path.
    CAppRoute windowsStyle(L"D:\\Chat\\");
    // Built without a clock argument; only paths, which carry no stamp, are checked with it.
    CIconSnippets fromWindowsRoot(windowsStyle, catalogue);
    EXPECT_EQ(fromWindowsRoot.getCarImagePath(user), L"D:/Chat/car/car12.gif");
}

struct BadgeCase {
    const char* name;
    int level;
    int depot;
    // Sets roles on the user or the room before the badges are read; the user added for each case
    // has id 7.
    void (*prepare)(CUserObj& user, CRoomObj& room);
    std::vector<std::wstring> pictures;  // in the level folder, each in the styled frame
};

TEST_F(IconSnippetsTest, UserBadges) {
    const BadgeCase cases[] = {
        {"plain user", 3, 0, [](CUserObj&, CRoomObj&) {}, {L"u_3.gif?r=1700000000"}},
        {"owner with a level of type 2 gets nothing", 9, 0, [](CUserObj&, CRoomObj& r) { r.setOwnerId(7); }, {}},
        {"pipe level of type 1 hides the level picture", 3, 4, [](CUserObj&, CRoomObj&) {}, {L"p_4.png"}},
        {"other pipe level", 3, 5, [](CUserObj&, CRoomObj&) {}, {L"u_3.gif?r=1700000000", L"p_5.png"}},
        {"temporary manager and castle lady",
         3,
         0,
         [](CUserObj& u, CRoomObj& r) {
             u.setTempManager(true);
             r.setSiteFemaleId(7);
         },
         {L"u_3.gif?r=1700000000", L"d_3.png", L"d_0.png"}},
        {"owner before vice owner",
         3,
         0,
         [](CUserObj& u, CRoomObj& r) {
             r.setOwnerId(7);
             u.setRoomVice(true);
         },
         {L"u_3.gif?r=1700000000", L"d_2.png"}},
        {"vice owner",
         3,
         0,
         [](CUserObj& u, CRoomObj&) { u.setRoomVice(true); },
         {L"u_3.gif?r=1700000000", L"d_1.png"}},
        {"manager",
         3,
         0,
         [](CUserObj& u, CRoomObj&) { u.setRoomManager(true); },
         {L"u_3.gif?r=1700000000", L"d_0.png"}},
        {"castle lord",
         3,
         0,
         [](CUserObj&, CRoomObj& r) { r.setSiteMaleId(7); },
         {L"u_3.gif?r=1700000000", L"d_3.png"}},
    };
    for (const BadgeCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Clearing the room between cases stops owner, vice, lady and lord ids from leaking into
        // the next case.
        catalogue.room->reset();
        auto user = catalogue.addUser(7, test.level, test.depot);
        test.prepare(*user, *catalogue.room);
        std::wstring expected;
        // Pictures are concatenated in list order, so each case also fixes the badge order: level,
        // then pipe, then role pictures.
        for (const auto& picture : test.pictures) expected += Styled(kRoot + L"level/" + picture);
        EXPECT_EQ(snippets.getUserIconsHtml(user, 1), expected);
    }
}

// Outside the room the user gets no owner badge even though the owner id matches. Here pipe level
// 4, of type 1, does not hide the level picture. A null user yields empty text.
TEST_F(IconSnippetsTest, UserOutsideTheRoomGetsLevelAndPipeOnly) {
    auto user = std::make_shared<CUserObj>();
    user->setUserId(8);
    user->setUserLevel(2);
    user->setUserDepot(4);
    catalogue.room->setOwnerId(8);
    EXPECT_EQ(snippets.getUserIconsHtml(user, 1),
              Styled(kRoot + L"level/u_2.gif?r=1700000000") + Styled(kRoot + L"level/p_4.png"));
    EXPECT_EQ(snippets.getUserIconsHtml(nullptr, 1), L"");
}

// The root and the file name are escaped as HTML entities, the single quote included, so a quote
// in either stays inside the src attribute.
TEST_F(IconSnippetsTest, InsertedTextIsEscaped) {
    CAppRoute odd(L"/home/o'neil/<b>&\"x\"/");
    CIconSnippets escaped(odd, catalogue, [] { return kNow; });
    EXPECT_EQ(escaped.getDefaultLevelIconHtml(1),
              Styled(L"/home/o&#39;neil/&lt;b&gt;&amp;&quot;x&quot;/level/d_0.png"));
    EXPECT_EQ(snippets.getPropImageHtml(L"x' onerror='alert(1).png"),
              Plain(kRoot + L"prop/x&#39; onerror=&#39;alert(1).png"));
}

}  // namespace
