// The rows of the room's user lists, built from the installed row layout
// and filled from room users.
#include <gtest/gtest.h>

#include <memory>

#include "controls/GifAnimationUI.h"
#include "controls/StuDataConverter.h"
#include "controls/UserListItems.h"
#include "frame/tests/RoomTestWorld.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

using roomtest::NewUser;

// Builds one row from the installed row layout through the converter. Helpers look up the row's
// named parts and refill the same row from room users.
class UserRows : public roomtest::RoomWorld {
protected:
    void SetUp() override {
        RoomWorld::SetUp();
        // Creating a window points the kit at the installed skin folder.
        ASSERT_TRUE(window.Create({}, L"rows", ui::WS_VISIBLE, 0));
        // The converter shares the world's context, so fills read the users each test adds to the
        // room.
        converter = std::make_unique<CStuDataConverter>(context);
        // Row 0 is created with a nullptr parent, so the fixture owns it through the unique_ptr.
        row.reset(converter->createRow(0, nullptr));
        ASSERT_NE(row, nullptr);
    }
    // Looks up a named child of the row. The result is used without a null check, so callers pass
    // only names the layout contains.
    ui::CControlUI* part(const wchar_t* name) {
        return static_cast<ui::CContainerUI*>(row->GetInterface(L"Container"))->FindSubControl(name);
    }
    // entry is a member, not a local, because the row keeps its address as the tag. kind picks the
    // list the id is looked up in; kind 4 reads the mic queue, as the last test shows.
    void fill(int userId, int kind = 0) {
        entry = {userId, kind, 0};
        converter->fillRow(0, &entry, row.get());
    }
    // Reads the control's own visibility flag, so the answer does not depend on whether the row or
    // its parents are shown.
    bool shows(const wchar_t* name) { return part(name)->IsOwnVisible(); }

    // A visible window created on the "skin/" folder; SetUp creates it before any row is built.
    uitest::TestWindow window{L"<Window size=\"200,100\"><VerticalLayout/></Window>", L"skin/"};
    std::unique_ptr<CStuDataConverter> converter;
    std::unique_ptr<ui::CControlUI> row;
    _tagUserListItems entry;
};

// A leading '#' is optional. Six hex digits get alpha FF, and eight digits keep their own alpha:
// "#80112233" gives 0x80112233. Empty text, five digits, non-hex characters or a sign all fall
// back to opaque black, 0xFF000000.
TEST(LevelColours, ReadBothSpellingsAndDefaultTheRest) {
    struct Case {
        const wchar_t* text;
        ui::Color color;
    };
    const Case cases[] = {
        {L"#808080", 0xFF808080},   {L"808080", 0xFF808080},  {L"#2e8b57", 0xFF2E8B57},
        {L"#80112233", 0x80112233}, {L"", 0xFF000000},        {L"#80808", 0xFF000000},
        {L"red", 0xFF000000},       {L"#GGGGGG", 0xFF000000}, {L"-808080", 0xFF000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStuDataConverter::parseLevelColor(c.text), c.color) << win::WideToUtf8(c.text);
}

// The created row is the layout's view_user_list element, and its level part is a GIF control.
// Asked for item 3, the converter reports a row height of 40.
TEST_F(UserRows, TheRowIsTheVirtualElementOfTheLayout) {
    EXPECT_EQ(row->GetName(), L"view_user_list");
    EXPECT_NE(dynamic_cast<ui::CGifAnimationUI*>(part(L"items_user_level")), nullptr);
    ui::Size size;
    converter->getItemSize(3, size);
    EXPECT_EQ(size.cy, 40);
}

TEST_F(UserRows, FillsShowTheUsersRoleStateAndTitles) {
    auto lord = addUser({10000, L"室主城主", 5});
    // Making this user the room's site lord is what shows the siege badge below.
    room->setSiteMaleId(10000);
    lord->setMicStatus(1);
    // Head id 7 becomes the picture photo/7_3.png in the head's background image.
    lord->setUserHeadId(7);
    fill(10000);
    // The row's tag is the address of the entry it was last filled from.
    EXPECT_EQ(row->GetTag(), reinterpret_cast<uintptr_t>(&entry));
    EXPECT_EQ(part(L"items_nickname")->GetText(), L"室主城主(10000)");
    EXPECT_NE(part(L"items_head")->GetBkImage().find(L"photo/7_3.png"), std::wstring::npos);
    EXPECT_TRUE(shows(L"show_user_siege"));
    EXPECT_EQ(part(L"items_user_siege")->GetToolTip(), L"城主");
    EXPECT_TRUE(shows(L"show_user_manage"));
    EXPECT_EQ(part(L"items_user_manage")->GetToolTip(), L"室主");
    EXPECT_EQ(part(L"items_video_state")->GetToolTip(), L"公麦");
    EXPECT_FALSE(shows(L"show_user_depot"));
    EXPECT_GT(part(L"items_user_level")->GetFixedWidth(), 0) << "the level badge is an installed GIF";

    struct Case {
        const char* what;
        bool banned;
        int mic;
        bool vice;
        bool manager;
        const wchar_t* state;
        const wchar_t* role;
    };
    // Manager alone gives one role title, while vice together with manager gives another, so vice
    // wins when both are set. A ban decides the state tooltip even while the user is on mic 1.
    const Case cases[] = {
        {"barred on a public mic", true, 1, false, true, L"被禁言", L"管理员"},
        {"private mic", false, 2, true, true, L"私麦", L"副室主"},
        {"other private mic", false, 3, false, false, L"私麦", L""},
        {"no mic", false, 0, false, false, L"摄像头", L""},
    };
    // One user is refilled for every case, so each fill must overwrite what the previous case set,
    // including hiding the role badge.
    auto user = addUser({20001, L"甲"});
    user->setUserDepot(106);
    user->setDepotName(L"贵族");
    for (const Case& c : cases) {
        user->setBanChat(c.banned);
        user->setMicStatus(c.mic);
        user->setRoomVice(c.vice);
        user->setRoomManager(c.manager);
        fill(20001);
        EXPECT_EQ(part(L"items_video_state")->GetToolTip(), c.state) << c.what;
        EXPECT_EQ(shows(L"show_user_manage"), *c.role != 0) << c.what;
        if (*c.role) {
            EXPECT_EQ(part(L"items_user_manage")->GetToolTip(), c.role) << c.what;
        }
        // This user is not the site lord, so the siege badge stays hidden in every case.
        EXPECT_FALSE(shows(L"show_user_siege")) << c.what;
        // The depot set above keeps the depot badge shown in every case, with the depot name as
        // its tooltip.
        EXPECT_TRUE(shows(L"show_user_depot")) << c.what;
        EXPECT_EQ(part(L"items_user_depot")->GetToolTip(), L"贵族");
    }
}

// The list fills its rows on every layout: a fill that changed something
// would ask for the next layout, and the window would never stop drawing.
TEST_F(UserRows, RefillingARowWithTheSameUserAsksForNoLayout) {
    auto lord = addUser({10000, L"室主城主", 5});
    room->setSiteMaleId(10000);
    lord->setUserDepot(106);
    addUser({20001, L"甲"});
    // The placed row sits in the window's root, so UpdateLayout really lays it out, unlike the
    // fixture's parentless row.
    auto* root = static_cast<ui::CContainerUI*>(window.GetPaintManager().GetRoot()->GetInterface(L"Container"));
    ui::CControlUI* placed = converter->createRow(0, nullptr);
    ASSERT_TRUE(root->Add(placed));
    // Tried for the site lord with a depot, who has the most badges, and for a plain user.
    for (int userId : {10000, 20001}) {
        entry = {userId, 0, 0};
        converter->fillRow(0, &entry, placed);
        // UpdateLayout clears the pending update. The second fill with unchanged data must not set
        // IsUpdateNeeded again.
        window.GetPaintManager().UpdateLayout();
        converter->fillRow(0, &entry, placed);
        EXPECT_FALSE(window.GetPaintManager().IsUpdateNeeded()) << userId;
    }
}

TEST_F(UserRows, InvisibleUsersAreGreyAndOthersTakeTheirLevelColour) {
    auto user = addUser({20001, L"甲"});
    // The colour is given without '#', which parseLevelColor accepts.
    user->setLevelColor(L"2E8B57");
    fill(20001);
    auto* nickname = static_cast<ui::CLabelUI*>(part(L"items_nickname"));
    EXPECT_EQ(nickname->GetTextColor(), 0xFF2E8B57u);
    // A true online status marks the user invisible. His nickname then takes kInvisibleColor
    // instead of his level colour.
    user->setOnlineStatus(true);
    fill(20001);
    EXPECT_EQ(nickname->GetTextColor(), CStuDataConverter::kInvisibleColor);
}

// A user the service lists without a name is shown by his id, as the chat
// target lists show him.
TEST_F(UserRows, AUserWithoutANameIsShownByHisId) {
    struct Case {
        int id;
        const wchar_t* name;
        const wchar_t* shown;
    };
    // An empty name gives the bare id; otherwise the row shows the name followed by the id in
    // parentheses.
    for (const Case& c : {Case{300297, L"", L"300297"}, Case{20001, L"甲", L"甲(20001)"}}) {
        addUser({c.id, c.name});
        fill(c.id);
        EXPECT_EQ(part(L"items_nickname")->GetText(), c.shown) << c.id;
    }
}

TEST_F(UserRows, ARowOfAUserWhoLeftIsCleared) {
    auto user = addUser({20001, L"甲"});
    user->setRoomManager(true);
    user->setUserDepot(106);
    fill(20001);
    ASSERT_TRUE(shows(L"show_user_manage"));
    // After removal the id no longer resolves in the room. The fill must reset every part rather
    // than leave the previous user's values.
    room->removeUser(20001);
    fill(20001);
    EXPECT_EQ(part(L"items_nickname")->GetText(), L"");
    EXPECT_EQ(part(L"items_head")->GetBkImage(), L"");
    EXPECT_FALSE(shows(L"show_user_manage"));
    EXPECT_FALSE(shows(L"show_user_depot"));
    EXPECT_EQ(part(L"items_video_state")->GetToolTip(), L"");
}

TEST_F(UserRows, QueuedEntriesAreLookedUpInTheMicQueueAndBadPicturesStayEmpty) {
    auto queued = addUser({20001, L"排麦", 1, 0, 0, 4, 0});
    // A negative head id and a negative level are set to see that neither produces a picture.
    queued->setUserHeadId(-3);
    queued->setUserLevel(-1);
    // The user leaves the room's list but stays in the mic queue, so kind 4 still finds him and
    // kind 0 does not.
    room->removeUser(20001);
    fill(20001, 4);
    EXPECT_EQ(part(L"items_nickname")->GetText(), L"排麦(20001)");
    // No head picture, and the level badge has zero width.
    EXPECT_EQ(part(L"items_head")->GetBkImage(), L"");
    EXPECT_EQ(part(L"items_user_level")->GetFixedWidth(), 0);
    fill(20001, 0);
    EXPECT_EQ(part(L"items_nickname")->GetText(), L"");
}

}  // namespace
