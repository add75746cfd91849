// The personal data window offscreen against the local web service: the
// personal page from the stored user on a given day, the region and date
// cascades, the save routes with the values they send, the sound devices,
// the cars' buttons and the windows it opens.
#include "account/WndPersonal.h"

#include "account/PersonalFrame.h"
#include "files/AppRoute.h"
#include "platform/uikit/ButtonUI.h"
#include "platform/uikit/Clipboard.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

#include "AccountTestHost.h"

namespace {

using accounttest::OwnConfigTest;
using Texts = std::vector<std::wstring>;

// Records each frame call as a text such as "use:0:default-in" or "refuel:7". It answers sound
// devices from devices by type, gives "default-in" for type 0 and "default-out" otherwise, and
// showCarRefuel always returns 1.
class RecordingPersonal : public IPersonalFrame {
public:
    std::vector<SoundDevice> soundDevices(int type) override { return devices[type]; }
    std::string defaultSoundDevice(int type) override { return type == 0 ? "default-in" : "default-out"; }
    void useSoundDevice(int type, const std::string& id) override {
        // The id is widened one char at a time, which holds for the ASCII ids these tests use.
        calls.push_back(L"use:" + std::to_wstring(type) + L":" + std::wstring(id.begin(), id.end()));
    }
    void refreshTrayTip() override { calls.push_back(L"tray"); }
    void showCarStarted(const std::wstring& carName) override { calls.push_back(L"carStarted:" + carName); }
    void showSettingsHead(CWndPersonal&) override { calls.push_back(L"head"); }
    void showSettingsPasswd(win::HWND) override { calls.push_back(L"passwd"); }
    void showSettingsPhone(win::HWND, int mode) override { calls.push_back(L"phone:" + std::to_wstring(mode)); }
    void showSettingsVideo(win::HWND) override { calls.push_back(L"video"); }
    int showCarRefuel(win::HWND, int carId) override {
        calls.push_back(L"refuel:" + std::to_wstring(carId));
        return 1;
    }

    // devices[0] feeds the recording combo, as the audio test shows.
    std::vector<SoundDevice> devices[2];
    Texts calls;
};

class WndPersonalTest : public OwnConfigTest {
protected:
    // SetUp only stores the user. The window opens in open(), so a test can change the user or
    // today first.
    void SetUp() override {
        OwnConfigTest::SetUp();
        user->setUserName(L"小红");
        user->setSignature(L"唱歌的人");
        user->setUserSeks(2);
        user->setBirthday(L"1998-11-02");
        user->setProvince(L"四川");
        user->setCity(L"成都");
        user->setUserHeadId(7);
        user->setUserMobile(L"13800000002");
    }
    void TearDown() override {
        if (window && window->hasWindow()) window->Close(0);
        window.reset();
        OwnConfigTest::TearDown();
    }
    CWndPersonal& open(int page = CWndPersonal::PagePersonal) {
        // The clock lambda captures this and reads today each time it is called, so ages follow
        // what the test set before open; the window must go before the test object, which TearDown
        // does by resetting it.
        window = std::make_unique<CWndPersonal>(context, frame, personal, [this] { return today; });
        EXPECT_TRUE(window->createHidden({}));
        window->selectTab(page);
        window->loadUserInfo();
        web.clearRequests();
        return *window;
    }
    // Null when the control is missing or is not a combo, in which case entries returns an empty
    // list.
    ui::CComboUI* combo(const wchar_t* name) { return dynamic_cast<ui::CComboUI*>(find(*window, name)); }
    Texts entries(const wchar_t* name) {
        Texts texts;
        ui::CComboUI* box = combo(name);
        for (int i = 0; box && i < box->GetCount(); ++i) texts.push_back(box->GetItemAt(i)->GetText());
        return texts;
    }
    // Selects the first item whose text matches; a text with no item fails the test.
    void choose(const wchar_t* name, const std::wstring& text) {
        ui::CComboUI* box = combo(name);
        ASSERT_NE(box, nullptr);
        for (int i = 0; i < box->GetCount(); ++i) {
            if (box->GetItemAt(i)->GetText() == text) {
                box->SelectItem(i);
                return;
            }
        }
        FAIL() << "no entry";
    }
    void edit(const wchar_t* name, const std::wstring& text) { find(*window, name)->SetText(text); }
    // A click from a button of the car grid, which builds its buttons itself.
    void clickCarButton(const wchar_t* name) {
        ui::CButtonUI button;
        // A stack button with the grid's naming, delivered as a click notification.
        button.SetName(name);
        window->GetPaintManager().SendNotify(&button, L"click");
    }

    // The day the window treats as today: 2024-6-15.
    CalendarDay today{2024, 6, 15};
    RecordingPersonal personal;
    std::unique_ptr<CWndPersonal> window;
};

TEST_F(WndPersonalTest, PersonalPageShowsTheStoredUserOnce) {
    open();
    // The page is checked twice, switching to the audio tab and back between visits, so returning
    // must not refill the combos twice. November gives 30 days. The age is 2024 - 1998 = 26, minus
    // one because 11-02 has not yet come by 6-15, giving 25.
    for (int visit = 0; visit < 2; ++visit) {
        EXPECT_EQ(text(*window, L"edit_user_id"), L"10002");
        EXPECT_EQ(text(*window, L"edit_nickname"), L"小红");
        EXPECT_EQ(text(*window, L"edit_signature"), L"唱歌的人");
        EXPECT_EQ(text(*window, L"lab_user_gender"), L"女");
        EXPECT_EQ(text(*window, L"lab_user_year"), L"1998");
        EXPECT_EQ(text(*window, L"lab_user_month"), L"11");
        EXPECT_EQ(text(*window, L"lab_user_days"), L"2");
        EXPECT_EQ(entries(L"lab_user_days").size(), 30u);
        EXPECT_EQ(entries(L"lab_user_ages"), Texts{L"25"});
        EXPECT_EQ(entries(L"lab_user_shaw"), Texts{L"虎"});
        EXPECT_EQ(entries(L"lab_box_country"), (Texts{L"中国", L"新加坡", L"马来西亚"}));
        EXPECT_EQ(text(*window, L"lab_box_province"), L"四川");
        EXPECT_EQ(entries(L"lab_box_usercity"), (Texts{L"成都", L"绵阳"}));
        EXPECT_EQ(text(*window, L"lab_box_usercity"), L"成都");
        dynamic_cast<ui::COptionUI*>(find(*window, L"btn_set_audio"))->Selected(true);
        dynamic_cast<ui::COptionUI*>(find(*window, L"btn_set_personal"))->Selected(true);
    }
    EXPECT_EQ(text(*window, L"label_open_phone"), L"已开通");
    EXPECT_EQ(text(*window, L"btn_modify_phoen"), L"更换手机");
    EXPECT_EQ(find(*window, L"label_head_set")->GetBkImage(), context.m_pRoute->getPhotoPath() + L"7_1.png");
    // Clearing the mobile and loading again switches both phone labels to the unbound texts.
    user->setUserMobile(L"");
    window->loadUserInfo();
    EXPECT_EQ(text(*window, L"label_open_phone"), L"未开通");
    EXPECT_EQ(text(*window, L"btn_modify_phoen"), L"立即绑定");
}

// The nickname's and the signature's menus: cut and copy with a selection,
// paste when the clipboard has text, select-all always, each acting on its
// own edit through the desktop clipboard.
TEST_F(WndPersonalTest, EditMenusEnableTheirItemsAndActOnTheirEdit) {
    open();
    // The window is shown, so mouse messages reach the edit.
    window->ShowWindow();
    struct Case {
        const wchar_t* edit;
        const wchar_t* prefix;
    };
    for (const Case& c : {Case{L"edit_nickname", L"_menu_chat_"}, Case{L"edit_signature", L"_menu_sign_"}}) {
        auto* edit = dynamic_cast<ui::CRichEditUI*>(find(*window, c.edit));
        ASSERT_NE(edit, nullptr);
        const std::wstring prefix = c.prefix;
        const ui::Rect rc = edit->GetPos();
        const ui::LPARAM at = ui::MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        // Moves the mouse to the edit's centre and right-clicks, then returns the menu that
        // opened, or null.
        auto menuOver = [&] {
            window->SendMessage(ui::WM_MOUSEMOVE, 0, at);
            window->SendMessage(ui::WM_RBUTTONDOWN, 0, at);
            return ui::CMenuWnd::GetActiveMenu();
        };
        auto click = [&](ui::CMenuWnd* menu, const wchar_t* item) {
            menu->ItemClicked(menu->FindMenuItem(prefix + item));
            uitest::Pump();
        };
        edit->SetText(L"唱歌的人");
        ui::SetClipboardText(L"跳舞");
        // Cut and copy are enabled only with a selection, while paste stays enabled because the
        // clipboard holds text. Each menu is closed and pumped, so the next right-click finds a
        // new active menu.
        for (bool selected : {false, true}) {
            edit->SetSel(0, selected ? 2 : 0);
            ui::CMenuWnd* menu = menuOver();
            ASSERT_NE(menu, nullptr) << c.edit;
            EXPECT_EQ(menu->FindMenuItem(prefix + L"cut")->IsEnabled(), selected) << c.edit;
            EXPECT_EQ(menu->FindMenuItem(prefix + L"copy")->IsEnabled(), selected) << c.edit;
            EXPECT_TRUE(menu->FindMenuItem(prefix + L"paste")->IsEnabled()) << c.edit;
            EXPECT_TRUE(menu->FindMenuItem(prefix + L"selall")->IsEnabled()) << c.edit;
            ui::CMenuWnd::CloseAll();
            uitest::Pump();
        }
        // Part of the text cut, then pasted back at the end; then all selected.
        edit->SetSel(0, 2);
        click(menuOver(), L"cut");
        EXPECT_EQ(edit->GetText(), L"的人") << c.edit;
        EXPECT_EQ(ui::GetClipboardText(), L"唱歌");
        // SetSel(-1, -1) leaves no selection, and paste then appends, as the expected "的人唱歌"
        // shows.
        edit->SetSel(-1, -1);
        click(menuOver(), L"paste");
        EXPECT_EQ(edit->GetText(), L"的人唱歌") << c.edit;
        click(menuOver(), L"selall");
        // Select-all must span the four characters, from 0 to 4.
        int start = -1;
        int end = -1;
        edit->GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 4);
        click(menuOver(), L"copy");
        EXPECT_EQ(ui::GetClipboardText(), L"的人唱歌");
    }
}

TEST_F(WndPersonalTest, AgeAndZodiacOnTheGivenDay) {
    struct Case {
        std::wstring birthday;
        CalendarDay today;
        std::wstring year, age, animal;
    };
    // Empty, unreadable and negative-year birthdays fall to 2017, giving age 7 in 2024 and the
    // animal of 2017. "2024-13-40" keeps year 2024 and gives age 0, since month 13 day 40 is not
    // yet reached on 6-15.
    for (const Case& c :
         {Case{L"", {2024, 3, 1}, L"2017", L"7", L"鸡"}, Case{L"1990-06-15", {2024, 6, 14}, L"1990", L"33", L"马"},
          Case{L"1990-06-15", {2024, 6, 15}, L"1990", L"34", L"马"},
          Case{L"1990-06-15", {2024, 7, 1}, L"1990", L"34", L"马"}, Case{L"abc", {2024, 6, 15}, L"2017", L"7", L"鸡"},
          Case{L"-5-1-1", {2024, 6, 15}, L"2017", L"7", L"鸡"},
          Case{L"2024-13-40", {2024, 6, 15}, L"2024", L"0", L"龙"}}) {
        user->setBirthday(c.birthday);
        // Set before open, because loading the page asks the clock.
        today = c.today;
        open();
        EXPECT_EQ(text(*window, L"lab_user_year"), c.year) << c.birthday;
        EXPECT_EQ(entries(L"lab_user_ages"), Texts{c.age}) << c.birthday;
        EXPECT_EQ(entries(L"lab_user_shaw"), Texts{c.animal}) << c.birthday;
    }
}

// A stored birthday that is no real date shows whole: each field its combo
// has no entry for shows the default date's (2017-1-1).
TEST_F(WndPersonalTest, ABirthdayThatIsNoDateShowsAWholeDate) {
    struct Case {
        std::wstring birthday;
        Texts shown;
    };
    // Each field missing from its combo shows the default's field. 99999 is no listed year, so the
    // year shows 2017. Month 13 and day 40 show 1 and 1. February 1990 has only 28 days, so day 30
    // shows 1.
    for (const Case& c : {Case{L"99999-99-99", {L"2017", L"1", L"1"}}, Case{L"2024-13-40", {L"2024", L"1", L"1"}},
                          Case{L"1990-02-30", {L"1990", L"2", L"1"}}, Case{L"1990-06-15", {L"1990", L"6", L"15"}}}) {
        user->setBirthday(c.birthday);
        open();
        EXPECT_EQ(
            (Texts{text(*window, L"lab_user_year"), text(*window, L"lab_user_month"), text(*window, L"lab_user_days")}),
            c.shown)
            << c.birthday;
    }
}

// Picking 新加坡 refills both lower combos with its single entry, and 浙江 brings its three cities.
// Each year or month choice refills the day list to the month's length and resets the day to 1.
TEST_F(WndPersonalTest, CombosCascadeAsTheyChange) {
    open();
    choose(L"lab_box_country", L"新加坡");
    EXPECT_EQ(entries(L"lab_box_province"), Texts{L"新加坡"});
    EXPECT_EQ(entries(L"lab_box_usercity"), Texts{L"新加坡"});
    choose(L"lab_box_country", L"中国");
    choose(L"lab_box_province", L"浙江");
    EXPECT_EQ(entries(L"lab_box_usercity"), (Texts{L"杭州", L"宁波", L"温州"}));
    struct Case {
        const wchar_t* year;
        const wchar_t* month;
        size_t days;
    };
    for (const Case& c : {Case{L"2024", L"2", 29}, Case{L"2000", L"2", 29}, Case{L"1990", L"2", 28},
                          Case{L"1990", L"7", 31}, Case{L"1990", L"9", 30}}) {
        choose(L"lab_user_year", c.year);
        choose(L"lab_user_month", c.month);
        EXPECT_EQ(entries(L"lab_user_days").size(), c.days) << c.year << "-" << c.month;
        EXPECT_EQ(text(*window, L"lab_user_days"), L"1");
    }
}

// The nickname with braces and tags is sent and stored unchanged. 男 is sent as gender 1, and the
// birthday is padded to "2000-02-29". Choosing 浙江 selects its first city, 杭州. Apply stores the
// values and refreshes the tray but keeps the window open; confirm closes it.
TEST_F(WndPersonalTest, SavingOnTheWebSendsThePageAndConfirmCloses) {
    open();
    edit(L"edit_nickname", L"{新}<b>名</b>");
    edit(L"edit_signature", L"今天开心");
    choose(L"lab_user_gender", L"男");
    choose(L"lab_user_year", L"2000");
    choose(L"lab_user_month", L"2");
    choose(L"lab_user_days", L"29");
    choose(L"lab_box_province", L"浙江");
    click(*window, L"btn_apply");
    ASSERT_EQ(requestTypes(), std::vector<std::string>{"_msg_user_info_setting_req"});
    const Json::Value sent = lastRequest().data;
    EXPECT_EQ(sent["roomid"].asInt(), 8001);
    EXPECT_EQ(sent["userid"].asInt(), 10002);
    EXPECT_EQ(sent["usertoken"].asString(), "token-10002");
    EXPECT_EQ(sent["photoid"].asInt(), 7);
    EXPECT_EQ(sent["gender"].asInt(), 1);
    EXPECT_EQ(sent["nickname"].asString(), "{新}<b>名</b>");
    EXPECT_EQ(sent["birthday"].asString(), "2000-02-29");
    EXPECT_EQ(sent["country"].asString(), "中国");
    EXPECT_EQ(sent["province"].asString(), "浙江");
    EXPECT_EQ(sent["city"].asString(), "杭州");
    EXPECT_EQ(sent["signature"].asString(), "今天开心");
    EXPECT_EQ(user->getSignature(), L"今天开心");
    EXPECT_EQ(user->getUserName(), L"{新}<b>名</b>");
    // Returning to the personal tab shows the saved nickname.
    window->selectTab(CWndPersonal::PagePersonal);
    EXPECT_EQ(text(*window, L"edit_nickname"), L"{新}<b>名</b>");
    EXPECT_EQ(personal.calls, Texts{L"tray"});
    EXPECT_FALSE(closed(*window));
    click(*window, L"btn_confirm");
    EXPECT_TRUE(closed(*window));
}

TEST_F(WndPersonalTest, RefusalsAndFailuresKeepTheWindowOpen) {
    open();
    // An empty nickname is refused with a box before any request is made.
    edit(L"edit_nickname", L"");
    click(*window, L"btn_confirm");
    EXPECT_EQ(frame.boxes, Texts{L"对不起，你输入的昵称不能为空！"});
    EXPECT_TRUE(web.requests().empty());
    edit(L"edit_nickname", L"小红");
    // Service code 5, a success for another user id and a success without userid each keep the
    // window open, store nothing and leave the tray alone.
    for (const char* reply : {R"({"serviceCode": 5, "userid": 10002})", R"({"serviceCode": 0, "userid": 10009})",
                              R"({"serviceCode": 0})"}) {
        web.script("_msg_user_info_setting_req",
                   webservice::ScriptedReply::withData(webservice::WebReplies::parseDemo(reply)));
        click(*window, L"btn_confirm");
        EXPECT_FALSE(closed(*window)) << reply;
    }
    EXPECT_TRUE(personal.calls.empty());
    EXPECT_EQ(user->getSignature(), L"唱歌的人");
}

TEST_F(WndPersonalTest, InTheRoomTheRoomChannelCarriesItAndConfirmClosesAtOnce) {
    // In the room, apply and confirm send no web request and make no frame call; confirm still
    // closes the window.
    frame.inRoom = true;
    open();
    click(*window, L"btn_apply");
    EXPECT_FALSE(closed(*window));
    click(*window, L"btn_confirm");
    EXPECT_TRUE(closed(*window));
    EXPECT_TRUE(web.requests().empty());
    EXPECT_TRUE(personal.calls.empty());
}

TEST_F(WndPersonalTest, OtherPagesSendNothing) {
    // On the room page, apply sends nothing and leaves the window open, while confirm closes it
    // without a request.
    open(CWndPersonal::PageRoom);
    click(*window, L"btn_apply");
    EXPECT_FALSE(closed(*window));
    click(*window, L"btn_confirm");
    EXPECT_TRUE(closed(*window));
    EXPECT_TRUE(web.requests().empty());
}

TEST_F(WndPersonalTest, SoundDevicesListTheDefaultFirstAndSaveTheChoice) {
    // The saved name selects its entry without calling the frame. Choosing the default entry calls
    // useSoundDevice with type 0 and the default id, and saves both the name and the id.
    personal.devices[0] = {{"mic-1", "麦克风 A"}, {"mic-2", "<b>{odd}</b>"}};
    context.m_pConfig->saveAudioDevice(L"<b>{odd}</b>", L"mic-2");
    open(CWndPersonal::PageAudio);
    EXPECT_EQ(entries(L"combo_audio_dev"), (Texts{L"默认录音设备", L"麦克风 A", L"<b>{odd}</b>"}));
    EXPECT_EQ(text(*window, L"combo_audio_dev"), L"<b>{odd}</b>");
    EXPECT_TRUE(personal.calls.empty());
    // The frame gave no devices for the line combo, so it stays empty.
    EXPECT_TRUE(entries(L"combo_audio_line").empty());
    choose(L"combo_audio_dev", L"默认录音设备");
    EXPECT_EQ(personal.calls, Texts{L"use:0:default-in"});
    EXPECT_EQ(context.m_pConfig->loadAudioDevice(true), L"默认录音设备");
    EXPECT_EQ(context.m_pConfig->loadAudioDevice(false), L"default-in");
}

TEST_F(WndPersonalTest, ButtonsReachTheirWindowsAndCars) {
    open();
    // Each button makes exactly one frame call, and the phone button passes 1 while a mobile is
    // stored.
    for (const auto& [name, call] :
         {std::pair{L"label_head_set", L"head"}, std::pair{L"btn_head_set", L"head"},
          std::pair{L"btn_modify_passwd", L"passwd"}, std::pair{L"btn_modify_phoen", L"phone:1"},
          std::pair{L"btn_show_video", L"video"}}) {
        personal.calls.clear();
        click(*window, name);
        EXPECT_EQ(personal.calls, Texts{call}) << std::wstring(name).size();
    }
    personal.calls.clear();
    clickCarButton(L"btn_refuel_7");
    EXPECT_EQ(personal.calls, Texts{L"refuel:7"});
    // Once the mobile is cleared, the phone button passes 0 and its text reads 立即绑定 after the
    // click.
    user->setUserMobile(L"");
    personal.calls.clear();
    click(*window, L"btn_modify_phoen");
    EXPECT_EQ(personal.calls, Texts{L"phone:0"});
    EXPECT_EQ(text(*window, L"btn_modify_phoen"), L"立即绑定");

    // With mic status 1, the video button shows a box instead of calling the frame.
    user->setMicStatus(1);
    personal.calls.clear();
    click(*window, L"btn_show_video");
    EXPECT_TRUE(personal.calls.empty());
    EXPECT_EQ(frame.boxes, Texts{L"对不起，请放麦后再进行视频源选择"});

    web.clearRequests();
    // The car id comes from the name after btn_start_, so "btn_start_x" sends nothing.
    clickCarButton(L"btn_start_12");
    ASSERT_EQ(requestTypes(), std::vector<std::string>{"_msg_car_start_req"});
    EXPECT_EQ(lastRequest().data["carid"].asInt(), 12);
    ASSERT_EQ(personal.calls.size(), 1u);
    // Only the 11-character prefix is compared; the car name is not checked.
    EXPECT_EQ(personal.calls[0].substr(0, 11), L"carStarted:");
    web.clearRequests();
    clickCarButton(L"btn_start_x");
    EXPECT_TRUE(web.requests().empty());
}

// The nickname's and the signature's right-click menus act on their own
// edit: select all, then cut and copy become possible.
TEST_F(WndPersonalTest, EachEditsMenuActsOnThatEdit) {
    open();
    window->ShowWindow(true, false);
    window->GetPaintManager().UpdateLayout();
    const struct {
        const wchar_t* edit;
        const wchar_t* selectAll;
        const wchar_t* copy;
    } cases[] = {{L"edit_nickname", L"_menu_chat_selall", L"_menu_chat_copy"},
                 {L"edit_signature", L"_menu_sign_selall", L"_menu_sign_copy"}};
    for (const auto& c : cases) {
        // Labels each failure in the loop with the edit's name.
        SCOPED_TRACE(win::WideToUtf8(c.edit));
        auto* edit = dynamic_cast<ui::CRichEditUI*>(find(*window, c.edit));
        ASSERT_NE(edit, nullptr);
        const ui::Rect at = edit->GetPos();
        const ui::LPARAM point = ui::MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
        window->SendMessage(ui::WM_RBUTTONDOWN, 0, point);
        ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
        ASSERT_NE(menu, nullptr);
        // Before select-all nothing is selected, so copy is disabled. After uitest::Click on
        // select-all and a pump, the edit has a selection and the reopened menu enables copy.
        EXPECT_FALSE(menu->FindMenuItem(c.copy)->IsEnabled()) << "nothing selected yet";
        ASSERT_TRUE(uitest::Click(*menu, c.selectAll));
        uitest::Pump();
        EXPECT_TRUE(edit->HasSelection());
        window->SendMessage(ui::WM_RBUTTONDOWN, 0, point);
        menu = ui::CMenuWnd::GetActiveMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->FindMenuItem(c.copy)->IsEnabled());
        ui::CMenuWnd::CloseAll();
        uitest::Pump();
    }
}

}  // namespace
