// The all-gifts window under a display: in room 8001, with a user chosen in
// the chat, "更多" opens the window for him and a click on a gift there
// sends it; the room service hears the request and the balance drops.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "av/VideoHall.h"
#include "core/AppContext.h"
#include "dialogs/WndMoreProp.h"
#include "frame/AppPopupMgr.h"
#include "frame/WndHall.h"
#include "platform/uikit/UIlib.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace clienttest;

// The gift the picker's button is clicked for; the room request must carry it as `propid`.
constexpr int kPickedRose = 1;
// The user added as chat target; the picker must open for him and the request must name him as
// `toid`.
constexpr int kPickedGiftTarget = 20001;

// Null when there is no popup manager or it keeps no `CWndMoreProp`.
CWndMoreProp* Picker() {
    CAppPopupMgr* popups = CAppContext::instance().m_pPopupMgr;
    return popups ? popups->findKept<CWndMoreProp>() : nullptr;
}

Step ChooseChatTarget() {
    return [] {
        CWndHall* hall = Hall();
        if (!hall) return false;
        // Added through the `IVideoHall` interface; the step passes only once the hall reports
        // this user as its chat target.
        static_cast<IVideoHall*>(hall)->addChatTarget(kPickedGiftTarget);
        if (hall->chatTargetUserId() != kPickedGiftTarget) return false;
        Report("chat target chosen");
        return true;
    };
}

Step OpenGiftPicker() {
    return [] {
        CWndHall* hall = Hall();
        if (!hall || !PostClick(*hall, L"btn_more_prop")) return false;
        Report("more gifts clicked");
        return true;
    };
}

// Ready once the picker is shown, its receiver is `userId`, and it holds the rose's send button.
Step WaitForPickerFor(int userId) {
    return [userId] {
        CWndMoreProp* picker = Picker();
        if (!picker || !picker->isShown() || picker->getReceiverId() != userId) return false;
        if (!picker->GetPaintManager().FindControl(L"btn_send_prop_" + std::to_wstring(kPickedRose))) return false;
        Report("all gifts shown for " + std::to_string(userId));
        return true;
    };
}

Step ClickGiftInPicker() {
    return [] {
        CWndMoreProp* picker = Picker();
        if (!picker || !PostClick(*picker, L"btn_send_prop_" + std::to_wstring(kPickedRose))) return false;
        Report("gift clicked");
        return true;
    };
}

// The balance label's text before the gift.
std::wstring& BalanceBeforePick() {
    // A function-local static, so the text kept by one step is still there for a later step.
    static std::wstring text;
    return text;
}

// Must run before the gift is sent, and waits until the label has text, so that
// `WaitForPickCharge` has a value to compare with.
Step RememberBalanceBeforePick() {
    return [] {
        CWndHall* hall = Hall();
        ui::CControlUI* money = hall ? hall->GetPaintManager().FindControl(L"label_min_user_money") : nullptr;
        if (!money || money->GetText().empty()) return false;
        BalanceBeforePick() = money->GetText();
        return true;
    };
}

Step WaitForPickCharge() {
    return [] {
        CWndHall* hall = Hall();
        ui::CControlUI* money = hall ? hall->GetPaintManager().FindControl(L"label_min_user_money") : nullptr;
        // Any change in the label's text counts as the charge; the texts are compared as strings,
        // not as amounts.
        if (!money || money->GetText() == BalanceBeforePick()) return false;
        Report("balance " + Utf8(BalanceBeforePick()) + " -> " + Utf8(money->GetText()));
        return true;
    };
}

class ClientGiftPicker : public ClientWindowTest {};

TEST_F(ClientGiftPicker, AGiftClickedInTheAllGiftsWindowIsSent) {
    const ChildResult result = run(
        HallSession(L"10001", L"demo123",
                    {ClickRoomCard(8001), WaitForRoom(8001), RememberBalanceBeforePick(), ChooseChatTarget(),
                     OpenGiftPicker(), WaitForPickerFor(kPickedGiftTarget), ClickGiftInPicker(), WaitForPickCharge()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    // The room service must have heard one send-prop request for a single rose to user 20001.
    const auto gift = services().roomRequest("_msg_send_prop_req");
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->data["propid"].asInt(), kPickedRose);
    EXPECT_EQ(gift->data["toid"].asInt(), kPickedGiftTarget);
    EXPECT_EQ(gift->data["propnum"].asInt(), 1);
}

}  // namespace
