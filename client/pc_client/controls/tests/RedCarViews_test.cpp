// The red envelope and car views built from small lists: the widths that
// follow the names' bytes, the amounts, the states of the buttons, rows
// replaced by a later list, and what hostile names can do to the layout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/AppConfig.h"
#include "controls/ViewCarMallUI.h"
#include "controls/ViewCarMineUI.h"
#include "controls/ViewRedDetailsUI.h"
#include "controls/ViewRedReceiveUI.h"
#include "controls/ViewRedSendoutUI.h"
#include "core/AppContext.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kHostileRedCarText = L"a\"/><Button name=\"evil\"/><Label text=\"&";

class RedCarViews : public ::testing::Test {
protected:
    void SetUp() override {
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        // The process id in the folder name keeps test processes that run at the same time from
        // sharing or deleting each other's files.
        root = fs::path(::testing::TempDir()) / ("redcar-views-" + std::to_string(::getpid()));
        fs::create_directories(root / "config");
        // The context is given the folder as a wide string ending in a slash.
        context.init(win::Utf8ToWide(root.string()) + L"/");
        // Every expected amount text below ends in this money name, so changing it here changes
        // what the views must show.
        context.m_pConfig->setAppMoney(L"金币");
        ASSERT_TRUE(window.Create(ui::HWND(), L"views", ui::WS_VISIBLE, 0));
        // The layout's root VerticalLayout is reached through its container interface so that each
        // test can add views to it and remove them.
        host = static_cast<ui::CContainerUI*>(window.Find(L"root")->GetInterface(L"IContainer"));
    }
    void TearDown() override { fs::remove_all(root); }

    // A view of `View` with the layout of `entries`.
    template <class View, class Entry>
    View* show(std::vector<Entry> entries) {
        // The view is created with the window's paint manager and the shared context, and it is
        // owned by `host` once added.
        auto* view = new View(window.GetPaintManager(), context);
        host->Add(view);
        int calls = 0;
        // A single successful callback leaves `calls` at 1. A failure adds 100, and a second call
        // makes it 2 or more, so the check below catches both.
        view->buildLayout(std::move(entries), [&](bool ok) { calls += ok ? 1 : 100; });
        EXPECT_EQ(1, calls);
        // `loadLayout` runs after `buildLayout` has reported, so the controls exist once it
        // returns.
        view->loadLayout();
        return view;
    }
    template <class View>
    View* showCars() {
        auto* view = new View(window.GetPaintManager(), context);
        host->Add(view);
        // Car views are given no list; the rows come from whatever was added to the context's
        // config beforehand.
        view->buildLayout({});
        view->loadLayout();
        return view;
    }
    // The texts of every label and button under `view`, in order.
    static std::vector<std::wstring> texts(ui::CControlUI* view) {
        std::vector<std::wstring> found;
        view->FindControl(
            [&](ui::CControlUI* control) -> ui::CControlUI* {
                // Controls with empty text are skipped. Returning nullptr keeps the search walking
                // every control instead of stopping at the first one.
                if (!control->GetText().empty()) found.push_back(control->GetText());
                return nullptr;
            },
            ui::UIFIND_ALL);
        return found;
    }
    static bool holds(ui::CControlUI* view, const std::wstring& text) {
        for (const std::wstring& shown : texts(view))
            if (shown == text) return true;
        return false;
    }
    ui::CControlUI* find(const std::wstring& name) { return window.Find(name); }
    ui::CControlUI* labelWith(ui::CControlUI* view, const std::wstring& text) {
        // This returns the first control under `view` whose text matches exactly, or nullptr if
        // none does.
        return view->FindControl(
            [&](ui::CControlUI* control) -> ui::CControlUI* { return control->GetText() == text ? control : nullptr; },
            ui::UIFIND_ALL);
    }
    // This builds a car entry for the config lists; the test that uses it decides what `status`
    // and `carprice` mean there.
    static _tagCarItems Car(int id, int oil, int status, int price, std::wstring name) {
        _tagCarItems car;
        car.carid = id;
        car.caroil = oil;
        car.status = status;
        car.carprice = price;
        car.carname = std::move(name);
        return car;
    }

    fs::path root;
    CAppContext context;
    // The window's font id 3 and the root VerticalLayout are what the views are built into.
    uitest::TestWindow window{
        L"<Window size=\"900,600\"><Font id=\"3\" name=\"x\" size=\"12\"/>"
        L"<VerticalLayout name=\"root\"/></Window>"};
    ui::CContainerUI* host = nullptr;
};

// The expected width 63 and the send button's name come from this one entry; the button is found
// by the entry's respid, 77.
TEST_F(RedCarViews, AReceivedEnvelopesNameLabelIsSixPixelsAChineseByteWide) {
    _tagRedReceiveItems entry;
    entry.respid = 77;
    entry.userid = 10;
    entry.robtype = 1;
    entry.robprice = 9000000000LL;
    entry.username = L"小明";
    entry.createtime = L"2026-12-12 20:00:00";
    auto* view = show<CViewRedReceiveUI>(std::vector<_tagRedReceiveItems>{entry});
    // `rfind` with position 0 tests whether the layout text starts with the XML declaration and
    // the Window element.
    EXPECT_EQ(0u, CViewRedReceiveUI::layoutText().rfind(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Window>", 0));
    ui::CControlUI* name = labelWith(view, L"小明(10)");
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(63, name->GetFixedWidth());
    EXPECT_TRUE(holds(view, L"领取9000000000金币"));
    EXPECT_TRUE(holds(view, L"2026-12-12 20:00:00"));
    ASSERT_NE(nullptr, find(L"btn_resp_info_77"));
    // This checks the generated layout text itself, not a control's property.
    EXPECT_NE(std::wstring::npos, CViewRedReceiveUI::layoutText().find(L"source='48,97,62,111'"));
}

TEST_F(RedCarViews, SentEnvelopesShowTenThousandsTheirGroupAndWhetherTheyAreEmpty) {
    // Each case gives an amount in single units and the texts expected for it. The amount shows as
    // whole ten-thousands, dropping the remainder: 25000 gives 2, and 9999 gives 0.
    const struct {
        std::int64_t price;
        int number, robnum, status;
        const wchar_t *amount, *count, *group, *state;
    } cases[] = {
        {25000, 5, 5, 0, L"2万金币", L"已领取5/5", L"房间所有人", L"已领完"},
        {10000, 10, 3, 3, L"1万金币", L"已领取3/10", L"排麦用户", L"未领完"},
        {9999, 2, 0, 9, L"0万金币", L"已领取0/2", L"房间贵族", L"未领完"},
    };
    for (const auto& c : cases) {
        // The previous case's view is removed first, so `find` over the window sees only this
        // case's rows.
        host->RemoveAll();
        _tagRedSendoutItems entry;
        entry.price = c.price;
        entry.number = c.number;
        entry.robnum = c.robnum;
        entry.status = c.status;
        entry.respid = 5;
        auto* view = show<CViewRedSendoutUI>(std::vector<_tagRedSendoutItems>{entry});
        ui::CControlUI* amount = labelWith(view, c.amount);
        ASSERT_NE(nullptr, amount) << c.price;
        std::string bytes;
        // The byte count is taken in code page 936. For example, "2万金币" has one ASCII byte and
        // three two-byte characters, so it is 7 bytes, and the expected width is 6·7+10 = 52.
        win::WideToMultiByte(936, c.amount, bytes);
        EXPECT_EQ(6 * static_cast<int>(bytes.size()) + 10, amount->GetFixedWidth());
        EXPECT_TRUE(holds(view, c.count)) << c.price;
        EXPECT_TRUE(holds(view, c.group)) << c.price;
        EXPECT_TRUE(holds(view, c.state)) << c.price;
    }
}

// The largest figures a log can carry are drawn whole, smaller where their
// column is too narrow, never cut.
TEST_F(RedCarViews, TheLargestFiguresShowWhole) {
    // 9223372036854775807 divided by 10000 truncates to 922337203685477, the figure expected in
    // the sent view below.
    constexpr std::int64_t kMost = 9223372036854775807;
    _tagRedSendoutItems sent;
    sent.price = kMost;
    sent.number = 2147483647;
    sent.robnum = 2147483647;
    sent.respid = 5;
    _tagRedReceiveItems received;
    received.respid = 6;
    received.robprice = kMost;
    received.username = L"小明";
    _tagRedGrabItems grab;
    grab.userid = 20001;
    grab.robprice = kMost;
    grab.username = L"夜莺";
    ui::CControlUI* views[] = {show<CViewRedSendoutUI>(std::vector<_tagRedSendoutItems>{sent}),
                               show<CViewRedReceiveUI>(std::vector<_tagRedReceiveItems>{received}),
                               show<CViewRedDetailsUI>(std::vector<_tagRedGrabItems>{grab})};
    EXPECT_TRUE(holds(views[0], L"922337203685477万金币"));
    EXPECT_TRUE(holds(views[0], L"已领取2147483647/2147483647"));
    EXPECT_TRUE(holds(views[1], L"领取9223372036854775807金币"));
    EXPECT_TRUE(holds(views[2], L"领取9223372036854775807金币"));
    // Layout is updated before `Cuts`, so it sees the final sizes. An empty result means no text
    // was clipped in any of the three views.
    window.GetPaintManager().UpdateLayout();
    EXPECT_EQ(uitest::Cuts(window), std::vector<std::string>{});
}

TEST_F(RedCarViews, ALaterListReplacesTheRowsAndHostileNamesStayText) {
    _tagRedGrabItems first;
    first.userid = 20001;
    first.robprice = 300;
    first.username = L"夜莺";
    // The same entry is listed twice; the later reload must remove both of its rows.
    auto* view = show<CViewRedDetailsUI>(std::vector<_tagRedGrabItems>{first, first});
    EXPECT_TRUE(holds(view, L"夜莺(20001)"));
    EXPECT_TRUE(holds(view, L"领取300金币"));

    _tagRedGrabItems hostile;
    hostile.userid = 3;
    hostile.username = kHostileRedCarText;
    hostile.createtime = kHostileRedCarText;
    int calls = 0;
    // `reloadItems` replaces the rows instead of appending to them, and its callback must run
    // exactly once.
    view->reloadItems({hostile}, [&](bool) { ++calls; });
    EXPECT_EQ(1, calls);
    EXPECT_FALSE(holds(view, L"夜莺(20001)"));
    EXPECT_TRUE(holds(view, std::wstring(kHostileRedCarText) + L"(3)"));
    // The markup inside the name must stay text. No control named "evil" may appear anywhere in
    // the window.
    EXPECT_EQ(nullptr, find(L"evil"));
}

TEST_F(RedCarViews, TheShopMarksOwnedCarsAndCarriesThePriceOfEachButton) {
    // Car 1 has status 1 and is expected to show as already bought with its button disabled. Car 2
    // has status 0 and stays on sale.
    context.m_pConfig->addCarMall(Car(1, 8, 1, 50000, L"小跑车"));
    context.m_pConfig->addCarMall(Car(2, 12, 0, 200000, kHostileRedCarText));
    auto* view = showCars<CViewCarMallUI>();
    ui::CControlUI* owned = find(L"btn_purchase_1");
    ui::CControlUI* onSale = find(L"btn_purchase_2");
    ASSERT_NE(nullptr, owned);
    ASSERT_NE(nullptr, onSale);
    EXPECT_EQ(L"已经购买", owned->GetText());
    EXPECT_FALSE(owned->IsEnabled());
    EXPECT_EQ(L"立即购买", onSale->GetText());
    EXPECT_TRUE(onSale->IsEnabled());
    // The on-sale button's user data carries the car's price as decimal text.
    EXPECT_EQ(L"200000", onSale->GetUserData());
    EXPECT_TRUE(holds(view, L"销售价格 {b}{c #00FF0000}50000{/c}{/b} 金币"));
    EXPECT_TRUE(holds(view, kHostileRedCarText));
    EXPECT_EQ(nullptr, find(L"evil"));
    // The layout text names a picture path built from car id 2.
    EXPECT_NE(std::wstring::npos, CViewCarMallUI::layoutText().find(L"car/car2.png"));

    // After this call and a reload, car 2's button is expected to read as bought and to be
    // disabled.
    context.m_pConfig->findCarMallName(2);
    view->reloadItems({});
    EXPECT_FALSE(find(L"btn_purchase_2")->IsEnabled());
    EXPECT_EQ(L"已经购买", find(L"btn_purchase_2")->GetText());
}

TEST_F(RedCarViews, AGarageCarStartsOnlyParkedAndWithFuelEnoughAndAnEmptyGaragePointsToTheShop) {
    // With nothing added to the garage, the view shows a text pointing to the shop.
    auto* empty = showCars<CViewCarMineUI>();
    EXPECT_TRUE(holds(empty, L"您还没有座驾哦~"));
    host->RemoveAll();

    // In the garage the price field holds the fuel needed to start.
    context.m_pConfig->addMyCar(Car(1, 5, 1, 10, L"小跑车"));
    // Car 1 has 5 fuel against 10 needed, so its start button is disabled. Car 2 has exactly 10,
    // and equal is enough to enable it. Car 3 has status 0 and shows the already-started text,
    // disabled.
    context.m_pConfig->addMyCar(Car(2, 10, 1, 10, L"越野车"));
    context.m_pConfig->addMyCar(Car(3, 40, 0, 10, L"敞篷车"));
    auto* view = showCars<CViewCarMineUI>();
    const struct {
        const wchar_t* name;
        const wchar_t* text;
        bool enabled;
    } buttons[] = {
        {L"btn_start_1", L"立即启动", false}, {L"btn_start_2", L"立即启动", true}, {L"btn_start_3", L"已启动", false}};
    for (const auto& b : buttons) {
        ui::CControlUI* button = find(b.name);
        ASSERT_NE(nullptr, button) << b.name;
        EXPECT_EQ(b.text, button->GetText()) << b.name;
        EXPECT_EQ(b.enabled, button->IsEnabled()) << b.name;
    }
    ASSERT_NE(nullptr, find(L"btn_refuel_1"));
    // The remaining-fuel text shows 40, which is car 3's fuel, the car with status 0.
    EXPECT_TRUE(holds(view, L"剩余油量 {b}{c #00FF0000}40{/c}{/b} 升"));
}

}  // namespace
