// A gift end to end under a display: in room 8001, with a user chosen as
// the gift's target, a click on a gift of the panel sends it; the room
// service hears the request, the balance label drops, and the gift's
// package plays over the hall.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "av/VideoHall.h"
#include "frame/WndHall.h"
#include "platform/uikit/UIlib.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace {

using namespace clienttest;

constexpr int kRose = 1;
constexpr int kTarget = 20001;

// The balance label's text before the gift.
std::shared_ptr<std::wstring> balanceBefore = std::make_shared<std::wstring>();

ui::CControlUI* HallControl(const wchar_t* name)
{
    CWndHall* hall = Hall();
    return hall ? hall->GetPaintManager().FindControl(name) : nullptr;
}

Step WaitForRoomAndPanel()
{
    return [] {
        CWndHall* hall = Hall();
        ui::CControlUI* id = HallControl(L"label_room_id");
        ui::CControlUI* money = HallControl(L"label_min_user_money");
        if (!hall || !hall->isRoomPageShown() || !id || id->GetText() != L"ID:8001") return false;
        if (!HallControl(L"btn_send_prop_1") || !money || money->GetText().empty()) return false;
        *balanceBefore = money->GetText();
        return true;
    };
}

Step ChooseTarget()
{
    return [] {
        CWndHall* hall = Hall();
        if (!hall) return false;
        static_cast<IVideoHall*>(hall)->addGiftTarget(kTarget);
        return hall->giftTargetUserId() == kTarget;
    };
}

Step ClickGift()
{
    return [] {
        CWndHall* hall = Hall();
        return hall && PostClick(*hall, L"btn_send_prop_" + std::to_wstring(kRose));
    };
}

Step WaitForBalanceDrop()
{
    return [] {
        ui::CControlUI* money = HallControl(L"label_min_user_money");
        if (!money || money->GetText() == *balanceBefore) return false;
        Report("balance " + Utf8(*balanceBefore) + " -> " + Utf8(money->GetText()));
        return true;
    };
}

// The engine shows what it plays in its overlay over the hall.
Step WaitForEngineOverlay()
{
    return [] {
        bool shown = false;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next) {
            const char* title = gtk_window_get_title(GTK_WINDOW(item->data));
            shown = shown || (title && std::string(title) == "overlay" && gtk_widget_get_mapped(GTK_WIDGET(item->data)));
        }
        g_list_free(windows);
        if (shown) Report("engine overlay shown");
        return shown;
    };
}

class ClientGift : public ClientWindowTest {};

TEST_F(ClientGift, AGiftClickedInThePanelIsSentChargedAndPlayed)
{
    const ChildResult result =
        run(HallSession(L"10001", L"demo123",
                        {ClickRoomCard(8001), WaitForRoomAndPanel(), ChooseTarget(), ClickGift(),
                         WaitForBalanceDrop(), WaitForEngineOverlay()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("engine overlay shown")) << Shown(result);
    const auto gift = services().roomRequest("_msg_send_prop_req");
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->data["propid"].asInt(), kRose);
    EXPECT_EQ(gift->data["toid"].asInt(), kTarget);
    EXPECT_EQ(gift->data["propnum"].asInt(), 1);
}

}  // namespace
