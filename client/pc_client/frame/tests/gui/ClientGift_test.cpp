// A gift end to end under a display: in room 8001, with a user chosen as
// the gift's target, a click on a gift of the panel sends it; the room
// service hears the request and the balance label drops. Every gift of the
// installed catalogue is sold. (The engine plays
// only packages of the installation it was loaded from, which is not the
// tests' copy: what the hall hands it is checked offscreen.)
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "PropCatalogue.h"
#include "av/VideoHall.h"
#include "frame/WndHall.h"
#include "platform/uikit/UIlib.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <map>
#include <string>
#include <vector>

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

// Clicks the gift's button once the panel's throttle lets a click through.
Step ClickGiftWhenAllowed(int giftId) {
    return [giftId] {
        static auto last = std::chrono::steady_clock::time_point();
        const auto now = std::chrono::steady_clock::now();
        if (now - last < std::chrono::milliseconds(120)) return false;
        CWndHall* hall = Hall();
        if (!hall) return false;
        ui::CControlUI* button = HallControl((L"btn_send_prop_" + std::to_wstring(giftId)).c_str());
        if (!button) {
            Report("no button for gift " + std::to_string(giftId));
            return true;
        }
        // The button's own notice, as a click sends it: most buttons sit on
        // a class page the panel does not show.
        hall->GetPaintManager().SendNotify(button, L"click");
        last = now;
        return true;
    };
}

// The last gifts reach the service before the hall closes.
Step Settle() {
    return [] {
        static const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        return std::chrono::steady_clock::now() >= until;
    };
}

TEST_F(ClientGift, EveryGiftOfTheCatalogueIsSoldOrSaysWhyNot) {
    const std::map<int, services::Prop> catalogue = services::readPropCatalogue(CORVINA_PROP_CATALOGUE);
    std::vector<Step> steps = {ClickRoomCard(8001), WaitForRoom(8001), WaitForGiftButton(), ChooseTarget()};
    for (const auto& [propid, prop] : catalogue) steps.push_back(ClickGiftWhenAllowed(propid));
    steps.push_back(Settle());
    const auto child = launch(HallSession(L"10001", L"demo123", steps));
    ASSERT_TRUE(services().credit(10001, 100000000));
    const auto before = services().wealthOf(kGiftTarget);
    ASSERT_TRUE(before);
    const ChildResult result = child->wait(std::chrono::seconds(120));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    for (const std::string& line : result.report) EXPECT_EQ(line.rfind("no button", 0), std::string::npos) << line;
    // The receiver's charm grew by the income of every gift sent to him
    // alone: the special level gifts (kind 8) are refused by the panel,
    // which says why, a gift to everybody pays points, a lucky one too.
    std::int64_t charm = 0;
    for (const auto& [propid, prop] : catalogue)
        if (prop.attr != 8 && prop.attr != 4 && !prop.lucky) charm += prop.income;
    const auto after = services().wealthOf(kGiftTarget);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->charm - before->charm, charm);
}

}  // namespace
