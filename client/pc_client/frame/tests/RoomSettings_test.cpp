// The room settings window against the local room and web services: the
// form read from the room, what a save sends as the room service receives
// it, and the managers' pages from the web service.
#include "controls/ShownRows.h"
#include "dialogs/WndSettingsRoom.h"

#include "frame/tests/RoomAdminKit.h"
#include "model/RoomObj.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/TabLayoutUI.h"
#include "platform/win/TextCodec.h"

namespace {

using namespace roomadmin;

// Names of the eight vice-owner edit boxes, in place order; the tests index them 0 to 7 against
// expected lists that always have eight entries, so both have to change together.
constexpr const wchar_t* kVices[] = {L"editvisone1", L"editvisone2", L"editvisone3", L"editvisone4",
                                     L"editvisone5", L"editvisone6", L"editvisone7", L"editvisone8"};

// Gives each test a current room owned by the demo user with every field the form shows filled in.
// The window is built only when a test calls open(), and each message box the window raises is
// recorded in boxes instead of being shown.
class RoomSettings : public RoomAdminTest {
protected:
    void SetUp() override {
        RoomAdminTest::SetUp();
        // If the base setup failed fatally, the context may not be usable, so the room is left
        // alone.
        if (HasFatalFailure()) return;
        room = context->getCurrentRoom();
        // The owner field later reads "10001" for this user, as the first test checks.
        self = addRoomUser(kDemoUser, L"小明");
        room->setOwnerId(kDemoUser);
        room->setRoomName(L"欢乐小屋");
        room->setRoomPass(L"demo-room");
        room->setRoomTheme(L"周末狂欢");
        room->setRoomPubs(L"bg1");
        room->setRoomNote(L"欢迎光临");
        room->setRoomImge(L"note.png");
        // The vices are added out of order; the form shows them ascending (10002, 20003, 30003)
        // with the empty places after them.
        for (int vice : {30003, 10002, 20003}) room->addVice(vice);
        // The room starts with the scroll-ten choice on and the VIP choice off, plus bits 1, 2 and
        // 9, which every save has to carry through unchanged.
        room->setRoomAttr(kOtherBits | CWndSettingsRoom::kScrollTenBit);
    }
    void TearDown() override {
        // A confirmed save closes the native window, so Close is called only when one still
        // exists; the pump lets the close be processed before reset destroys the object.
        if (window && window->hasWindow()) window->Close();
        uitest::Pump();
        window.reset();
        RoomAdminTest::TearDown();
    }

    void open() {
        // The box callback records the text and answers 1, so no real message box ever blocks a
        // test.
        window = std::make_unique<CWndSettingsRoom>(*context, [this](win::HWND, const std::wstring& text) {
            boxes.push_back(text);
            return 1;
        });
        ASSERT_TRUE(window->Create(ui::HWND(), L"", ui::WS_POPUP, 0));
        uitest::Pump();
        // The form is filled only after the window has been created, pumped and laid out.
        window->GetPaintManager().UpdateLayout();
        window->loadRoomSettings();
    }
    std::wstring text(const wchar_t* name) { return Find<ui::CControlUI>(*window, name)->GetText(); }
    void type(const wchar_t* name, const std::wstring& value) { Find<ui::CControlUI>(*window, name)->SetText(value); }
    bool selected(const wchar_t* name) { return Find<ui::COptionUI>(*window, name)->IsSelected(); }
    void click(const wchar_t* name) {
        // The pump after the notification lets any work the click posted run before the test
        // checks its effects.
        Notify(*window, name);
        uitest::Pump();
    }
    ui::CListUI* managers() { return Find<ui::CListUI>(*window, L"_manage_list"); }

    // Bits of the room's attribute that the window does not edit.
    static constexpr int kOtherBits = (1 << 1) | (1 << 2) | (1 << 9);

    std::shared_ptr<CRoomObj> room;
    std::shared_ptr<CUserObj> self;
    std::unique_ptr<CWndSettingsRoom> window;
    // Texts of the message boxes the window raised, in the order they were raised.
    std::vector<std::wstring> boxes;
};

TEST_F(RoomSettings, TheFormShowsTheRoomWithItsVicesInOrder) {
    open();
    EXPECT_EQ(L"欢乐小屋", text(L"editRoomName"));
    EXPECT_EQ(L"demo-room", text(L"editpassword"));
    EXPECT_EQ(L"demo-room", text(L"newspassword"));
    EXPECT_EQ(L"周末狂欢", text(L"editTheme"));
    EXPECT_EQ(L"bg1", text(L"editRoomBk"));
    EXPECT_EQ(L"欢迎光临", text(L"rich_text_note"));
    EXPECT_EQ(L"note.png", text(L"rich_imgs_note"));
    // The owner id is shown as decimal text.
    EXPECT_EQ(L"10001", text(L"editOwner"));
    // Empty vice-owner places stay empty.
    const std::wstring expected[] = {L"10002", L"20003", L"30003", L"", L"", L"", L"", L""};
    // The streamed index names the vice place that failed.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(expected[i], text(kVices[i])) << i;
    EXPECT_FALSE(selected(L"chk_vip_room"));
    EXPECT_TRUE(selected(L"chk_scroll_prop_10"));
    EXPECT_FALSE(selected(L"chk_scroll_prop_1"));
    // The signed-in user owns the room, so the owner and vice boxes can be edited.
    EXPECT_TRUE(Find<ui::CControlUI>(*window, L"editOwner")->IsEnabled());
    EXPECT_TRUE(Find<ui::CControlUI>(*window, L"editvisone8")->IsEnabled());
}

// Saving still sends the values the others could not change.
TEST_F(RoomSettings, OwnerEditsAreDisabledForOthersAndSentUnchanged) {
    // An owner other than the signed-in user turns the owner and vice boxes off.
    room->setOwnerId(10009);
    open();
    EXPECT_FALSE(Find<ui::CControlUI>(*window, L"editOwner")->IsEnabled());
    for (const wchar_t* vice : kVices) EXPECT_FALSE(Find<ui::CControlUI>(*window, vice)->IsEnabled());
    click(L"btn_confirm");
    const auto sent = nextRequest("_msg_room_property_set_req");
    ASSERT_TRUE(sent);
    // The disabled fields still go out: the owner id stays 10009, and the vices go out sorted with
    // zeros filling the eight places.
    EXPECT_EQ(10009, (*sent)["ownerid"].asInt());
    Json::Value vices(Json::arrayValue);
    for (int id : {10002, 20003, 30003, 0, 0, 0, 0, 0}) vices.append(id);
    EXPECT_EQ(vices, (*sent)["roomvice"]);
}

TEST_F(RoomSettings, MismatchedPasswordsShowTheBoxAndSendNothing) {
    open();
    type(L"editpassword", L"new-pass");
    type(L"newspassword", L"new-pas");
    click(L"btn_confirm");
    // The window raises exactly one box and keeps the mismatched text in the confirm field rather
    // than clearing it.
    EXPECT_EQ(std::vector<std::wstring>{L"对不起，您输入的房间密码不一致"}, boxes);
    EXPECT_TRUE(window->hasWindow());
    EXPECT_EQ(L"new-pas", text(L"newspassword"));
    EXPECT_TRUE(nothingSent("_msg_room_property_set_req"));
}

// The attribute keeps the bits the window does not show; ids that are no
// int go out as 0.
TEST_F(RoomSettings, SavingTheBasicsSendsEveryFieldAsTheRoomServiceReceivesIt) {
    open();
    type(L"editRoomName", L"新名字");
    type(L"editpassword", L"p2");
    type(L"newspassword", L"p2");
    // 40004 is a valid id; "abc" is no number; 4294967297 is 2^32 + 1, which would read as 1 if
    // cut to 32 bits; 9999999999 exceeds int. The expected list below has 0 for all three invalid
    // entries.
    type(L"editvisone4", L"40004");
    type(L"editvisone5", L"abc");
    type(L"editvisone6", L"4294967297");
    type(L"editvisone7", L"9999999999");
    Find<ui::COptionUI>(*window, L"chk_vip_room")->Selected(true, false);
    // The expected attribute below has the fifty bit but no ten bit, so choosing fifty drops the
    // ten choice from the save.
    Find<ui::COptionUI>(*window, L"chk_scroll_prop_50")->Selected(true, false);
    click(L"btn_confirm");
    EXPECT_FALSE(window->hasWindow());
    const auto sent = nextRequest("_msg_room_property_set_req");
    ASSERT_TRUE(sent);
    // The whole JSON value is compared, so any key missing from the request or added to it fails
    // the test.
    Json::Value expected = ownPart();
    expected["ownerid"] = kDemoUser;
    Json::Value vices(Json::arrayValue);
    for (int id : {10002, 20003, 30003, 40004, 0, 0, 0, 0}) vices.append(id);
    expected["roomvice"] = vices;
    // That is 518 with the VIP and fifty bits added; bits 1, 2 and 9 come from the room, not from
    // the form.
    expected["roomattr"] = kOtherBits | CWndSettingsRoom::kVipBit | CWndSettingsRoom::kScrollFiftyBit;
    expected["roomname"] = "新名字";
    expected["roompass"] = "p2";
    // Fields the test did not touch are still sent with the room's values.
    expected["roompubimg"] = "bg1";
    expected["roomtheme"] = "周末狂欢";
    EXPECT_EQ(expected, *sent);
}

// No scroll bit is set here; with VIP unticked, the saved attribute is exactly 518.
TEST_F(RoomSettings, NoScrollingChoiceSendsOnlyTheOtherBits) {
    room->setRoomAttr(kOtherBits | CWndSettingsRoom::kVipBit);
    open();
    Find<ui::COptionUI>(*window, L"chk_vip_room")->Selected(false, false);
    click(L"btn_confirm");
    const auto sent = nextRequest("_msg_room_property_set_req");
    ASSERT_TRUE(sent);
    EXPECT_EQ(kOtherBits, (*sent)["roomattr"].asInt());
}

TEST_F(RoomSettings, TheNoticePageSavesTheNotice) {
    open();
    // On the notice page, confirm sends the broadcast request and not the property request.
    click(L"btn_set_notice");
    type(L"rich_text_note", L"今晚八点开播");
    type(L"rich_imgs_note", L"a.png");
    click(L"btn_confirm");
    EXPECT_FALSE(window->hasWindow());
    const auto sent = nextRequest("_msg_room_broadcast_set_req");
    ASSERT_TRUE(sent);
    Json::Value expected = ownPart();
    expected["roomnoteimgs"] = "a.png";
    expected["roomnotetext"] = "今晚八点开播";
    EXPECT_EQ(expected, *sent);
    EXPECT_TRUE(nothingSent("_msg_room_property_set_req"));
}

TEST_F(RoomSettings, TheWelcomeAndManagersPagesNeitherSendNorClose) {
    open();
    // Confirm on each of these pages must leave the window open.
    for (const wchar_t* page : {L"btn_set_welcome", L"btn_set_room_mgr"}) {
        click(page);
        click(L"btn_confirm");
        EXPECT_TRUE(window->hasWindow());
    }
    EXPECT_TRUE(nothingSent("_msg_room_property_set_req"));
    EXPECT_TRUE(nothingSent("_msg_room_broadcast_set_req"));
}

// Adds scripted web replies for the managers' pages on top of the room-settings setup.
class RoomManagers : public RoomSettings {
protected:
    // A page of managers: the owner, a vice owner and id 0 among them.
    void scriptPage(int pagesize, std::initializer_list<int> ids) {
        // The scripted page count is pagesize; each item has level 3 and a name whose colour
        // markup the rows show as plain text.
        Json::Value data;
        data["pagesize"] = pagesize;
        Json::Value items(Json::arrayValue);
        for (int id : ids) {
            Json::Value item;
            item["userid"] = id;
            item["userlevel"] = 3;
            item["username"] = "管理{c #00FF0000}" + std::to_string(id);
            items.append(item);
        }
        data["items"] = items;
        // Scripting again before a later request changes what that request receives, as the paging
        // tests rely on.
        web.script("_msg_room_manage_list_req", webservice::ScriptedReply::withData(data));
    }
    std::vector<int> pagesAsked() {
        std::vector<int> pages;
        // Reads the page index from each recorded list request, in the order the requests were
        // made.
        for (const Json::Value& data : webRequests("_msg_room_manage_list_req")) pages.push_back(data["pages"].asInt());
        return pages;
    }
    std::wstring rowText(int row, const wchar_t* name) {
        // Looks the named cell up inside the given row.
        return window->GetPaintManager().FindSubControlByName(managers()->GetItemAt(row), name)->GetText();
    }
};

TEST_F(RoomManagers, ChoosingThePageAsksForTheFirstPageAndSkipsOwnerAndVices) {
    // 10001 is the owner, 10002 a vice and 0 no user; only 40001 and 40002 remain as rows.
    scriptPage(3, {10001, 40001, 10002, 0, 40002});
    open();
    click(L"btn_set_room_mgr");
    // Opening the page asks once, for page index 0.
    EXPECT_EQ(std::vector<int>{0}, pagesAsked());
    EXPECT_EQ((std::vector<int>{40001, 40002}), window->shownManagers());
    ASSERT_EQ(2, managers()->GetCount());
    EXPECT_EQ(L"40001", rowText(0, L"user_id"));
    EXPECT_EQ(L"管理{c #00FF0000}40001", rowText(0, L"user_name"));
    // Each row carries its manager's id as text in its user data.
    EXPECT_EQ(L"40001", managers()->GetItemAt(0)->GetUserData());
    EXPECT_EQ(L"共 {c #002295DA}3{/c} 页", text(L"label_manage_pages"));
    // The page label is one-based: index 0 shows as page 1.
    EXPECT_EQ(L"第 {c #002295DA}1{/c} 页", text(L"label_ordinat_pages"));
}

// Each header title starts where its column's values start.
TEST_F(RoomManagers, TheHeaderTitlesStandOverTheirColumns) {
    scriptPage(3, {40001, 40002});
    open();
    click(L"btn_set_room_mgr");
    window->GetPaintManager().UpdateLayout();
    ASSERT_EQ(2, managers()->GetCount());
    ui::CListHeaderUI* header = managers()->GetHeader();
    ASSERT_EQ(3, header->GetCount());
    const wchar_t* columns[] = {L"user_level", L"user_id", L"user_name"};
    for (int i = 0; i < 3; ++i) {
        auto* title = static_cast<ui::CLabelUI*>(header->GetItemAt(i)->GetInterface(L"Label"));
        ASSERT_NE(title, nullptr);
        // A title is left aligned when neither the centre nor the right flag is set.
        EXPECT_EQ(title->GetTextStyle() & (ui::DT_CENTER | ui::DT_RIGHT), 0u) << i;
        const int column =
            window->GetPaintManager().FindSubControlByName(managers()->GetItemAt(0), columns[i])->GetPos().left;
        // The title's text starts at its left edge plus its left padding; this has to be within 4
        // pixels of where the first row's cell of that column starts.
        EXPECT_NEAR(title->GetPos().left + title->GetTextPadding().left, column, 4) << i;
    }
}

// The titles and the rows stand inside the list's framed box, so its border
// runs round the titles too.
TEST_F(RoomManagers, TheHeaderAndTheRowsStandInsideTheListsBorder) {
    scriptPage(3, {40001, 40002});
    open();
    click(L"btn_set_room_mgr");
    window->GetPaintManager().UpdateLayout();
    ui::CListUI* list = managers();
    const int border = list->GetBorderSize();
    // A zero border would make the checks below pass trivially, so a border is required first.
    ASSERT_GT(border, 0);
    const ui::Rect box = list->GetPos();
    // The same inside-the-border checks are applied to the header and to the first row.
    for (ui::CControlUI* part : {static_cast<ui::CControlUI*>(list->GetHeader()), list->GetItemAt(0)}) {
        ASSERT_NE(part, nullptr);
        const ui::Rect pos = part->GetPos();
        EXPECT_GE(pos.left, box.left + border) << win::WideToUtf8(part->GetClass());
        EXPECT_GE(pos.top, box.top + border) << win::WideToUtf8(part->GetClass());
        EXPECT_LE(pos.right, box.right - border) << win::WideToUtf8(part->GetClass());
    }
}

TEST_F(RoomManagers, AHugePageShowsItsFirstManagersAndHowManyItLeftOut) {
    Json::Value data;
    // 2147483647 is the largest int, so moving one page down must not overflow the count.
    data["pagesize"] = 2147483647;
    Json::Value items(Json::arrayValue);
    for (int id = 50000; id < 150000; ++id) {
        Json::Value item;
        item["userid"] = id;
        item["username"] = "m" + std::to_string(id);
        items.append(item);
    }
    // The owner, a vice, 0 and -4 are added after the 100000 ordinary ids.
    for (int id : {10001, 10002, 0, -4}) {
        Json::Value item;
        item["userid"] = id;
        items.append(item);
    }
    data["items"] = items;
    web.script("_msg_room_manage_list_req", webservice::ScriptedReply::withData(data));
    open();
    click(L"btn_set_room_mgr");
    const int shown = static_cast<int>(shownrows::kMaxRows);
    // The one extra item beyond shownManagers() is the note row saying how many managers were left
    // out.
    ASSERT_EQ(shown + 1, managers()->GetCount());
    EXPECT_EQ(static_cast<std::size_t>(shown), window->shownManagers().size());
    EXPECT_EQ(L"另有 99500 条未显示", managers()->GetItemAt(shown)->GetText());
    click(L"btn_manage_down_page");
    EXPECT_EQ(1, window->pageIndex());
    EXPECT_EQ(L"共 {c #002295DA}2147483647{/c} 页", text(L"label_manage_pages"));
}

// With two pages, up on the first page and down on the last ask for nothing, so only three
// requests are made.
TEST_F(RoomManagers, PagingStaysWithinThePages) {
    scriptPage(2, {40001});
    open();
    click(L"btn_set_room_mgr");
    click(L"btn_manage_upper_page");
    click(L"btn_manage_down_page");
    EXPECT_EQ(1, window->pageIndex());
    EXPECT_EQ(L"第 {c #002295DA}2{/c} 页", text(L"label_ordinat_pages"));
    click(L"btn_manage_down_page");
    click(L"btn_manage_upper_page");
    EXPECT_EQ((std::vector<int>{0, 1, 0}), pagesAsked());
    // Page counts of 0 and -5 give an empty page count; down then stays on index 0 and sends no
    // request. Each reopening asks only for page 0, which makes five requests in all.
    for (int pagesize : {0, -5}) {
        scriptPage(pagesize, {40001});
        click(L"btn_set_room_mgr");
        click(L"btn_manage_down_page");
        EXPECT_EQ(0, window->pageIndex());
        EXPECT_EQ(0, window->pageCount());
    }
    EXPECT_EQ((std::vector<int>{0, 1, 0, 0, 0}), pagesAsked());
}

TEST_F(RoomManagers, AFailedPageLeavesTheListAsItWas) {
    scriptPage(2, {40001, 40002});
    open();
    click(L"btn_set_room_mgr");
    // A reply with service code 1 counts as failed: the index stays 0 and the two rows stay.
    web.script("_msg_room_manage_list_req", webservice::ScriptedReply::withServiceCode(1));
    click(L"btn_manage_down_page");
    EXPECT_EQ(0, window->pageIndex());
    EXPECT_EQ(2, managers()->GetCount());
}

TEST_F(RoomManagers, RemovingAShownManagerTakesHisRowAnUnshownOneOnlySends) {
    scriptPage(1, {40001, 40002, 40003});
    open();
    click(L"btn_set_room_mgr");
    // With no row selected, remove sends nothing.
    click(L"btn_del_manage");
    EXPECT_TRUE(nothingSent("_msg_del_room_manager_req"));

    // The itemclick notice on row 1 selects 40002.
    window->GetPaintManager().SendNotify(managers()->GetItemAt(1), L"itemclick");
    EXPECT_EQ(40002, window->selectedManager());
    click(L"btn_del_manage");
    auto sent = nextRequest("_msg_del_room_manager_req");
    ASSERT_TRUE(sent);
    Json::Value expected = ownPart();
    expected["type"] = 0;
    expected["toid"] = 40002;
    EXPECT_EQ(expected, *sent);
    EXPECT_EQ((std::vector<int>{40001, 40003}), window->shownManagers());
    ASSERT_EQ(2, managers()->GetCount());
    EXPECT_EQ(L"40003", rowText(1, L"user_id"));
    // Removing the selected manager clears the selection back to 0.
    EXPECT_EQ(0, window->selectedManager());

    window->GetPaintManager().SendNotify(managers()->GetItemAt(0), L"itemclick");
    // A new page without 40001 is loaded while 40001 is still selected.
    scriptPage(1, {40003});
    click(L"btn_set_room_mgr");
    click(L"btn_del_manage");
    sent = nextRequest("_msg_del_room_manager_req");
    ASSERT_TRUE(sent);
    // The removal is still sent for the selected 40001, even though his row is gone.
    EXPECT_EQ(40001, (*sent)["toid"].asInt());
    EXPECT_EQ(1, managers()->GetCount());
    // No row was removed, so 40001 stays selected.
    EXPECT_EQ(40001, window->selectedManager());
}

}  // namespace
