// The mass-gift window against the local room service: who it lists under
// each filter and in which order, the choice, the total, the count, and what
// it asks of the room window; the popup manager's part in mass mode.
#include <algorithm>

#include "config/AppConfig.h"
#include "dialogs/MassFilter.h"
#include "dialogs/WndShowMass.h"
#include "frame/AppPopupMgr.h"
#include "frame/tests/FrameTestIds.h"
#include "frame/tests/GiftWindowsKit.h"
#include "platform/uikit/UIlib.h"

namespace {

using namespace giftwindows;

// Ten room users are added. The filter tests list only seven of them, never 20008, 20009 or
// kDemoUser.
class MassGift : public GiftWindowsTest {
protected:
    void SetUp() override {
        GiftWindowsTest::SetUp();
        // Stops here if the base setup already failed, so no window is built on a broken fixture.
        if (HasFatalFailure()) return;
        roomUser(20001, 1, 5);
        roomUser(20002, 7, 2);
        roomUser(20003, 4, 1);
        roomUser(20004, 2, 6);
        roomUser(20005, 3, 5);
        roomUser(20006, 0, 2)->setRoomManager(true);
        roomUser(20007, 0, 1)->setTempManager(true);
        roomUser(20008, 1, 5)->setUserDepot(kMicGuardDepot);
        roomUser(20009, 1, 5)->setOnlineStatus(true);
        roomUser(kDemoUser, 1, 5);
        window = std::make_unique<CWndShowMass>(*context, host);
        // The window is created hidden; pumping processes its queued messages before any test
        // touches it.
        ASSERT_TRUE(window->createHidden({}));
        uitest::Pump();
    }
    void TearDown() override {
        // Closing and then pumping lets the close messages run while the window object still
        // exists.
        if (window) window->Close();
        uitest::Pump();
        window.reset();
        GiftWindowsTest::TearDown();
    }

    void selectEntry(const wchar_t* comboName, int index) { Find<ui::CComboUI>(*window, comboName)->SelectItem(index); }
    // A gift is found by its item tag, which holds the gift id; a gift the combo does not offer
    // fails the test.
    void selectGift(int giftId) {
        auto* gifts = Find<ui::CComboUI>(*window, L"gift_combo_name");
        for (int i = 0; i < gifts->GetCount(); ++i) {
            if (static_cast<int>(gifts->GetItemAt(i)->GetTag()) == giftId) return (void)gifts->SelectItem(i);
        }
        FAIL() << "gift " << giftId << " is not offered";
    }
    // SetText is followed by the same textchanged notification a user's edit would raise.
    void setCount(const wchar_t* text) {
        Find<ui::CControlUI>(*window, L"gift_edit_number")->SetText(text);
        Notify(*window, L"gift_edit_number", L"textchanged");
    }
    // Clicks the rows of these users.
    void clickRows(std::vector<int> users) {
        auto* list = Find<ui::CListUI>(*window, L"room_mass_list");
        for (int i = 0; i < list->GetCount(); ++i) {
            ui::CControlUI* row = list->GetItemAt(i);
            const int id = *reinterpret_cast<const int*>(row->GetTag());
            if (std::find(users.begin(), users.end(), id) != users.end())
                window->GetPaintManager().SendNotify(row, L"itemclick");
        }
    }
    std::wstring total() { return Find<ui::CControlUI>(*window, L"gift_label_allmoney")->GetText(); }

    std::unique_ptr<CWndShowMass> window;
};

TEST_F(MassGift, EachFilterListsItsUsersByRankThenId) {
    const struct {
        int filter;
        std::vector<int> users;
    } filters[] = {{0, {20001, 20002, 20003, 20004, 20005, 20006, 20007}},
                   {1, {20003}},
                   {2, {20001, 20002}},
                   {3, {20004}},
                   {4, {20005}},
                   {5, {20006, 20007}},
                   {6, {20001, 20005}},
                   {7, {20002, 20006}},
                   {8, {20003, 20007}}};
    CAppConfig& config = *context->m_pConfig;
    const std::shared_ptr<CRoomObj> room = context->getCurrentRoom();
    window->refreshUsers();
    for (const auto& f : filters) {
        selectEntry(L"mass_combo_user", f.filter);
        EXPECT_EQ(f.filter, window->filter());
        std::vector<int> expected = f.users;
        // The expected order is a stable sort by getUserSortRank, so users with equal rank keep
        // their ascending id order.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            return config.getUserSortRank(room->findUser(a)) < config.getUserSortRank(room->findUser(b));
        });
        EXPECT_EQ(expected, window->listedUsers()) << "filter " << f.filter;
    }
    // The self, the mic guard and the invisible user were never listed.
    auto& self = *context->getCurrentUser();
    // Filter values outside 0..8, such as 9 and -1, pass nobody.
    EXPECT_FALSE(PassesMassFilter(9, self, config));
    EXPECT_FALSE(PassesMassFilter(-1, self, config));
}

TEST_F(MassGift, RowsAndTheSelectAllBoxChooseAndAFilterChangeChoosesNobody) {
    window->refreshUsers();
    clickRows({20005, 20001});
    // The choice comes back in list order, 20001 before 20005, even though 20005 was clicked
    // first.
    EXPECT_EQ((std::vector<int>{20001, 20005}), window->getUserList());
    clickRows({20005});
    EXPECT_EQ((std::vector<int>{20001}), window->getUserList());

    auto* all = Find<ui::COptionUI>(*window, L"btn_all_choose");
    all->Selected(true);
    EXPECT_EQ((std::vector<int>{20001, 20002, 20003, 20004, 20005, 20006, 20007}), window->getUserList());
    // Changing the filter clears the choice and unchecks the select-all box.
    selectEntry(L"mass_combo_user", 2);
    EXPECT_TRUE(window->getUserList().empty());
    EXPECT_FALSE(all->IsSelected());
}

TEST_F(MassGift, TheTotalCountsEveryChosenUserInSixtyFourBits) {
    window->refreshUsers();
    EXPECT_EQ(L"0", total()) << "nobody chosen";
    selectEntry(L"gift_combo_class", 0);
    selectGift(kCheap);
    setCount(L"10");
    clickRows({20001, 20002, 20003});
    // 100 per gift × 10 gifts × 3 chosen users = 3000.
    EXPECT_EQ(L"3000", total());
    EXPECT_EQ(L"蛋糕", Find<ui::CControlUI>(*window, L"gift_label_name")->GetText());
    EXPECT_EQ(L"100", Find<ui::CControlUI>(*window, L"gift_label_price")->GetText());
    const std::wstring picture = Find<ui::CControlUI>(*window, L"label_gift_image")->GetBkImage();
    EXPECT_NE(std::wstring::npos, picture.find(L"/prop/g40.gif")) << win::WideToUtf8(picture);
    // A user who left still counts: the send leaves him out.
    context->getCurrentRoom()->removeUser(20002);
    setCount(L"10");
    EXPECT_EQ(L"3000", total());

    selectEntry(L"gift_combo_class", 1);
    selectGift(kHuge);
    setCount(L"9999");
    // 59994000000000 = 3 users × 9999 × 2000000000 per gift, far beyond 32 bits, so the total has
    // to be computed in 64 bits.
    EXPECT_EQ(L"59994000000000", total());
    EXPECT_EQ(L"", Find<ui::CControlUI>(*window, L"label_gift_image")->GetBkImage()) << "a name with a folder";
}

TEST_F(MassGift, ClassesWithANegativeIdAreNotOffered) {
    auto* classes = Find<ui::CComboUI>(*window, L"gift_combo_class");
    // Only the two classes with non-negative ids appear.
    ASSERT_EQ(2, classes->GetCount());
    EXPECT_EQ(L"热门", classes->GetItemAt(0)->GetText());
    EXPECT_EQ(L"浪漫", classes->GetItemAt(1)->GetText());
}

TEST_F(MassGift, PresetsGiveTheirNumberAndBadCountsGiveZero) {
    auto* presets = Find<ui::CComboUI>(*window, L"gift_combo_number");
    for (int i = 0; i < presets->GetCount(); ++i) {
        if (presets->GetItemAt(i)->GetText() == L"1314(一生一世)") presets->SelectItem(i);
    }
    EXPECT_EQ(L"1314", Find<ui::CControlUI>(*window, L"gift_edit_number")->GetText());
    EXPECT_EQ(1314, window->getGiftCount());
    // An empty text, a non-number and zero all give a count of 0.
    for (const wchar_t* bad : {L"", L"abc", L"0"}) {
        setCount(bad);
        EXPECT_EQ(0, window->getGiftCount()) << win::WideToUtf8(bad);
    }
}

TEST_F(MassGift, SendAsksTheRoomWindowAndClosingEndsMassMode) {
    window->refreshUsers();
    selectEntry(L"gift_combo_class", 0);
    selectGift(kCheap);
    Notify(*window, L"btn_send");
    clickRows({20001});
    Notify(*window, L"btn_cancel");
    // The host records exactly these two calls over the send, the row click and the cancel; after
    // the cancel both the list and the choice are empty.
    EXPECT_EQ((std::vector<std::wstring>{L"send 902", L"target on"}), host.calls);
    EXPECT_TRUE(window->listedUsers().empty());
    EXPECT_TRUE(window->getUserList().empty());
}

// The popup manager keeps the window: its count reaches the room window only
// while it is shown and positive, and its choice is the mass selection.
TEST_F(MassGift, NothingIsChosenOrCountedWithoutTheWindow) {
    // With no window, the manager reports an empty choice and a count of 0.
    CAppPopupMgr popups(nullptr, context.get());
    EXPECT_TRUE(popups.getMassSelection().empty());
    EXPECT_EQ(0, popups.massGiftCount());
}

TEST_F(MassGift, ThePopupManagerShowsTheWindowWithTheRoomListedAnew) {
    CAppPopupMgr popups(nullptr, context.get());
    popups.showMass({});
    auto* shown = popups.findKept<CWndShowMass>();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->IsWindowVisible());
    EXPECT_EQ(7u, shown->listedUsers().size());
    shown->chooseUser(20003, true);
    shown->chooseUser(20001, true);
    // The selection follows list order, so 20001 comes before 20003 even though it was chosen
    // second.
    EXPECT_EQ((std::vector<int>{20001, 20003}), popups.getMassSelection());
    Find<ui::CControlUI>(*shown, L"gift_edit_number")->SetText(L"12");
    EXPECT_EQ(12, popups.massGiftCount());
    Find<ui::CControlUI>(*shown, L"gift_edit_number")->SetText(L"x");
    EXPECT_EQ(0, popups.massGiftCount());
    Find<ui::CControlUI>(*shown, L"gift_edit_number")->SetText(L"12");
    shown->ShowWindow(false, false);
    // A valid count of 12 still gives 0 once the window is hidden.
    EXPECT_EQ(0, popups.massGiftCount()) << "hidden";
    popups.showMass({});
    EXPECT_TRUE(popups.getMassSelection().empty()) << "each show chooses nobody";
}

}  // namespace
