// A gift end to end under a display: in room 8001, with a user chosen as
// the gift's target, a click on a gift of the panel sends it; the room
// service hears the request and the balance label drops. (The engine plays
// only packages of the installation it was loaded from, which is not the
// tests' copy: what the hall hands it is checked offscreen.)
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "av/VideoHall.h"
#include "frame/WndHall.h"
#include "platform/uikit/UIlib.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace clienttest;

constexpr int kGiftRose = 1;
constexpr int kGiftTarget = 20001;

// The balance label's text before the gift.
std::shared_ptr<std::wstring> balanceBeforeGift = std::make_shared<std::wstring>();

Step WaitForGiftButton() {
    return [] {
        if (!HallControl(L"btn_send_prop_1")) return false;
        Report("gift button shown");
        return true;
    };
}

Step RememberBalanceBeforeGift() {
    return [] {
        ui::CControlUI* money = HallControl(L"label_min_user_money");
        if (!money || money->GetText().empty()) return false;
        *balanceBeforeGift = money->GetText();
        Report("balance " + Utf8(*balanceBeforeGift));
        return true;
    };
}

Step ChooseTarget() {
    return [] {
        CWndHall* hall = Hall();
        if (!hall) return false;
        static_cast<IVideoHall*>(hall)->addGiftTarget(kGiftTarget);
        if (hall->giftTargetUserId() != kGiftTarget) return false;
        Report("target chosen");
        return true;
    };
}

Step ClickGift() {
    return [] {
        CWndHall* hall = Hall();
        if (!hall || !PostClick(*hall, L"btn_send_prop_" + std::to_wstring(kGiftRose))) return false;
        Report("gift clicked");
        return true;
    };
}

Step WaitForGiftCharge() {
    return [] {
        ui::CControlUI* money = HallControl(L"label_min_user_money");
        if (!money || money->GetText() == *balanceBeforeGift) return false;
        Report("balance " + Utf8(*balanceBeforeGift) + " -> " + Utf8(money->GetText()));
        return true;
    };
}

class ClientGift : public ClientWindowTest {};

TEST_F(ClientGift, AGiftClickedInThePanelIsSentChargedAndPlayed) {
    const ChildResult result =
        run(HallSession(L"10001", L"demo123",
                        {ClickRoomCard(8001), WaitForRoom(8001), WaitForGiftButton(), RememberBalanceBeforeGift(),
                         ChooseTarget(), ClickGift(), WaitForGiftCharge()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    const auto gift = services().roomRequest("_msg_send_prop_req");
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->data["propid"].asInt(), kGiftRose);
    EXPECT_EQ(gift->data["toid"].asInt(), kGiftTarget);
    EXPECT_EQ(gift->data["propnum"].asInt(), 1);
}

}  // namespace
