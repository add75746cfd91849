// The client program end to end under a display: the local services on free
// loopback ports, the client run from a copy of the built installation in a
// child process, its windows worked by control name. Sign-in opens the hall,
// the login service's refusals reach the user as message boxes, and closing
// the login or the hall window ends the program with code 0.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"

#include "core/MachineId.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"
#include "platform/tray/StatusIcon.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/WindowImplBase.h"
#include "platform/win/TextCodec.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace clienttest;

// --- Steps of the driver, run inside the client's process ---

Step ClickInShownHall(std::wstring name) {
    return [name] {
        CWndHall* hall = Hall();
        return hall && hall->IsWindowVisible() && PostClick(*hall, name);
    };
}

// Waits until the hall is maximised (it fills the work area) or not, and its
// buttons show it.
Step WaitForHallMaximized(bool maximized, std::string report) {
    return [maximized, report] {
        CWndHall* hall = Hall();
        if (!hall || hall->IsZoomed() != maximized) return false;
        if ((hall->GetWindowRect() == hall->GetSurface()->GetWorkArea()) != maximized) return false;
        ui::CControlUI* restore = hall->GetPaintManager().FindControl(L"btn_hall_restore");
        ui::CControlUI* maximize = hall->GetPaintManager().FindControl(L"btn_hall_maximize");
        if (!restore || !maximize || restore->IsOwnVisible() != maximized || maximize->IsOwnVisible() == maximized)
            return false;
        Report(report);
        return true;
    };
}

Step HideHall() {
    return [] {
        CWndHall* hall = Hall();
        if (!hall) return false;
        hall->ShowWindow(false, false);
        Report(hall->IsWindowVisible() ? "hall still shown" : "hall hidden");
        return true;
    };
}

// Clicks the hall's tray icon as the status area reports it.
Step ClickTrayIcon(tray::Click click, std::string report) {
    return [click, report] {
        CWndHall* hall = Hall();
        if (!hall || !hall->trayIcon().statusIcon().raiseClick(click)) return false;
        Report(report);
        return true;
    };
}

Step ChooseInTrayMenu(std::wstring item) {
    return [item] {
        ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
        if (!menu || !PostClick(*menu, item)) return false;
        Report("tray menu " + Utf8(item));
        return true;
    };
}

Step WaitForHallShownAgain() {
    return [] {
        CWndHall* hall = Hall();
        if (!hall || !hall->IsWindowVisible()) return false;
        Report("hall shown again");
        return true;
    };
}

// Waits until the cards of the hall hold the room `shown` and not `gone`
// (0: no room), and reports `line`.
Step WaitForCards(int shown, int gone, std::string line) {
    return [shown, gone, line] {
        CWndHall* hall = Hall();
        if (!hall) return false;
        ui::CPaintManagerUI& manager = hall->GetPaintManager();
        ui::CControlUI* cards = manager.FindControl(L"view_items_child");
        auto card = [&](int room) {
            return manager.FindSubControlByName(cards, L"btn_join_room_" + std::to_wstring(room));
        };
        if (!cards || !card(shown) || (gone && card(gone))) return false;
        Report(line);
        return true;
    };
}

Step TypeInHall(std::wstring name, std::wstring text) {
    return [name, text] {
        CWndHall* hall = Hall();
        return hall && SetControlText(*hall, name, text);
    };
}

Step WaitForNoToolTip() {
    return [] { return FindVisibleWindow(kToolTipClass) == nullptr; };
}

// --- The parent's side ---

class ClientSmoke : public ClientWindowTest {
protected:
    std::optional<services::ReceivedRequest> signInRequest() { return services().signInRequest(); }
};

TEST_F(ClientSmoke, SignInOpensTheHallAndClosingItEndsTheProgram) {
    const ChildResult result = run(HallSession(L"10001", L"demo123", {}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("login form")) << Shown(result);
    EXPECT_TRUE(result.saw("login closed")) << Shown(result);
    EXPECT_TRUE(result.saw("hall shown")) << Shown(result);
    const auto request = signInRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->data["userid"].asInt(), 10001);
    EXPECT_EQ(request->data["useruuid"].asString(), win::WideToUtf8(GetMachineId()));
    EXPECT_EQ(request->data["logintype"].asInt(), 4);
}

// The hall's own frame on the display: it opens maximised, its buttons
// restore and maximise it, a left click on its tray icon leaves a hidden hall
// hidden and the tray menu (a right click) brings it back.
TEST_F(ClientSmoke, TheHallFrameMaximisesRestoresAndComesBackThroughTheTray) {
    const ChildResult result = run(HallSession(
        L"10001", L"demo123",
        {WaitForHallMaximized(true, "opened maximised"), ClickInShownHall(L"btn_hall_restore"),
         WaitForHallMaximized(false, "restored"), ClickInShownHall(L"btn_hall_maximize"),
         WaitForHallMaximized(true, "maximised"), HideHall(), ClickTrayIcon(tray::Click::Left, "tray left click"),
         ClickTrayIcon(tray::Click::Right, "tray right click"), ChooseInTrayMenu(L"menu_show_win"),
         WaitForHallShownAgain()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    for (const char* line : {"opened maximised", "restored", "maximised", "hall hidden", "tray left click",
                             "tray right click", "tray menu menu_show_win", "hall shown again"})
        EXPECT_TRUE(result.saw(line)) << line << "\n" << Shown(result);
}

// The hall page on the display: a category's rooms, a search and collecting
// a recently visited room from its card menu.
TEST_F(ClientSmoke, TheHallShowsRoomsFindsOneAndCollectsARecentRoom) {
    const ChildResult result =
        run(HallSession(L"10001", L"demo123",
                        {ClickInShownHall(L"nav_child_13"), WaitForCards(8004, 8001, "category cards"),
                         TypeInHall(L"btn_edit_room", L"午夜"), ClickInShownHall(L"btn_search"),
                         WaitForCards(8003, 8004, "search found"), ClickInShownHall(L"nav_child_2"),
                         WaitForCards(8001, 0, "recent cards"), OpenCardMenu(8001), ChooseInMenu(L"MenuCollect"),
                         AnswerToolTip(), WaitForNoToolTip()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    for (const char* line : {"category cards", "search found", "recent cards", "tip (8001)房间收藏成功"})
        EXPECT_TRUE(result.saw(line)) << line << "\n" << Shown(result);
}

struct Refusal {
    const char* name;
    const wchar_t* account;
    const wchar_t* password;
    const char* message;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class ClientSmokeRefusal : public ClientSmoke, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ClientSmokeRefusal, ShowsTheMessageAndKeepsTheLoginWindow) {
    std::vector<Step> steps = SignInSteps(GetParam().account, GetParam().password);
    steps.push_back(AnswerToolTip());
    steps.push_back(WaitForNoToolTip());
    steps.push_back(ClickInLogin(L"btn_close"));

    const ChildResult result = run(std::move(steps));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw(std::string("tip ") + GetParam().message)) << Shown(result);
    EXPECT_FALSE(result.saw("login closed"));
    const auto request = signInRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->data["useruuid"].asString(), win::WideToUtf8(GetMachineId()));
}

INSTANTIATE_TEST_SUITE_P(
    LoginService, ClientSmokeRefusal,
    ::testing::Values(Refusal{"WrongPassword", L"10001", L"wrong", "对不起，您输入的账号密码错误"},
                      Refusal{"FrozenAccount", L"10003", L"demo789", "对不起，您输入的账号已被冻结"},
                      Refusal{"NoSuchAccount", L"99999", L"demo123", "对不起，您登录的账号不存在"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

class ClientSmokeClose : public ClientSmoke, public ::testing::WithParamInterface<bool> {};

TEST_P(ClientSmokeClose, ClosingTheLoginWindowEndsTheProgramWithZero) {
    const bool byButton = GetParam();
    const ChildResult result =
        run({WaitForLoginForm(), byButton ? ClickInLogin(L"btn_close") : SystemCloseOf(L"_LoginWnd")});

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("ended")) << Shown(result);
    EXPECT_FALSE(signInRequest());
}

INSTANTIATE_TEST_SUITE_P(LoginWindow, ClientSmokeClose, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "CloseButton" : "SystemClose");
                         });

}  // namespace
