// Entering a room end to end under a display: a card click runs the whole
// entry against the local services and the room page shows the room; a
// room with a password asks for it; the exit window leaves a room, and a
// kick shows its message box.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"
#include "platform/uikit/ControlUI.h"
#include "platform/win/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace clienttest;
using namespace std::chrono_literals;

constexpr auto kRoomEntryDeadline = 60s;
constexpr char kReadyForKick[] = "ready for kick";

// Waits for the room page of `room` and reports its header and the title.
Step WaitForRoomPageAndTitle(int room) {
    return [room] {
        CWndHall* hall = Hall();
        if (!hall || !hall->isRoomPageShown()) return false;
        ui::CControlUI* id = hall->GetPaintManager().FindControl(L"label_room_id");
        ui::CControlUI* name = hall->GetPaintManager().FindControl(L"label_room_name");
        if (!id || id->GetText() != L"ID:" + std::to_wstring(room)) return false;
        Report("room page " + win::WideToUtf8(id->GetText()) + " " + win::WideToUtf8(name ? name->GetText() : L""));
        Report("title " + win::WideToUtf8(hall->GetWindowText()));
        return true;
    };
}

// Types the password into the room's password window and confirms it.
Step AnswerRoomPassword(std::wstring password) {
    return [password] {
        ui::WindowImplBase* prompt = FindVisibleWindow(L"_RoomPasswdWnd");
        if (!prompt || !SetControlText(*prompt, L"edit_room_passwd", password) || !PostClick(*prompt, L"btn_confirm"))
            return false;
        Report("password typed");
        return true;
    };
}

// Clicks a button of the room page.
// Tells the test the client is in a room, and waits for its word.
Step AskForKick() {
    return [] {
        Report(kReadyForKick);
        return true;
    };
}

Step WaitForKick() {
    return [] { return Notified(); };
}

// Reports the message box's text and confirms it.
Step AnswerMessageBox() {
    return [] {
        ui::WindowImplBase* box = FindVisibleWindow(kToolTipClass);
        if (!box) return false;
        ui::CControlUI* text = box->GetPaintManager().FindControl(L"text_title");
        if (!PostClick(*box, L"btn_confirm")) return false;
        Report("box " + (text ? Utf8(text->GetText()) : std::string("(no text_title)")));
        return true;
    };
}

Step WaitForNoMessageBox() {
    return [] { return FindVisibleWindow(kToolTipClass) == nullptr; };
}

class ClientRoom : public ClientWindowTest {};

TEST_F(ClientRoom, ACardClickEntersTheRoomAndShowsItsPage) {
    const ChildResult result = run(HallSession(L"10002", L"demo456",
                                               {ClickRoomCard(8001), WaitForRoomPageAndTitle(8001), ClickRoomCard(8002),
                                                AnswerRoomPassword(L"demo-room"), WaitForRoomPageAndTitle(8002)}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("room page ID:8001 欢乐大厅")) << Shown(result);
    EXPECT_TRUE(result.saw("title 欢乐大厅->小红(10002)")) << Shown(result);
    EXPECT_TRUE(result.saw("password typed")) << Shown(result);
    EXPECT_TRUE(result.saw("room page ID:8002 私密包厢")) << Shown(result);
}

TEST_F(ClientRoom, TheExitWindowLeavesTheRoomAndAKickShowsItsMessageBox) {
    const auto child = launch(HallSession(
        L"10002", L"demo456",
        {ClickRoomCard(8001), WaitForRoomPageAndTitle(8001), ClickInHall(L"btn_room_close"),
         ClickInExitWindow(L"btn_exit_room"), WaitForHallView(), ClickRoomCard(8001), WaitForRoomPageAndTitle(8001),
         AskForKick(), WaitForKick(), AnswerMessageBox(), WaitForNoMessageBox(), WaitForHallView()}));
    const auto ready = child->waitForLine(kReadyForKick, kRoomEntryDeadline);
    ASSERT_TRUE(ready) << Shown(child->wait(0s));
    const auto exit = services().exitRoomRequest();
    ASSERT_TRUE(services().kick(8001, 10002));
    child->notify();
    const ChildResult result = child->wait(kRoomEntryDeadline);

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("exit window")) << Shown(result);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->data["roomid"].asInt(), 8001);
    EXPECT_EQ(exit->data["userid"].asInt(), 10002);
    EXPECT_TRUE(result.saw("box 您已被管理员夜莺(20001)请出了房间")) << Shown(result);
}

}  // namespace
