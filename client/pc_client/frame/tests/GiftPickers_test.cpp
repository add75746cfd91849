// The all-gifts and track-gift windows driven by control name over the
// installed catalogue: what each send checks and in which order, what goes
// to the room service, the counts and presets, the class tabs and pages,
// the send menus, and the popup manager that keeps them.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "dialogs/GiftPickerHost.h"
#include "dialogs/WndMoreProp.h"
#include "dialogs/WndShowProp.h"
#include "frame/AppPopupMgr.h"
#include "frame/tests/FrameTestIds.h"
#include "frame/tests/RoomTestWorld.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/MenuUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/GoldenImage.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

using roomtest::NewUser;

// Records every tip, box, prompt and tooltip the pickers ask for, and returns scripted answers.
// massMode and massSelection drive mass sends, and promptAnswer is what the confirm prompt
// returns.
class FakePickerHost : public IGiftPickerHost {
public:
    void showLimitsTip(const std::wstring& text) override { tips.push_back(text); }
    bool isMassMode() const override { return massMode; }
    std::vector<int> getMassSelection() const override { return massSelection; }
    // Keeps the gift, count and number of persons the prompt would show. The tests show an answer
    // of 1 lets a mass send go ahead and 2 stops it.
    int showGiftPrompt(win::HWND, int giftId, int count, int persons) override {
        prompts.push_back({giftId, count, persons});
        return promptAnswer;
    }
    // Always answers 1; the tests read only the texts.
    int showMessageBox(win::HWND, const std::wstring& text) override {
        boxes.push_back(text);
        return 1;
    }
    void moveGiftInfo(win::HWND, const ui::Rect& button, int giftId, bool show) override {
        // emptyRect records whether the button rectangle was empty, which is how a hide arrives in
        // the hover test.
        tooltips.push_back({giftId, show, button.IsEmpty()});
    }

    struct Prompt {
        int giftId, count, persons;
        bool operator==(const Prompt&) const = default;
    };
    struct Tooltip {
        int giftId;
        bool shown, emptyRect;
        bool operator==(const Tooltip&) const = default;
    };
    std::vector<std::wstring> tips;
    std::vector<std::wstring> boxes;
    std::vector<Prompt> prompts;
    std::vector<Tooltip> tooltips;
    std::vector<int> massSelection;
    bool massMode = false;
    int promptAnswer = 1;
};

// Adds three users on top of the room world: 20001 is ordinary, 20002 carries kMicGuardDepot and
// 20003 has an empty nickname. Both windows are created hidden, so their controls exist without
// being shown.
class GiftPickers : public roomtest::RoomWorld {
protected:
    void SetUp() override {
        RoomWorld::SetUp();
        addUser({20001, L"普通人"});
        addUser({20002, L"守麦员", 1, kMicGuardDepot});
        addUser({20003, L""});
        ASSERT_TRUE(more.createHidden(ui::HWND()));
        ASSERT_TRUE(big.createHidden(ui::HWND()));
    }
    void TearDown() override {
        // Menus close first and the loop is pumped last, so closing windows finish before the next
        // test starts.
        ui::CMenuWnd::CloseAll();
        more.Close();
        big.Close();
        uitest::Pump();
    }

    static ui::CControlUI* find(CDialogWnd& window, const std::wstring& name) {
        return window.GetPaintManager().FindControl(name);
    }
    static void notify(CDialogWnd& window, const std::wstring& name, const wchar_t* type) {
        ui::CControlUI* control = find(window, name);
        ASSERT_NE(control, nullptr) << name;
        window.GetPaintManager().SendNotify(control, type);
    }
    // A click a moment after the previous one, so the throttle lets it by;
    // a gift without a button is sent as its click would.
    void clickGift(CWndGiftPanel& window, int giftId) {
        // The all-gifts send ignores a click within 100 ms of the previous one, so each helper
        // click moves the test clock a full second.
        now += 1000;
        const std::wstring name = L"btn_send_prop_" + std::to_wstring(giftId);
        // A gift such as 987654 has no button, so sendGift(id, false) is called for it as its
        // click would.
        if (find(window, name))
            notify(window, name, L"click");
        else
            window.sendGift(giftId, false);
    }
    static void typeCount(CDialogWnd& window, const std::wstring& text) {
        find(window, L"room_edit_prop_size")->SetText(text);
    }
    static std::wstring count(CDialogWnd& window) { return find(window, L"room_edit_prop_size")->GetText(); }
    std::wstring lastTip() const { return picker.tips.empty() ? L"" : picker.tips.back(); }

    FakePickerHost picker;
    CWndMoreProp more{context, picker};
    CWndShowProp big{context, picker};
};

TEST_F(GiftPickers, TheAllGiftsSendChecksInItsOrder) {
    struct Case {
        const char* what;
        int giftId;
        int receiver;
        const wchar_t* typed;
        const wchar_t* tip;
        int toid;  // -1: nothing sent
        int sendtype;
    };
    // Each row is one check of the all-gifts send, and all rows run on the same window. An unknown
    // gift or a count that is no number sends nothing and shows no tip. The to-all gift goes to id
    // 0 with sendtype 4 even though 20001 is chosen.
    const Case cases[] = {
        {"gift not in the catalogue", 987654, 20001, L"3", L"", -1, 0},
        {"a count that is no number", kOrdinaryGift, 20001, L"", L"", -1, 0},
        {"mic guard", kOrdinaryGift, 20002, L"3", L"对不起，不能给守麦员赠送礼物", -1, 0},
        {"oneself", kOrdinaryGift, 10001, L"3", L"对不起，不能给自己赠送礼物", -1, 0},
        {"nobody chosen", kOrdinaryGift, 0, L"3", L"请选择礼物的赠送对象！", -1, 0},
        {"receiver left", kOrdinaryGift, 20003, L"3", L"请选择礼物的赠送对象！", -1, 0},
        {"ordinary gift", kOrdinaryGift, 20001, L"3", L"", 20001, 0},
        {"the firework goes to the room", kGiftToAll, 20001, L"3", L"", 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picker.tips.clear();
        more.setReceiver(c.receiver);
        // 20003 is chosen first and then removed, so the send must find the receiver gone.
        if (std::string(c.what) == "receiver left") room->removeUser(20003);
        typeCount(more, c.typed);
        const size_t before = send->gifts.size();
        clickGift(more, c.giftId);
        EXPECT_EQ(lastTip(), c.tip);
        // Even a refused send resets the count.
        EXPECT_EQ(count(more), L"1") << "every send leaves the count at the first preset";
        ASSERT_EQ(send->gifts.size(), before + (c.toid >= 0 ? 1 : 0));
        if (c.toid < 0) continue;
        const _msg_send_prop_req& sent = send->gifts.back();
        EXPECT_EQ(sent.toid, c.toid);
        EXPECT_EQ(sent.sendtype, c.sendtype);
        // propnum is the typed 3. roomid 8003, fromid 10001 and the token come from the room
        // world's own user.
        EXPECT_EQ(sent.propnum, 3);
        EXPECT_EQ(sent.roomid, 8003);
        EXPECT_EQ(sent.fromid, 10001);
        EXPECT_EQ(sent.fromToken, L"token-10001");
        // A send from a picker is never a backpack send.
        EXPECT_FALSE(sent.rucksack);
    }
}

// A receiver whose group may not receive gifts is refused in both pickers,
// and nothing is sent.
TEST_F(GiftPickers, AReceiverWithoutTheRightToReceiveIsRefusedInBothPickers) {
    addUser({20004, L"无权者", 0});
    const std::wstring refusal = L"对不起，您选择的赠送对象没有接受道具权限！";
    // The same refusal must come whether the all-gifts button is clicked or the track-gift
    // window's sendGift is called directly.
    more.setReceiver(20004);
    typeCount(more, L"3");
    clickGift(more, kOrdinaryGift);
    EXPECT_EQ(lastTip(), refusal);
    picker.tips.clear();
    big.setReceiver(20004);
    typeCount(big, L"3");
    big.sendGift(kOrdinaryGift, false);
    EXPECT_EQ(lastTip(), refusal);
    EXPECT_TRUE(send->gifts.empty());
}

TEST_F(GiftPickers, TwoAllGiftsClicksWithin100MsSendOnce) {
    more.setReceiver(20001);
    clickGift(more, kOrdinaryGift);
    // Only 50 ms after the helper's click, so this second click is swallowed.
    now += 50;
    notify(more, L"btn_send_prop_116", L"click");
    EXPECT_EQ(send->gifts.size(), 1u);
}

TEST_F(GiftPickers, WithoutPermissionToSendNothingGoes) {
    self->setUserLevel(0);
    self->setUserHost(0);
    // If the installed limits still let a level-0 user without host rights send, the refusal can't
    // be reached and the test is skipped.
    if (context.m_pConfig->checkUserLimit(10, self)) GTEST_SKIP() << "the installed limits let level 0 send gifts";
    more.setReceiver(20001);
    clickGift(more, kOrdinaryGift);
    EXPECT_EQ(lastTip(), L"对不起，你的操作权限不够！");
    EXPECT_TRUE(send->gifts.empty());
}

TEST_F(GiftPickers, MassSendsAskConfirmAndCountEveryChosenUser) {
    picker.massMode = true;
    self->setUserMoney(30);
    typeCount(more, L"10");
    // In mass mode the to-all gift is refused before anything else.
    clickGift(more, kGiftToAll);
    EXPECT_EQ(lastTip(), L"对不起，群刷不能赠送大烟花！");

    typeCount(more, L"10");
    clickGift(more, kOrdinaryGift);
    // An empty selection asks for users through a message box instead of a tip.
    EXPECT_EQ(picker.boxes, (std::vector<std::wstring>{L"请选择赠送礼物的用户"}));

    // 20009 left: he counts in the total but is not sent to.
    picker.massSelection = {20003, 20009, 20001};
    picker.promptAnswer = 2;
    typeCount(more, L"10");
    clickGift(more, kOrdinaryGift);
    // An answer of 2 to the prompt stops the send, and the prompt counted all three chosen ids.
    EXPECT_TRUE(send->masses.empty());
    ASSERT_EQ(picker.prompts.size(), 1u);
    EXPECT_EQ(picker.prompts[0], (FakePickerHost::Prompt{kOrdinaryGift, 10, 3}));

    picker.promptAnswer = 1;
    // 29 is one short of the total, so the balance check refuses.
    self->setUserMoney(29);
    typeCount(more, L"10");
    clickGift(more, kOrdinaryGift);
    EXPECT_EQ(picker.boxes.back(), L"对不起，您的余额已不足！") << "1 x 10 x 3 is 30";
    EXPECT_TRUE(send->masses.empty());

    self->setUserMoney(30);
    typeCount(more, L"10");
    now += 1000;
    more.sendGift(kOrdinaryGift, true);
    ASSERT_EQ(send->masses.size(), 1u);
    // 20009 is never added to the room, so he is left out of the receivers. The sendtype of 1
    // matches the true passed to sendGift.
    EXPECT_EQ(send->masses[0].useritems, (std::vector<int>{20001, 20003}));
    EXPECT_EQ(send->masses[0].sendtype, 1);
    EXPECT_EQ(send->masses[0].propnum, 10);
    EXPECT_TRUE(send->gifts.empty());
}

// Price times count passes 32 bits here: the total must not wrap.
TEST_F(GiftPickers, AMassTotalIsCountedInSixtyFourBits) {
    _tagPropItems pricy;
    for (const _tagPropItems& item : context.m_pConfig->getPropList(false)) {
        // Keeps the last ordinary (nGiftAttr 0) gift priced above 250,000. For example, 250,001 ×
        // 9,999 = 2,499,759,999 is already past INT32_MAX before the two persons double it.
        if (item.nGiftAttr == 0 && item.nGiftPrice > 250000) pricy = item;
    }
    ASSERT_NE(pricy.nGiftId, 0);
    const int64_t total = static_cast<int64_t>(pricy.nGiftPrice) * 9999 * 2;
    ASSERT_GT(total / 2, INT32_MAX);
    picker.massMode = true;
    picker.massSelection = {20001, 20003};
    // One short of the total is refused and the exact total is sent, so there is one box and one
    // mass send.
    for (const int64_t money : {total - 1, total}) {
        self->setUserMoney(money);
        typeCount(more, L"9999");
        now += 1000;
        more.sendGift(pricy.nGiftId, false);
    }
    EXPECT_EQ(picker.boxes, (std::vector<std::wstring>{L"对不起，您的余额已不足！"}));
    ASSERT_EQ(send->masses.size(), 1u);
    EXPECT_EQ(send->masses[0].propnum, 9999);
}

TEST_F(GiftPickers, TheTrackGiftSendReadsTheCountAfterTheFirstReceiverChecks) {
    struct Case {
        const char* what;
        int receiver;
        const wchar_t* tip;
        const wchar_t* countAfter;
        bool sent;
    };
    // Mic guard and oneself are refused before the count is read, so the typed 7 stays. Nobody
    // chosen is checked after the count is read, and like a send it resets the count to 1.
    const Case cases[] = {
        {"mic guard", 20002, L"对不起，不能给守麦员赠送礼物", L"7", false},
        {"oneself", 10001, L"对不起，不能给自己赠送礼物", L"7", false},
        {"nobody chosen", 0, L"请选择礼物的赠送对象！", L"1", false},
        {"ordinary receiver", 20001, L"", L"1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        picker.tips.clear();
        big.setReceiver(c.receiver);
        typeCount(big, L"7");
        const size_t before = send->gifts.size();
        // true gives sendtype 1, as in the mass send. The window sends the id just as it was
        // given.
        big.sendGift(987654, true);
        EXPECT_EQ(lastTip(), c.tip);
        EXPECT_EQ(count(big), c.countAfter);
        ASSERT_EQ(send->gifts.size(), before + (c.sent ? 1 : 0));
    }
    EXPECT_EQ(send->gifts.back().propid, 987654) << "the track-gift window looks nothing up";
    EXPECT_EQ(send->gifts.back().sendtype, 1);
    EXPECT_EQ(send->gifts.back().propnum, 7);
    // No throttle: a second send at once goes too.
    big.sendGift(kOrdinaryGift, false);
    EXPECT_EQ(send->gifts.size(), 2u);
}

TEST_F(GiftPickers, TheReceiverIsTheNickNameOrTheIdBelowTheFirstEntry) {
    more.setReceiver(20003);
    auto* combo = static_cast<ui::CComboUI*>(find(more, L"room_combo_prop_user"));
    // The combo holds a placeholder and the receiver. With an empty nickname, the receiver's id is
    // shown.
    ASSERT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetItemAt(0)->GetText(), L"请选择！");
    EXPECT_EQ(combo->GetItemAt(1)->GetText(), L"20003");
    EXPECT_EQ(more.getReceiverId(), 20003);
    more.setReceiver(20001);
    EXPECT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetItemAt(1)->GetText(), L"普通人");
    // For an id not in the room, only the placeholder remains and getReceiverId reads 0.
    more.setReceiver(29999);
    EXPECT_EQ(combo->GetCount(), 1);
    EXPECT_EQ(more.getReceiverId(), 0);
}

TEST_F(GiftPickers, PresetsLoseTheirWordsAndTheLastClassLocksTheCount) {
    auto* presets = static_cast<ui::CComboUI*>(find(more, L"room_combo_prop_size"));
    int withWords = -1;
    for (int i = 0; i < presets->GetCount(); ++i) {
        // Finds the preset with words after its number. Selecting it puts only the digits into the
        // count edit.
        if (presets->GetItemAt(i)->GetText() == L"1314(一生一世)") withWords = i;
    }
    ASSERT_GE(withWords, 0);
    presets->SelectItem(withWords);
    EXPECT_EQ(count(more), L"1314");

    const int classes = static_cast<int>(context.m_pConfig->getPropClassList().size());
    ASSERT_GT(classes, 1);
    auto* edit = dynamic_cast<ui::CEditUI*>(find(more, L"room_edit_prop_size"));
    ASSERT_NE(edit, nullptr);
    // Choosing the last class resets the count, disables the presets and limits the edit to two
    // characters. Class 0 restores the presets and four characters.
    notify(more, L"btn_prop_class_" + std::to_wstring(classes - 1), L"click");
    EXPECT_EQ(count(more), L"1") << "the last class starts from the first preset";
    EXPECT_FALSE(presets->IsEnabled());
    EXPECT_EQ(edit->GetMaxChar(), 2) << "the last class takes counts of two characters";
    notify(more, L"btn_prop_class_0", L"click");
    EXPECT_TRUE(presets->IsEnabled());
    EXPECT_TRUE(edit->IsEnabled());
    EXPECT_EQ(edit->GetMaxChar(), 4);
}

TEST_F(GiftPickers, ClassAndPageButtonsAcceptOnlyWholeNumbers) {
    auto* pages = static_cast<ui::CTabLayoutUI*>(find(more, L"btn_gift_list"));
    ASSERT_NE(pages, nullptr);
    const int shown = pages->GetCurSel();
    ui::CControlUI* tab = find(more, L"btn_prop_class_0");
    // The trailing "x" stops the suffix from being a whole number, so the click must leave the
    // page as it was.
    tab->SetName(L"btn_prop_class_0x");
    more.GetPaintManager().SendNotify(tab, L"click");
    EXPECT_EQ(pages->GetCurSel(), shown);
}

// The two gift windows as drawn from the installed skins and catalogue:
// their class tab marked, every gift's picture in its cell, the paging
// buttons beside the track gifts.
TEST_F(GiftPickers, BothWindowsLookAsDrawn) {
    // Each window is laid out, must draw no clipped text, and must match its golden image pixel
    // for pixel. On a mismatch the worst difference and the actual image's path are printed.
    for (auto [window, golden] : {std::pair<CDialogWnd*, const char*>{&more, "more_gifts"}, {&big, "track_gifts"}}) {
        window->GetPaintManager().UpdateLayout();
        EXPECT_EQ(uitest::Cuts(*window), std::vector<std::string>{}) << golden;
        auto* surface = dynamic_cast<ui::OffscreenSurface*>(window->GetSurface());
        ASSERT_NE(surface, nullptr);
        const uitest::GoldenResult result = uitest::CompareWithGolden(surface->Render(), golden);
        EXPECT_EQ(result.pixels, 0) << "worst difference " << result.worst << ", see " << result.actualPath;
    }
}

TEST_F(GiftPickers, TheTrackGiftPagesMoveBetweenTheEnds) {
    const std::vector<_tagPropItems> track = context.m_pConfig->getPropList(true);
    ASSERT_GT(track.size(), 12u) << "the installed catalogue has more than a page of track gifts";
    ui::CControlUI* left = find(big, L"btn_left_page");
    ui::CControlUI* right = find(big, L"btn_right_page");
    EXPECT_FALSE(left->IsEnabled());
    // Pages hold 12 gifts each. For example, 25 track gifts make pages 0 to 2, with last = 24/12 =
    // 2. Clicking right last+2 times shows the page stops at the last one.
    const int last = static_cast<int>((track.size() - 1) / 12);
    for (int i = 0; i < last + 2; ++i) notify(big, L"btn_right_page", L"click");
    EXPECT_EQ(big.page(), last);
    EXPECT_FALSE(right->IsEnabled());
    EXPECT_TRUE(left->IsEnabled());
    notify(big, L"btn_left_page", L"click");
    EXPECT_EQ(big.page(), last - 1);
    EXPECT_TRUE(right->IsEnabled());
    // The tab layout follows page(), so it shows the same page.
    EXPECT_EQ(static_cast<ui::CTabLayoutUI*>(find(big, L"tab_prop_items"))->GetCurSel(), last - 1);
}

TEST_F(GiftPickers, SendMenusOfferTheSecretSendWhereTheWindowAllows) {
    struct Case {
        const char* what;
        CDialogWnd* window;
        int giftId;
        bool secret;
    };
    // The normal send is always enabled; the secret send is enabled only for the ordinary gift.
    const Case cases[] = {
        {"all gifts, secret allowed", &more, kOrdinaryGift, true},
        {"all gifts, a special gift", &more, kSpecialGift, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notify(*c.window, L"btn_send_prop_" + std::to_wstring(c.giftId), L"menu");
        ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->FindMenuItem(L"_menu_gitfs_normal")->IsEnabled());
        EXPECT_EQ(menu->FindMenuItem(L"_menu_gitfs_secret")->IsEnabled(), c.secret);
        // Menus are closed and the loop pumped before the next case, so GetActiveMenu then returns
        // the new menu.
        ui::CMenuWnd::CloseAll();
        uitest::Pump();
    }
}

TEST_F(GiftPickers, HoveringAGiftMovesTheTooltip) {
    notify(more, L"btn_send_prop_116", L"mouseenter");
    notify(more, L"btn_send_prop_116", L"mouseleave");
    // mouseenter shows the tooltip for the gift. mouseleave hides it and passes an empty
    // rectangle.
    ASSERT_EQ(picker.tooltips.size(), 2u);
    EXPECT_EQ(picker.tooltips[0].giftId, kOrdinaryGift);
    EXPECT_TRUE(picker.tooltips[0].shown);
    EXPECT_FALSE(picker.tooltips[1].shown);
    EXPECT_TRUE(picker.tooltips[1].emptyRect);
}

TEST_F(GiftPickers, CloseHidesAndClearsTheShownFlag) {
    more.setShown(true);
    notify(more, L"btn_close", L"click");
    EXPECT_FALSE(more.isShown());
    // Closing hides the window but keeps it, so it can be shown again.
    EXPECT_TRUE(more.hasWindow());
}

// The popup manager keeps one of each; a hidden one ignores receivers.
TEST_F(GiftPickers, ThePopupManagerKeepsOnePickerOfEachAndPassesReceivers) {
    CAppPopupMgr popups(nullptr, &context);
    // Asking with false when none is kept makes nothing.
    popups.showMoreProp(ui::HWND(), 20001, false);
    EXPECT_EQ(popups.findKept<CWndMoreProp>(), nullptr) << "made only to be shown";
    popups.showMoreProp(ui::HWND(), 20001, true);
    popups.showBigProp(ui::HWND(), 20003, true);
    auto* kept = popups.findKept<CWndMoreProp>();
    auto* keptBig = popups.findKept<CWndShowProp>();
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(keptBig, nullptr);
    EXPECT_TRUE(kept->isShown());
    EXPECT_EQ(kept->getReceiverId(), 20001);
    EXPECT_EQ(keptBig->getReceiverId(), 20003);
    // A shown picker takes the new receiver even when asked with false.
    popups.showMoreProp(ui::HWND(), 20003, false);
    EXPECT_EQ(kept->getReceiverId(), 20003);
    kept->setShown(false);
    // Once hidden, it ignores the receiver unless asked with true. Asking with true reuses the
    // same instance.
    popups.showMoreProp(ui::HWND(), 20001, false);
    EXPECT_EQ(kept->getReceiverId(), 20003);
    popups.showMoreProp(ui::HWND(), 20001, true);
    EXPECT_EQ(popups.findKept<CWndMoreProp>(), kept);
}

}  // namespace
