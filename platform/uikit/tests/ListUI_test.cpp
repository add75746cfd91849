// Lists and combo boxes driven by control name.
#include "platform/uikit/ListUI.h"

#include <gtest/gtest.h>

#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

// One combo and one list. The list has a two-column header and three rows, two container rows and
// one label row; row_a carries menu="true" and a button of its own.
constexpr const wchar_t* kWindow =
    LR"(<Window size="300,300">
  <VerticalLayout>
    <Combo name="combo_account" height="26" dropboxsize="0,120"/>
    <List name="user_list" height="200" menu="true">
      <ListHeader><ListHeaderItem name="col_name" text="Name" width="150"/><ListHeaderItem text="Id"/></ListHeader>
      <ListContainerElement name="row_a" height="30" menu="true"><Label name="row_a_text" text="alice"/><Button name="row_a_btn" width="40"/></ListContainerElement>
      <ListContainerElement name="row_b" height="30"><Label text="bob"/></ListContainerElement>
      <ListLabelElement name="row_c" text="carol"/>
    </List>
  </VerticalLayout>
</Window>)";

class ListTest : public ::testing::Test {
protected:
    // Each test gets an offscreen window built from kWindow and shown, with the list and combo
    // looked up by name and reached through GetInterface; both must be found before any test body
    // runs.
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ASSERT_TRUE(window.Create({}, L"lists"));
        window.ShowWindow();
        list = static_cast<CListUI*>(window.Find(L"user_list")->GetInterface(L"List"));
        combo = static_cast<CComboUI*>(window.Find(L"combo_account")->GetInterface(L"Combo"));
        ASSERT_TRUE(list && combo);
    }
    // Adds three label rows named login_0 to login_2 with tags 100 to 102. Each is 22 high with
    // padding {1, 1, 1, 0}, one pixel above the row.
    void FillCombo() {
        for (int i = 0; i < 3; ++i) {
            auto* item = new CListLabelElementUI;
            item->SetName(L"login_" + std::to_wstring(i));
            item->SetText(L"user" + std::to_wstring(i));
            item->SetTag(100 + i);
            item->SetPadding({1, 1, 1, 0});
            item->SetFixedHeight(22);
            combo->Add(item);
        }
    }
    uitest::TestWindow window{kWindow};
    CListUI* list = nullptr;
    CComboUI* combo = nullptr;
};

TEST_F(ListTest, HeaderAndRowsAreKeptApart) {
    // The count holds rows only; the header and its two items are kept apart from it.
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_TRUE(list->GetHeader()->IsVisible());
    EXPECT_EQ(list->GetHeader()->GetCount(), 2);
    EXPECT_EQ(list->GetItemAt(0)->GetName(), L"row_a");
    EXPECT_EQ(window.Find(L"col_name")->GetClass(), L"ListHeaderItemUI");
    EXPECT_GT(list->GetItemAt(0)->GetPos().top, list->GetHeader()->GetPos().top);
}

TEST_F(ListTest, ClickingARowSelectsItAndSendsItsNotifications) {
    // The click lands on a label inside row_a, yet the row is what is selected and named in
    // "itemclick", while "itemselect" names the list.
    ASSERT_TRUE(uitest::Click(window, L"row_a_text"));  // a label inside the row
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(window.Senders(L"itemselect"), std::vector<std::wstring>{L"user_list"});
    EXPECT_EQ(window.Senders(L"itemclick"), std::vector<std::wstring>{L"row_a"});
    Rect rc = window.Find(L"row_c")->GetPos();
    LPARAM at = MAKELPARAM(rc.left + 5, rc.top + 5);
    // The order a real double click delivers: down, up, double-click, up. The double click is what
    // sends "itemactivate".
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    window.SendMessage(WM_LBUTTONUP, 0, at);
    window.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    window.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(window.Senders(L"itemactivate"), std::vector<std::wstring>{L"row_c"});
    // The last "itemselect" carries the chosen index in wParam: row_c is index 2.
    const uitest::Seen& last = *std::find_if(window.seen.rbegin(), window.seen.rend(),
                                             [](const uitest::Seen& s) { return s.type == L"itemselect"; });
    EXPECT_EQ(last.wParam, 2u);
    // A button in a row keeps its own clicks.
    uitest::Click(window, L"row_a_btn");
    EXPECT_EQ(window.Senders(L"click"), std::vector<std::wstring>{L"row_a_btn"});
}

TEST_F(ListTest, RightClickOnARowWithAMenuSendsMenu) {
    Rect rc = window.Find(L"row_a")->GetPos();
    // Only a right button press is sent; row_a has menu="true", so it sends "menu".
    window.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(rc.left + 5, rc.top + 5));
    EXPECT_EQ(window.Senders(L"menu"), std::vector<std::wstring>{L"row_a"});
}

TEST_F(ListTest, SelectionFollowsInsertAndRemove) {
    // Selecting with the last two arguments false sends no "itemselect".
    list->SelectItem(1, false, false);
    EXPECT_TRUE(window.Senders(L"itemselect").empty());
    auto* row = new CListLabelElementUI;
    row->SetText(L"zed");
    // Inserting at index 0 moves the selected row from 1 to 2, and the selection follows it.
    list->AddAt(row, 0);
    EXPECT_EQ(list->GetCurSel(), 2);
    list->RemoveAt(2);
    // Removing the selected row leaves nothing selected, and an index past the last row is
    // refused.
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_FALSE(list->SelectItem(9));
}

TEST_F(ListTest, ComboSelectsWithAndWithoutNotification) {
    FillCombo();
    EXPECT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_TRUE(combo->SelectItem(1, false, false));
    // The combo's text becomes the chosen row's text even when no notification is sent.
    EXPECT_EQ(combo->GetText(), L"user1");
    EXPECT_TRUE(window.Senders(L"itemselect").empty());
    EXPECT_TRUE(combo->SelectItem(2));
    EXPECT_EQ(window.Senders(L"itemselect"), std::vector<std::wstring>{L"combo_account"});
    EXPECT_EQ(combo->GetItemAt(combo->GetCurSel())->GetTag(), 102u);
    EXPECT_EQ(combo->GetItemAt(0)->GetPadding(), (Rect{1, 1, 1, 0}));
    combo->RemoveAll();
    EXPECT_EQ(combo->GetText(), L"");
}

// The arrow's part of the combo as drawn: dark pixels at the right edge.
int ArrowPixels(uitest::TestWindow& window, CComboUI& combo) {
    auto* surface = dynamic_cast<OffscreenSurface*>(window.GetSurface());
    // -1 marks a window not drawn offscreen, where no pixels can be read.
    if (!surface) return -1;
    cairo_surface_t* image = surface->Render();
    const Rect& rc = combo.GetPos();
    int dark = 0;
    for (int y = rc.top + 1; y < rc.bottom - 1; ++y) {
        // Scans a strip of 17 columns ending one pixel short of the right edge, skipping the top
        // and bottom rows. A pixel counts as dark when its low byte, blue in ARGB32, is under
        // 0x80. For right = 300 the columns are 282 to 298.
        for (int x = rc.right - 18; x < rc.right - 1; ++x) dark += (uitest::PixelAt(image, x, y) & 0xFF) < 0x80;
    }
    return dark;
}

TEST_F(ListTest, ComboDrawsADropArrowThatItsTextNeverReaches) {
    FillCombo();
    combo->SelectItem(0, false, false);
    const int arrow = ArrowPixels(window, *combo);
    EXPECT_GT(arrow, 6);
    combo->GetItemAt(0)->SetText(L"a name far too long for the combo box to show whole, cut with an ellipsis");
    // Long text is cut before the arrow, so the count of dark pixels there stays the same.
    EXPECT_EQ(ArrowPixels(window, *combo), arrow);
}

// A layout may mark the row a combo or list starts with; a row marked later
// takes the choice over, and the layout sends no "itemselect".
TEST(ListMarkedRows, ARowMarkedSelectedInTheLayoutIsTheStartingChoice) {
    struct Case {
        const wchar_t* owner;
        const wchar_t* rows;
        int chosen;
        const wchar_t* text;
    };
    // One marked row is chosen. When two are marked, the later one, "10", wins. With none marked,
    // nothing is chosen and the text is empty. A list takes a marked container row, whose text is
    // not checked.
    const Case cases[] = {
        {L"Combo", L"<ListLabelElement text=\"1\" selected=\"true\"/><ListLabelElement text=\"10\"/>", 0, L"1"},
        {L"Combo", L"<ListLabelElement text=\"1\" selected=\"true\"/><ListLabelElement text=\"10\" selected=\"true\"/>",
         1, L"10"},
        {L"Combo", L"<ListLabelElement text=\"1\"/><ListLabelElement text=\"10\" selected=\"false\"/>", -1, L""},
        {L"List",
         L"<ListLabelElement text=\"a\"/><ListContainerElement selected=\"true\"><Label text=\"b\"/></ListContainerElement>",
         1, nullptr},
    };
    CWindowWnd::SetHostKind(HostKind::Offscreen);
    for (const Case& c : cases) {
        // The owner names are ASCII, so copying each wide character into a char gives a readable
        // trace.
        SCOPED_TRACE(std::string(c.owner, c.owner + wcslen(c.owner)) + " " + std::to_string(c.chosen));
        const std::wstring layout = std::wstring(L"<Window size=\"200,200\"><VerticalLayout><") + c.owner +
                                    L" name=\"owner\">" + c.rows + L"</" + c.owner + L"></VerticalLayout></Window>";
        uitest::TestWindow window(layout);
        ASSERT_TRUE(window.Create({}, L"marked"));
        CControlUI* control = window.Find(L"owner");
        // Combo and List both answer as IListOwner, which gives the selection whichever of the two
        // the control is.
        auto* owner = static_cast<IListOwnerUI*>(control->GetInterface(L"IListOwner"));
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(owner->GetCurSel(), c.chosen);
        if (c.text) {
            EXPECT_EQ(control->GetText(), c.text);
        }
        auto* list = static_cast<CListUI*>(control->GetInterface(L"List"));
        auto* combo = static_cast<CComboUI*>(control->GetInterface(L"Combo"));
        // The list's rows are counted when the control answers as a List, the combo's otherwise.
        const int count = list ? list->GetCount() : combo->GetCount();
        int marked = 0;
        for (int i = 0; i < count; ++i)
            if (CListElement* row = AsListElement(list ? list->GetItemAt(i) : combo->GetItemAt(i)))
                marked += row->IsSelected();
        // Exactly one row keeps its selected mark when a row is chosen: in the second case, row 0
        // loses the mark when row 1 takes it.
        EXPECT_EQ(marked, c.chosen < 0 ? 0 : 1);
        EXPECT_TRUE(window.Senders(L"itemselect").empty());
    }
}

TEST_F(ListTest, ComboDropsDownAndAClickedRowIsChosen) {
    FillCombo();
    ASSERT_TRUE(uitest::Click(window, L"combo_account"));
    CComboWnd* drop = combo->GetDropWindow();
    ASSERT_NE(drop, nullptr);
    // Three rows, each 22 high plus one pixel of top padding, plus 2: 3 * 23 + 2 = 71.
    EXPECT_EQ(drop->GetWindowRect().GetHeight(), 3 * 23 + 2);
    // While the drop window is open, the rows are clicked in it.
    ASSERT_TRUE(uitest::Click(*drop, L"login_1"));
    uitest::Pump();
    // After the pump, the drop window has closed.
    EXPECT_EQ(combo->GetDropWindow(), nullptr);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(window.Senders(L"itemselect"), std::vector<std::wstring>{L"combo_account"});
    // The rows are back in the combo's window.
    EXPECT_EQ(window.Find(L"login_1"), combo->GetItemAt(1));
    EXPECT_EQ(combo->GetItemAt(1)->GetManager(), &window.GetPaintManager());
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

// ApplyListItemAttribute takes the item attributes and returns false for others such as bkcolor.
// The second itemalign, middle, is accepted, yet DT_CENTER is still in the style checked below.
TEST(ListItemAttributes, ReadIntoTheListInformation) {
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
        bool taken;
    };
    const Case cases[] = {
        {L"itemfont", L"3", true},
        {L"itemalign", L"center", true},
        {L"itemvalign", L"bottom", true},
        {L"itemendellipsis", L"true", true},
        {L"itemtextcolor", L"#FF112233", true},
        {L"itemhotbkcolor", L"#FF010203", true},
        {L"itemshowhtml", L"true", true},
        {L"itemaltbk", L"true", true},
        {L"bkcolor", L"#FF000000", false},
        {L"itemalign", L"middle", true},
    };
    TListInfoUI info;
    for (const Case& c : cases) EXPECT_EQ(ApplyListItemAttribute(info, c.name, c.value), c.taken) << c.name;
    EXPECT_EQ(info.nFont, 3);
    // The style joins the horizontal and vertical alignment with single line and end ellipsis.
    EXPECT_EQ(info.uTextStyle, unsigned(DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_END_ELLIPSIS));
    EXPECT_EQ(info.dwTextColor, 0xFF112233u);
    EXPECT_EQ(info.dwHotBkColor, 0xFF010203u);
    EXPECT_TRUE(info.bShowHtml);
    EXPECT_TRUE(info.bAlternateBk);
}

// itemselectedbkcolor set on a list without a window shows up both in the list information given
// through IList and in SelectedBkColor. With no row expanded, GetExpandedItem gives -1.
TEST(ListItemAttributes, TheListAnswersAsIListAndKeepsItsColours) {
    CListUI list;
    list.SetAttribute(L"itemselectedbkcolor", L"#FF445566");
    auto* asList = static_cast<IListUI*>(list.GetInterface(L"IList"));
    ASSERT_NE(asList, nullptr);
    EXPECT_EQ(asList->GetListInfo()->dwSelectedBkColor, 0xFF445566u);
    EXPECT_EQ(list.SelectedBkColor(), 0xFF445566u);
    EXPECT_EQ(asList->GetExpandedItem(), -1);
}

}  // namespace
}  // namespace ui
