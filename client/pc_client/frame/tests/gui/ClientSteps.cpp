/*
 * Builds reusable steps for driving the client's real windows. Each step is a lambda that finds a
 * live window, either by class name or through the main frame, and then posts input to a named
 * control or checks a condition. A step returns false while that window or state is absent and
 * true once the input was posted or the condition holds, and several steps record a Report line on
 * success. Arguments are copied into the lambdas, so a step outlives the strings it was built
 * from. SignInSteps and HallSession chain steps into one fixed order: login form, typing, sign-in
 * click, login gone, hall shown, the caller's steps, and finally closing the hall.
 */
#include "ClientSteps.h"

#include "core/AppContext.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"
#include "frame/WndLogin.h"
#include "model/RoomObj.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/TabLayoutUI.h"
#include "platform/uikit/WindowImplBase.h"

#include <cstdio>
#include <memory>
#include <cstdlib>

namespace clienttest {

namespace {

// Class name of the exit window; ClickInExitWindow clicks inside it and WaitForHallView waits for
// it to be gone.
const wchar_t* const kExitClass = L"_ExitAppWnd";

}  // namespace

bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as absent, so DISPLAY="" with WAYLAND_DISPLAY unset
    // gives false.
    return (x11 && *x11) || (wayland && *wayland);
}

Step WaitForLoginForm() {
    return [] {
        ui::WindowImplBase* login = LoginWindow();
        if (!login) return false;
        // The dynamic_cast yields null when the control is missing or is not a tab layout, and the
        // step then keeps returning false.
        auto* pages = dynamic_cast<ui::CTabLayoutUI*>(login->GetPaintManager().FindControl(L"tab_login_page"));
        // Another page of the same tab being selected still counts as not ready; only the login
        // page ends the wait.
        if (!pages || pages->GetCurSel() != CWndLogin::PageLogin) return false;
        Report("login form");
        return true;
    };
}

Step TypeInto(std::wstring name, std::wstring text) {
    return [name, text] {
        ui::WindowImplBase* login = LoginWindow();
        return login && SetControlText(*login, name, text);
    };
}

Step ClickInLogin(std::wstring name) {
    return [name] {
        ui::WindowImplBase* login = LoginWindow();
        return login && PostClick(*login, name);
    };
}

// className is captured as a raw pointer, so it must point to storage that lives as long as the
// step, such as kHallClass or a literal.
Step ClickIn(const wchar_t* className, std::wstring name) {
    return [className, name] {
        ui::WindowImplBase* window = FindVisibleWindow(className);
        return window && PostClick(*window, name);
    };
}

Step SystemCloseOf(std::wstring className) {
    return [className] {
        ui::WindowImplBase* window = FindVisibleWindow(className);
        if (!window) return false;
        // True means the close was posted, not that the window has closed; later steps must wait
        // for its effects themselves.
        window->PostMessage(ui::WM_SYSCOMMAND, ui::SC_CLOSE, 0);
        return true;
    };
}

Step WaitForLoginClosed() {
    return [] {
        // A missing main frame counts as not ready, just like a login window that is still there.
        if (!g_pMainFrm || g_pMainFrm->getLogin()) return false;
        Report("login closed");
        return true;
    };
}

Step WaitForHall() {
    return [] {
        if (!FindVisibleWindow(kHallClass)) return false;
        Report("hall shown");
        return true;
    };
}

// Account and password go into separate steps, so whatever the window does after the account
// changes has happened before the password is typed.
std::vector<Step> SignInSteps(const std::wstring& account, const std::wstring& password) {
    return {WaitForLoginForm(), TypeInto(L"btn_edit_account", account), TypeInto(L"btn_edit_passwd", password),
            ClickInLogin(L"btn_user_login")};
}

std::vector<Step> HallSession(const std::wstring& account, const std::wstring& password, std::vector<Step> inHall) {
    std::vector<Step> steps = SignInSteps(account, password);
    steps.push_back(WaitForLoginClosed());
    steps.push_back(WaitForHall());
    // The caller's steps are moved in between the wait for the hall and the hall's close, so the
    // close always runs last.
    for (Step& step : inHall) steps.push_back(std::move(step));
    steps.push_back(SystemCloseOf(kHallClass));
    return steps;
}

// Null both before the main frame exists and before the frame has created its hall.
CWndHall* Hall() { return g_pMainFrm ? g_pMainFrm->getHall() : nullptr; }

ui::CControlUI* HallControl(const wchar_t* name) {
    CWndHall* hall = Hall();
    return hall ? hall->GetPaintManager().FindControl(name) : nullptr;
}

Step ClickInHall(std::wstring name) {
    return [name] {
        CWndHall* hall = Hall();
        return hall && PostClick(*hall, name);
    };
}

// The card is looked up from the root by a name built from the number (8001 gives
// "btn_join_room_8001"). The click goes through SendNotify directly, not through PostClick.
Step ClickRoomCard(int room) {
    return [room] {
        CWndHall* hall = Hall();
        if (!hall) return false;
        ui::CPaintManagerUI& manager = hall->GetPaintManager();
        ui::CControlUI* card =
            manager.FindSubControlByName(manager.GetRoot(), L"btn_join_room_" + std::to_wstring(room));
        if (!card) return false;
        manager.SendNotify(card, L"click");
        Report("card clicked");
        return true;
    };
}

Step WaitForRoom(int room) {
    return [room] {
        CWndHall* hall = Hall();
        ui::CControlUI* id = hall ? hall->GetPaintManager().FindControl(L"label_room_id") : nullptr;
        // The label must match exactly, for example "ID:8001" for room 8001, and the room page
        // must also be showing. A hall still showing the previous room's id keeps the step
        // waiting.
        if (!hall || !hall->isRoomPageShown() || !id || id->GetText() != L"ID:" + std::to_wstring(room)) return false;
        Report("in room " + std::to_string(room));
        return true;
    };
}

Step AnswerToolTip() {
    return [] {
        ui::WindowImplBase* tip = FindVisibleWindow(kToolTipClass);
        if (!tip) return false;
        // The title is read before confirming, and the report is only made once the confirm click
        // was posted.
        ui::CControlUI* text = tip->GetPaintManager().FindControl(L"text_title");
        if (!PostClick(*tip, L"btn_confirm")) return false;
        Report("tip " + (text ? Utf8(text->GetText()) : std::string("(no text_title)")));
        return true;
    };
}

std::string Shown(const ChildResult& result) {
    std::string text;
    for (std::size_t i = 0; i < result.report.size(); ++i) {
        // Stays empty for report lines that have no matching timestamp, so those lines print
        // without a time.
        char at[32] = "";
        if (i < result.reportedAt.size())
            std::snprintf(at, sizeof at, "%7.1f s  ", static_cast<double>(result.reportedAt[i].count()) / 1000.0);
        text += "  " + std::string(at) + result.report[i] + "\n";
    }
    // A child that reported nothing still yields a visible line for the failure message.
    return text.empty() ? "  (nothing)\n" : text;
}

Step ClickInExitWindow(std::wstring name) {
    return [name] {
        ui::WindowImplBase* exit = FindVisibleWindow(kExitClass);
        if (!exit || !PostClick(*exit, name)) return false;
        Report("exit window");
        return true;
    };
}

Step WaitForHallView() {
    return [] {
        CWndHall* hall = Hall();
        // Waits until both the room page is hidden and the exit window is gone, so a half-finished
        // leave does not count.
        if (!hall || hall->isRoomPageShown() || FindVisibleWindow(kExitClass)) return false;
        Report("hall view");
        return true;
    };
}

Step OpenCardMenu(int room) {
    return [room] {
        CWndHall* hall = Hall();
        if (!hall) return false;
        ui::CPaintManagerUI& manager = hall->GetPaintManager();
        // Unlike ClickRoomCard, the card is searched only under view_items_child.
        ui::CControlUI* card = manager.FindSubControlByName(manager.FindControl(L"view_items_child"),
                                                            L"btn_join_room_" + std::to_wstring(room));
        if (!card) return false;
        manager.SendNotify(card, L"menu");
        // The step succeeds only if the "menu" notification actually left an active menu open.
        return ui::CMenuWnd::GetActiveMenu() != nullptr;
    };
}

Step ChooseInMenu(std::wstring item) {
    return [item] {
        ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
        return menu && PostClick(*menu, item);
    };
}

bool RightClickUserName(const std::wstring& userName) {
    CWndHall* hall = Hall();
    ui::CControlUI* list = hall ? hall->GetPaintManager().FindControl(L"room_user_list") : nullptr;
    if (!list) return false;
    ui::CControlUI* name = list->FindControl(
        [&userName](ui::CControlUI* c) -> ui::CControlUI* {
            // rfind with position 0 is a prefix test: the first visible control whose text begins
            // with userName is taken.
            return c->IsVisible() && c->GetText().rfind(userName, 0) == 0 ? c : nullptr;
        },
        ui::UIFIND_ALL);
    if (!name) return false;
    const ui::Rect& rc = name->GetPos();
    // A zero or negative size means the row has not been laid out yet, so there is no point to
    // click.
    if (rc.right <= rc.left || rc.bottom <= rc.top) return false;
    // The point is the centre of the rectangle; a rect spanning 100,40 to 300,60 is clicked at
    // 200,50.
    const ui::LPARAM at = ui::MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // The move comes before the button so the hall sees the pointer over the row. The messages are
    // sent synchronously, in the order of a real right click.
    hall->SendMessage(ui::WM_MOUSEMOVE, 0, at);
    hall->SendMessage(ui::WM_RBUTTONDOWN, ui::MK_RBUTTON, at);
    hall->SendMessage(ui::WM_RBUTTONUP, 0, at);
    return true;
}

Step WaitForRoomUsers(std::vector<int> users) {
    return [users] {
        std::shared_ptr<CRoomObj> room = CAppContext::instance().getCurrentRoom();
        if (!room) return false;
        // Every listed user must be found in the current room; an empty list succeeds as soon as
        // any current room exists.
        for (int user : users) {
            if (!room->findUser(user)) return false;
        }
        return true;
    };
}

}  // namespace clienttest
