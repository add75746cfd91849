// The virtual list: the data source, the visible range, the row pool and the
// selection by Ctrl and Shift presses, on an offscreen window.
#include <gtest/gtest.h>

#include <vector>

#include "controls/VListContainerElementUI.h"
#include "controls/VListDataSource.h"
#include "controls/VListUI.h"
#include "controls/VListViewUI.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/WheelStep.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

// Rows of a fixed height; counts what it is asked to build and fill.
class CountingConverter : public IVListDataConverter {
public:
    // Only the height is set, so every row is 40 pixels high unless height is changed.
    void getItemSize(int, ui::Size& size) override { size.cy = height; }
    ui::CControlUI* createRow(int, void*) override {
        ++created;
        auto* row = new CVListContainerElementUI;
        // Every row is built here, so the menu check in RowsReportActivationAndContextMenus
        // depends on this setting.
        row->SetContextMenuUsed(true);
        return row;
    }
    void fillRow(int, void* item, ui::CControlUI* row) override {
        ++filled;
        // The row is tagged with its item's address, so tests can tell which item a row shows.
        row->SetTag(reinterpret_cast<uintptr_t>(item));
    }
    int height = 40;
    int created = 0;
    int filled = 0;
};

class VirtualList : public ::testing::Test {
protected:
    void SetUp() override {
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        ASSERT_TRUE(window.Create({}, L"vlist"));
        window.ShowWindow();
        list = new CVBaseListUI;
        list->SetName(L"users");
        list->SetAttribute(L"vscrollbar", L"true");
        list->getBody()->setDataConverter(&converter);
        static_cast<ui::CContainerUI*>(window.Find(L"root")->GetInterface(L"Container"))->Add(list);
        window.GetPaintManager().UpdateLayout();
        // items is filled once, to 200 entries, and never grows, so the addresses that fill passes
        // to the list stay valid.
        for (int i = 0; i < 200; ++i) items.push_back(i);
    }
    void fill(int count) {
        for (int i = 0; i < count; ++i) list->addItem(&items[static_cast<size_t>(i)]);
        list->reloadData();
    }
    std::vector<int> visibleIndices() {
        std::vector<int> shown;
        for (int i = 0; i < list->getItemCount(); ++i) {
            // rowAt gives null for an index with no row built, so such indices are skipped.
            ui::CControlUI* row = list->getBody()->rowAt(i);
            if (row && row->IsVisible()) shown.push_back(i);
        }
        return shown;
    }
    ui::CControlUI* row(int index) { return list->getBody()->rowAt(index); }
    void press(int index, ui::EventType type, uint32_t keys) {
        ui::TEventUI event;
        event.Type = type;
        event.wKeyState = keys;
        // The press lands 5 pixels inside the row's corner and is sent straight to the row.
        event.ptMouse = {row(index)->GetPos().left + 5, row(index)->GetPos().top + 5};
        row(index)->DoEvent(event);
    }
    void click(int index, uint32_t keys) {
        press(index, ui::UIEVENT_BUTTONDOWN, keys);
        press(index, ui::UIEVENT_BUTTONUP, keys);
    }

    uitest::TestWindow window{L"<Window size=\"300,440\"><VerticalLayout name=\"root\"/></Window>"};
    CountingConverter converter;
    CVBaseListUI* list = nullptr;
    std::vector<int> items;
};

TEST(VListDataSource, SelectionAndItemsFollowTheirRules) {
    CVListDataSource source;
    int a = 1, b = 2, c = 3;
    source.addItem(&a);
    source.addItem(&c);
    // Insert at 1 succeeds on two items. With three items, 4 and -1 are refused, and reads out of
    // range give null.
    EXPECT_TRUE(source.insertItem(1, &b));
    EXPECT_FALSE(source.insertItem(4, &b));
    EXPECT_FALSE(source.insertItem(-1, &b));
    EXPECT_EQ(source.getCount(), 3);
    EXPECT_EQ(source.getItemAt(1), &b);
    EXPECT_EQ(source.getItemAt(3), nullptr);
    EXPECT_EQ(source.getItemAt(-1), nullptr);

    // The second call adds only 1, because 2 is already selected. The selection keeps the order in
    // which indices were added.
    EXPECT_EQ(source.addToSelection({0, 2}), 2);
    EXPECT_EQ(source.addToSelection({2, 1}), 1);
    EXPECT_EQ(source.getSelection(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(source.removeFromSelection({2, 7}), 2);
    EXPECT_EQ(source.getSelection(), (std::vector<int>{0, 1}));
    EXPECT_EQ(source.selectAll(), 3);
    EXPECT_EQ(source.setSelection({2}), 1);
    EXPECT_TRUE(source.isSelected(2));

    // A null comparator is refused, and both the order and the selection stay as they were.
    EXPECT_FALSE(source.sortItems(nullptr, nullptr));
    EXPECT_EQ(source.getItemAt(0), &a);
    EXPECT_TRUE(source.isSelected(2));
    // The comparator gets pointers to the stored item pointers, so it dereferences twice. y minus
    // x sorts descending, and a successful sort clears the selection.
    auto descending = [](void*, const void* x, const void* y) {
        return **static_cast<int* const*>(y) - **static_cast<int* const*>(x);
    };
    EXPECT_TRUE(source.sortItems(descending, nullptr));
    EXPECT_EQ(source.getItemAt(0), &c);
    EXPECT_TRUE(source.getSelection().empty());
    EXPECT_FALSE(source.removeItemAt(3));
    EXPECT_TRUE(source.removeItemAt(0));
    source.removeAllItems();
    EXPECT_EQ(source.getCount(), 0);
}

TEST_F(VirtualList, OnlyTheRowsInViewExist) {
    struct Case {
        const char* what;
        int items;
        int scroll;
        int first;
        int last;
    };
    // The body is 440 pixels high: eleven 40-pixel rows fill it.
    const Case cases[] = {
        {"empty", 0, 0, -1, -1},
        {"fewer than a screen", 3, 0, 0, 2},
        {"top of a long list", 100, 0, 0, 10},
        {"half a row scrolled", 100, 20, 0, 11},
        {"whole rows scrolled", 100, 400, 10, 20},
        {"bottom", 100, 100000, 89, 99},
    };
    // The body is 440 high. At scroll 20, rows 0 and 11 are each half shown. At scroll 400, rows
    // 10 to 20 cover 400 to 840. 100 rows make 4000 pixels, so the scroll is capped at 3560, and
    // 3560 / 40 = 89 is the first row.
    for (const Case& c : cases) {
        list->removeAllItems();
        list->reloadData();
        fill(c.items);
        list->SetScrollPos({0, c.scroll});
        std::vector<int> shown = visibleIndices();
        if (c.first < 0) {
            EXPECT_TRUE(shown.empty()) << c.what;
            continue;
        }
        ASSERT_FALSE(shown.empty()) << c.what;
        EXPECT_EQ(shown.front(), c.first) << c.what;
        EXPECT_EQ(shown.back(), c.last) << c.what;
        // No row outside the view remains realised.
        EXPECT_EQ(static_cast<int>(shown.size()), list->getBody()->realisedCount()) << c.what;
    }
}

TEST_F(VirtualList, RowsArePlacedUnderEachOtherFromTheScrollPosition) {
    fill(50);
    // At scroll 50, row 1 (40 to 80) starts 10 above the body and row 2 (80 to 120) starts 30
    // below it.
    list->SetScrollPos({0, 50});
    const int top = list->getBody()->GetPos().top;
    EXPECT_EQ(row(1)->GetPos().top, top - 10);
    EXPECT_EQ(row(2)->GetPos().top, top + 30);
    EXPECT_EQ(row(2)->GetPos().GetHeight(), 40);
    EXPECT_EQ(row(1)->GetTag(), reinterpret_cast<uintptr_t>(&items[1]));
}

TEST_F(VirtualList, ScrollingReusesPooledRows) {
    fill(200);
    // Half rows at both ends: twelve rows show.
    list->SetScrollPos({0, 20});
    // At scroll 20, twelve rows are built. Paging and jumping afterwards must reuse them, so every
    // built row is either realised or pooled.
    const int built = converter.created;
    EXPECT_EQ(built, 12);
    for (int step = 0; step < 40; ++step) list->PageDown();
    for (int step = 0; step < 40; ++step) list->PageUp();
    list->EndDown();
    list->HomeUp();
    for (int step = 0; step < 100; ++step) list->LineDown();
    EXPECT_EQ(converter.created, built);
    EXPECT_EQ(list->getBody()->realisedCount() + list->getBody()->pooledCount(), built);
}

// The wheel over a row scrolls the list by the desktop's usual step, the
// shown height to the power of two thirds a notch, not by a line.
TEST_F(VirtualList, TheWheelScrollsByTheDesktopsStep) {
    fill(200);
    const int page = list->getBody()->GetPos().GetHeight();
    ASSERT_GT(page, 0);
    const ui::Rect first = row(0)->GetPos();
    for (int notch = 0; notch < 30; ++notch)
        window.GetPaintManager().OnScrollWheel({first.left + 5, first.top + 5}, -ui::kWheelNotch);
    // Each notch adds one WheelScrollStep. For a 440-high body, 440 to the power of two thirds is
    // about 58 pixels, so 30 notches pass more than 40 rows of 40. One notch up takes exactly one
    // step back.
    EXPECT_EQ(list->getBody()->GetScrollPos().cy, 30 * ui::WheelScrollStep(page));
    EXPECT_GT(list->getBody()->GetScrollPos().cy / converter.height, 40) << "rows passed";
    window.GetPaintManager().OnScrollWheel({first.left + 5, first.top + 5}, ui::kWheelNotch);
    EXPECT_EQ(list->getBody()->GetScrollPos().cy, 29 * ui::WheelScrollStep(page));
}

TEST_F(VirtualList, HeightsOutOfStepWithTheItemsShowNothingUntilReload) {
    fill(20);
    // The insert without a reload leaves the row heights out of step with the items, so the next
    // layout pass shows nothing until reloadData. After the reload, row 1 shows items[0], pushed
    // down by the insert.
    list->insertItem(&items[150], 0);
    list->SetScrollPos({0, 40});
    // Setting the body's own rect again runs a layout pass.
    list->getBody()->SetPos(list->getBody()->GetPos());
    EXPECT_TRUE(visibleIndices().empty());
    list->reloadData();
    EXPECT_EQ(row(1)->GetTag(), reinterpret_cast<uintptr_t>(&items[0]));
    EXPECT_FALSE(list->insertItem(&items[150], 99));
    list->removeAllItems();
    list->reloadData();
    EXPECT_TRUE(visibleIndices().empty());
    EXPECT_EQ(list->getBody()->realisedCount(), 0);
}

TEST_F(VirtualList, SelectItemScrollsTheRowToTheTopWithoutSelecting) {
    struct Case {
        int index;
        bool focus;
        bool result;
        int scroll;
    };
    // Without focus nothing happens, and -1 is refused. Index 5 with focus scrolls to 5 * 40 =
    // 200, and index 0 stays at 0.
    const Case cases[] = {{5, false, false, 0}, {-1, true, false, 0}, {5, true, true, 200}, {0, true, true, 0}};
    fill(100);
    for (const Case& c : cases) {
        list->SetScrollPos({0, 0});
        EXPECT_EQ(list->SelectItem(c.index, c.focus), c.result) << c.index;
        EXPECT_EQ(list->GetScrollPos().cy, c.scroll) << c.index;
    }
    EXPECT_TRUE(list->getDataSource().getSelection().empty());
    list->removeAllItems();
    list->reloadData();
    EXPECT_FALSE(list->SelectItem(0, true));
}

TEST_F(VirtualList, PressesWithCtrlAndShiftChangeTheSelection) {
    fill(30);
    IVListDataSource& source = list->getDataSource();
    click(2, 0);
    EXPECT_EQ(source.getSelection(), (std::vector<int>{2}));
    click(4, ui::UIKEY_CONTROL);
    EXPECT_EQ(source.getSelection(), (std::vector<int>{2, 4}));
    press(2, ui::UIEVENT_BUTTONDOWN, ui::UIKEY_CONTROL);
    EXPECT_TRUE(source.isSelected(2)) << "a Ctrl press keeps the row until release";
    press(2, ui::UIEVENT_BUTTONUP, ui::UIKEY_CONTROL);
    EXPECT_EQ(source.getSelection(), (std::vector<int>{4}));
    // The anchor is row 2, the row last pressed with Ctrl, even though that press deselected it.
    // So Shift on 6 gives rows 2 to 6 and marks their rows selected.
    click(6, ui::UIKEY_SHIFT);
    EXPECT_EQ(source.getSelection(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_TRUE(static_cast<CVListContainerElementUI*>(row(3))->IsSelected());
    click(1, 0);
    EXPECT_EQ(source.getSelection(), (std::vector<int>{1}));
    // There are five clicks: 2, 4, the split Ctrl press and release on 2, 6, and 1. Each button-up
    // that completes a press counts once.
    EXPECT_EQ(window.Senders(L"itemclick").size(), 5u);
}

TEST_F(VirtualList, RowsReportActivationAndContextMenus) {
    fill(5);
    press(1, ui::UIEVENT_DBLCLICK, 0);
    press(1, ui::UIEVENT_CONTEXTMENU, 0);
    EXPECT_EQ(window.Senders(L"itemactivate").size(), 1u);
    EXPECT_EQ(window.Senders(L"menu").size(), 1u);
}

TEST_F(VirtualList, TheWheelAndPageKeysScroll) {
    fill(100);
    ui::TEventUI event;
    event.Type = ui::UIEVENT_SCROLLWHEEL;
    // wParam holds a negative wheel delta, which scrolls down.
    event.wParam = static_cast<uintptr_t>(-120);
    row(0)->DoEvent(event);
    const int afterWheel = list->GetScrollPos().cy;
    EXPECT_GT(afterWheel, 0);
    event.Type = ui::UIEVENT_KEYDOWN;
    event.chKey = ui::VK_NEXT;
    list->DoEvent(event);
    EXPECT_EQ(list->GetScrollPos().cy, afterWheel + list->getBody()->GetPos().GetHeight());
    event.chKey = ui::VK_END;
    list->DoEvent(event);
    EXPECT_EQ(list->GetScrollPos().cy, afterWheel + list->getBody()->GetPos().GetHeight());
}

TEST_F(VirtualList, AnswersAsAListOfTheKit) {
    // The list answers to its own name and to the kit's list interface. Adding a header column
    // makes the header visible with one item.
    EXPECT_EQ(list->GetInterface(L"VList"), list);
    EXPECT_NE(list->GetInterface(L"IList"), nullptr);
    EXPECT_EQ(list->GetCurSel(), 0);
    list->SetAttribute(L"itemhotbkcolor", L"#FF123456");
    EXPECT_EQ(list->GetListInfo()->dwHotBkColor, 0xFF123456u);
    auto* column = new ui::CListHeaderItemUI;
    column->SetFixedWidth(120);
    EXPECT_TRUE(list->Add(column));
    EXPECT_EQ(list->GetHeader()->GetCount(), 1);
    EXPECT_TRUE(list->GetHeader()->IsVisible());
}

}  // namespace
