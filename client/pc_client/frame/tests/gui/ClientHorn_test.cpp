// A horn end to end under a display: in a room, the horn window opened by
// its button sends a big horn with the room link, which the room service
// hears and every room, this one included, shows in its horn pane.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "controls/HtmlContainerUI.h"
#include "frame/WndHall.h"
#include "platform/uikit/OptionUI.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace clienttest;

const wchar_t* const kHornClass = L"_SendHornWnd";
const wchar_t* const kHornText = L"今晚八点开唱";

Step ClickHornButton() { return ClickInHall(L"btn_send_horn"); }

// One click in the horn window once it shows.
Step ClickInHorn(std::wstring name) { return ClickIn(kHornClass, name); }

Step WriteHorn() {
    return [] {
        ui::WindowImplBase* horn = FindVisibleWindow(kHornClass);
        ui::CControlUI* link = horn ? horn->GetPaintManager().FindControl(L"btn_add_room_media") : nullptr;
        auto* option = dynamic_cast<ui::COptionUI*>(link);
        if (!option || !option->IsSelected()) return false;
        return SetControlText(*horn, L"edit_horn_send", kHornText);
    };
}

Step WaitForHornPane() {
    return [] {
        CWndHall* hall = Hall();
        auto* pane = hall
                         ? dynamic_cast<ui::CHtmlContainerUI*>(hall->GetPaintManager().FindControl(L"ie_min_horn_chat"))
                         : nullptr;
        if (!pane) return false;
        const std::wstring text = pane->getText();
        if (text.find(kHornText) == std::wstring::npos) return false;
        Report("horn pane " +
               Utf8(text.find(L"[房间入口]") != std::wstring::npos ? L"with the room link" : L"without"));
        return true;
    };
}

class ClientHorn : public ClientWindowTest {};

TEST_F(ClientHorn, ABigHornWithTheRoomLinkShowsInTheHornPane) {
    const ChildResult result = run(HallSession(
        L"10002", L"demo456",
        {ClickRoomCard(8001), WaitForRoom(8001), ClickHornButton(), ClickInHorn(L"btn_large_horn"),
         ClickInHorn(L"btn_add_room_media"), WriteHorn(), ClickInHorn(L"btn_send_horn"), WaitForHornPane()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("horn pane with the room link")) << Shown(result);
    const auto horn = services().roomRequest("_msg_chat_msg_req");
    ASSERT_TRUE(horn);
    EXPECT_EQ(horn->data["msgtype"].asInt(), 4);
    EXPECT_EQ(horn->data["roomid"].asInt(), 8001);
    const std::string content = horn->data["content"].asString();
    EXPECT_TRUE(content.ends_with("今晚八点开唱</b></font><a href=\"tryroom://8001\">[房间入口]</a>")) << content;
}

}  // namespace
