// The personal data, head and skin windows with the frame: the room
// channel's save as the room service receives it, and the popup manager
// opening each window modally over its owner, the head picker over the
// personal window, the skin picker restyling the skin receivers.
#include "account/AccountFrame.h"
#include "account/WndPersonal.h"
#include "files/AppRoute.h"
#include "frame/AppPopupMgr.h"
#include "frame/tests/RoomAdminKit.h"
#include "platform/uikit/TabLayoutUI.h"

#include <list>

namespace {

using namespace roomadmin;

// Account frame that reports the room page as shown and keeps each tooltip text in `boxes`, so a
// test can check that no box appeared; every other frame call does nothing.
class InRoomFrame : public IAccountFrame {
public:
    int showToolTip(win::HWND, const std::wstring& text) override {
        boxes.push_back(text);
        return 1;
    }
    win::HWND hallWindow() const override { return {}; }
    bool isRoomPageShown() const override { return true; }
    void showLimitsTip(const std::wstring&) override {}
    void floatMoney(std::int64_t) override {}
    void floatMinute(std::int64_t) override {}
    void showExchangeTip(const _msg_money_exchange_resp&) override {}
    void openUserPage() override {}
    void showPersonal(win::HWND, int) override {}
    void showUserPay(win::HWND) override {}
    void showExchange(win::HWND) override {}
    std::vector<std::wstring> boxes;
};

// Receiver that records each skin number it is sent, in arrival order, so a test can check both
// which skins arrived and how many times.
class SkinCounter : public SkinReceiver {
public:
    int receive(SkinChangedParam param) override {
        skins.push_back(param.skin);
        return 1;
    }
    std::vector<int> skins;
};

// The first visible window of a class; the registry's handles are small
// numbers.
ui::WindowImplBase* ShownWindow(const std::wstring& className) {
    // Returns the first match in handle order. It returns nullptr when no visible window of the
    // class exists, or when the match is not a WindowImplBase, because the dynamic_cast then
    // fails.
    for (std::uintptr_t id = 1; id <= 4096; ++id) {
        ui::CWindowWnd* window = ui::CWindowWnd::FromHandle(ui::HWND(id));
        if (window && window->GetWindowClassName() == className && window->IsWindowVisible())
            return dynamic_cast<ui::WindowImplBase*>(window);
    }
    return nullptr;
}

class PersonalWindows : public RoomAdminTest {
protected:
    // Gives the current user known personal data, builds the popup manager over the context's skin
    // observer, and shows an owner window for the modal popups.
    void SetUp() override {
        RoomAdminTest::SetUp();
        // A fatal failure in the base setup leaves the context unusable, so the rest of the setup
        // is skipped.
        if (HasFatalFailure()) return;
        // These values are the ones the in-room save test expects back in its request: gender 1,
        // head 3, and the name, birthday, province, city and signature set here.
        user = context->getCurrentUser();
        user->setUserName(L"小明");
        user->setSignature(L"你好，欢迎来玩");
        user->setUserSeks(1);
        user->setBirthday(L"1995-05-20");
        user->setProvince(L"浙江");
        user->setCity(L"杭州");
        user->setUserHeadId(3);
        // The manager gets the context's skin observer, so a skin picked through it reaches any
        // receiver added to that observer.
        popups = std::make_unique<CAppPopupMgr>(&context->m_skinObserver, context.get());
        ASSERT_TRUE(owner.Create({}, L"owner"));
        owner.ShowWindow();
    }
    void TearDown() override {
        // Order: the popup manager is released first, then the owner is closed, then pending
        // events are pumped so the close is handled before the base teardown.
        popups.reset();
        owner.Close();
        uitest::Pump();
        RoomAdminTest::TearDown();
    }

    // Runs `act` once a window of `className` shows (inside its modal loop).
    void whenShown(std::wstring className, std::function<void(ui::WindowImplBase&)> act) {
        // `m_waits` is a std::list, so the address of each Wait stays valid when later waits are
        // added. The timeout below holds a raw pointer to `back()`.
        m_waits.push_back({std::move(className), std::move(act)});
        // Polls every 20 ms on the GLib main loop, which also fires while a modal loop runs. It
        // keeps polling until the window shows, then lays the window out so its controls are
        // sized, runs `act` once and removes itself.
        g_timeout_add(
            20,
            [](gpointer data) -> gboolean {
                auto* wait = static_cast<Wait*>(data);
                ui::WindowImplBase* window = ShownWindow(wait->className);
                if (!window) return G_SOURCE_CONTINUE;
                window->GetPaintManager().UpdateLayout();
                wait->act(*window);
                return G_SOURCE_REMOVE;
            },
            &m_waits.back());
    }

    // One pending wait, made of the class name to look for and the action to run. It lives in
    // `m_waits` for the whole test.
    struct Wait {
        std::wstring className;
        std::function<void(ui::WindowImplBase&)> act;
    };
    std::list<Wait> m_waits;
    std::shared_ptr<CUserObj> user;
    // Minimal 400×300 owner with an empty vertical layout; SetUp creates it and shows it.
    uitest::TestWindow owner{L"<Window size='400,300'><VerticalLayout/></Window>"};
    std::unique_ptr<CAppPopupMgr> popups;
};

// The frame reports the room page as shown, so the save goes to the room service only. The web
// service gets none and no box is shown.
TEST_F(PersonalWindows, InTheRoomTheRoomServiceReceivesThePage) {
    InRoomFrame frame;
    // The last argument fixes the window's current day at 2024-06-15, so nothing depends on the
    // real date.
    CWndPersonal window(*context, frame, popups->personalFrame(), [] { return CalendarDay{2024, 6, 15}; });
    ASSERT_TRUE(window.createHidden({}));
    window.selectTab(CWndPersonal::PagePersonal);
    window.GetPaintManager().FindControl(L"edit_signature")->SetText(L"今晚八点见");
    Notify(window, L"btn_confirm");
    // Takes the next request of that name that the room service received.
    const auto sent = nextRequest("_msg_user_info_setting_req");
    ASSERT_TRUE(sent);
    // The expected request is `ownPart()` plus every personal field. Only the signature differs
    // from SetUp's values, and the country is expected although SetUp sets none.
    Json::Value expected = ownPart();
    expected["photoid"] = 3;
    expected["gender"] = 1;
    expected["nickname"] = "小明";
    expected["birthday"] = "1995-05-20";
    expected["country"] = "中国";
    expected["province"] = "浙江";
    expected["city"] = "杭州";
    expected["signature"] = "今晚八点见";
    EXPECT_EQ(*sent, expected);
    EXPECT_TRUE(webRequests("_msg_user_info_setting_req").empty());
    EXPECT_TRUE(frame.boxes.empty());
}

TEST_F(PersonalWindows, ThePersonalWindowOpensOnTheAskedPage) {
    int page = -1;
    std::wstring phone;
    // Runs inside the modal loop of `showPersonal`. It reads the selected page and the phone
    // button's text, then closes the window, which lets `showPersonal` return.
    whenShown(L"_PersonalWnd", [&](ui::WindowImplBase& window) {
        page = dynamic_cast<ui::CTabLayoutUI*>(window.GetPaintManager().FindControl(L"tab_pages_items"))->GetCurSel();
        phone = window.GetPaintManager().FindControl(L"btn_modify_phoen")->GetText();
        Notify(window, L"btn_close");
    });
    popups->showPersonal(owner.GetHWND(), CWndPersonal::PagePassword);
    EXPECT_EQ(page, CWndPersonal::PagePassword);
    EXPECT_EQ(phone, L"立即绑定");
}

// Two waits run nested. The personal window's action clicks the head label, which opens the head
// picker modally inside that click. The picker's wait picks head 15 and confirms. Only then does
// the click return and the photo get read.
TEST_F(PersonalWindows, TheHeadPickerOverThePersonalWindowChangesItsPhoto) {
    std::wstring photo;
    whenShown(L"_HeadSettingsWnd", [](ui::WindowImplBase& head) {
        Notify(head, L"btn_head_child_15");
        Notify(head, L"btn_confirm");
    });
    whenShown(L"_PersonalWnd", [&](ui::WindowImplBase& window) {
        Notify(window, L"label_head_set");
        // This is read after the picker's modal loop has ended, so it shows the picked head.
        photo = window.GetPaintManager().FindControl(L"label_head_set")->GetBkImage();
        Notify(window, L"btn_close");
    });
    popups->showPersonal(owner.GetHWND(), CWndPersonal::PagePersonal);
    EXPECT_EQ(user->getUserHeadId(), 15);
    // The path is the route's photo folder plus a file name built from head 15.
    EXPECT_EQ(photo, context->m_pRoute->getPhotoPath() + L"15_1.png");
    // Opened through the popup manager rather than the in-room frame, the save goes to the web
    // service exactly once, carrying the new head.
    ASSERT_EQ(webRequests("_msg_user_info_setting_req").size(), 1u);
    EXPECT_EQ(webRequests("_msg_user_info_setting_req")[0]["photoid"].asInt(), 15);
}

TEST_F(PersonalWindows, TheSkinPickerRestylesTheReceiversAndSavesTheSkin) {
    SkinCounter hall;
    // Registered on the observer the popup manager was built with. It is removed at the end so the
    // observer keeps no pointer to this stack object.
    context->m_skinObserver.addReceiver(&hall);
    whenShown(L"_SkinMgrWnd", [](ui::WindowImplBase& window) {
        Notify(window, L"btn_skin_3");
        Notify(window, L"btn_close");
    });
    popups->showSkinManager(owner.GetHWND());
    // Picking skin 3 restyles the receiver exactly once with skin 3 and stores 3 in the config.
    EXPECT_EQ(hall.skins, std::vector<int>{3});
    EXPECT_EQ(context->m_pConfig->loadSkin(), 3);
    context->m_skinObserver.removeReceiver(&hall);
}

}  // namespace
