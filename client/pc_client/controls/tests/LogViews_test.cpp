// The account logs' views: their cells, their words for kinds and states,
// rows replaced by later entries, and hostile texts kept as text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/ViewBoxLogUI.h"
#include "controls/ViewPayLogUI.h"
#include "controls/ViewPropLogUI.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

// Text that would close an attribute and add a Button named evil if it were spliced unescaped into
// layout XML; the tests check that no control of that name appears and that labels show the whole
// text.
constexpr const wchar_t* kHostileLogText = L"a\"/><Button name=\"evil\"/><Label text=\"{c #FF0000}&";

class LogViews : public ::testing::Test {
protected:
    void SetUp() override {
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        ASSERT_TRUE(window.Create(ui::HWND(), L"logs", ui::WS_VISIBLE, 0));
        // The root VerticalLayout, seen as a container, receives each view that place() builds.
        host = static_cast<ui::CContainerUI*>(window.Find(L"root")->GetInterface(L"IContainer"));
    }
    template <class View>
    View* place() {
        // Each view is built with the window's paint manager, added to the host, and then loaded
        // from the layout text that the static buildLayout produced last.
        auto* view = new View(window.GetPaintManager());
        host->Add(view);
        view->loadLayout();
        return view;
    }
    // The texts of the labels under `control`, in order.
    static void texts(ui::CControlUI* control, std::vector<std::wstring>& out) {
        // Collects label texts depth-first, parents before children; controls without the
        // IContainer interface end the descent.
        if (control->GetClass() == L"LabelUI") out.push_back(control->GetText());
        if (auto* container = static_cast<ui::CContainerUI*>(control->GetInterface(L"IContainer"))) {
            for (int i = 0; i < container->GetCount(); ++i) texts(container->GetItemAt(i), out);
        }
    }
    static std::vector<std::wstring> texts(ui::CControlUI* control) {
        std::vector<std::wstring> out;
        texts(control, out);
        return out;
    }

    uitest::TestWindow window{L"<Window size=\"600,400\"><VerticalLayout name=\"root\"/></Window>"};
    ui::CContainerUI* host = nullptr;
};

TEST_F(LogViews, GiftLogNamesAGiftToAllAndReplacesItsRows) {
    int calls = 0;
    // The callback must run exactly once with ok; a failure would add 100 and break the count. A
    // target of 0 is shown as 所有用户 rather than the number, and the second field of each row is not
    // shown.
    CViewPropLogUI::buildLayout({{7, 1, 10, L"玫瑰", L"朵", L"t1"}, {0, 1, 500, L"烟花", L"个", L"t2"}},
                                [&](bool ok) { calls += ok ? 1 : 100; });
    EXPECT_EQ(calls, 1);
    auto* view = place<CViewPropLogUI>();
    EXPECT_EQ(texts(view), (std::vector<std::wstring>{L"玫瑰", L"朵", L"10", L"7", L"t1", L"烟花", L"个", L"500",
                                                      L"所有用户", L"t2"}));
    // reloadItems swaps the rows of the placed view, so only the new row's texts remain.
    view->reloadItems({{9, 1, 3, L"百合", L"束", L"t3"}}, [&](bool ok) { calls += ok ? 1 : 100; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(texts(view), (std::vector<std::wstring>{L"百合", L"束", L"3", L"9", L"t3"}));
}

TEST_F(LogViews, PayLogSaysWhetherARechargeWasPaid) {
    _tagPayLogItems paid{L"WX-1", 30, 300000, true, L"t1"};
    _tagPayLogItems failed{L"WX-2", 6, 60000, false, L"t2"};
    CViewPayLogUI::buildLayout({paid, failed}, nullptr);
    auto* view = place<CViewPayLogUI>();
    // Each row reads order id, 300000, 30, time, and then the paid or failed word.
    EXPECT_EQ(texts(view), (std::vector<std::wstring>{L"WX-1", L"300000", L"30", L"t1", L"支付成功", L"WX-2", L"60000",
                                                      L"6", L"t2", L"支付失败"}));
    // The layout text draws the failure word centred and in a fixed colour.
    EXPECT_NE(CViewPayLogUI::layoutText().find(L"textcolor=\"#FF2396DA\" align=\"center\" text=\"支付失败\""),
              std::wstring::npos);
}

TEST_F(LogViews, BoxLogTellsDepositsFromWithdrawals) {
    _tagBoxsLogItems in{10000, 200, L"t1", true};
    _tagBoxsLogItems out{500, 0, L"t2", false};
    CViewBoxLogUI::buildLayout({in, out}, nullptr);
    auto* view = place<CViewBoxLogUI>();
    // A true flag shows 存款 and a false one 取款, first in each row.
    EXPECT_EQ(texts(view), (std::vector<std::wstring>{L"存款", L"10000", L"200", L"t1", L"取款", L"500", L"0", L"t2"}));
    EXPECT_NE(CViewBoxLogUI::layoutText().find(L"itemsize=\"380,29\""), std::wstring::npos);
}

TEST_F(LogViews, HostileTextsStayText) {
    CViewPropLogUI::buildLayout({{1, 1, 1, kHostileLogText, kHostileLogText, kHostileLogText}}, nullptr);
    auto* view = place<CViewPropLogUI>();
    // Checked once after the gift view and again after all three kinds are placed in the same
    // window.
    EXPECT_EQ(window.Find(L"evil"), nullptr);
    EXPECT_EQ(texts(view).front(), kHostileLogText);
    CViewPayLogUI::buildLayout({{kHostileLogText, 1, 1, true, kHostileLogText}}, nullptr);
    place<CViewPayLogUI>();
    CViewBoxLogUI::buildLayout({{1, 1, kHostileLogText, true}}, nullptr);
    place<CViewBoxLogUI>();
    EXPECT_EQ(window.Find(L"evil"), nullptr);
}

TEST_F(LogViews, EmptyListsGiveEmptyTiles) {
    CViewPayLogUI::buildLayout({}, nullptr);
    auto* view = place<CViewPayLogUI>();
    EXPECT_TRUE(texts(view).empty());
    ASSERT_NE(view->itemContainer(), nullptr);
    // An empty list still yields an item container, and reloading it empty adds no labels.
    view->reloadItems({}, nullptr);
    EXPECT_TRUE(texts(view).empty());
}

}  // namespace
