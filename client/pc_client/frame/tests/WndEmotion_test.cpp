// The emoticon picker offscreen, on the installed layout and catalogue:
// where the manager places it, that a second request leaves it alone, what
// a click on an emoticon tells the owner, the page tabs, the preview, and
// closing on losing the activation.
#include "chat/WndEmotion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/ViewEmotonUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "model/UserObj.h"
#include "frame/AppPopupMgr.h"
#include "controls/tests/OffscreenClientKit.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

// The picker's window class name; Picker() uses it to find the picker window.
constexpr const wchar_t* kPickerClass = L"_EmotuonWnd";

// The picker window while it exists.
CWndEmotion* Picker() {
    // Tries handle values 1 to 100000 through FromHandle and returns the first window with the
    // picker's class. Tests can then reach the window the popup manager made without holding a
    // pointer, and get nullptr once it is gone.
    for (std::uint64_t id = 1; id <= 100000; ++id) {
        ui::CWindowWnd* window = ui::CWindowWnd::FromHandle(ui::HWND(id));
        if (window && window->GetWindowClassName() == kPickerClass) return dynamic_cast<CWndEmotion*>(window);
    }
    return nullptr;
}

using uitest::Pump;

// Records the emoticons posted to it.
class Owner : public uitest::TestWindow {
public:
    Owner() : TestWindow(L"<Window size='500,400'><VerticalLayout name='root'/></Window>") {}
    // Records the wParam of each WM_EMOTION_SELECTED, then passes every message on to the base
    // window.
    ui::LRESULT HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) override {
        if (uMsg == CWndEmotion::WM_EMOTION_SELECTED) picked.push_back(static_cast<int>(wParam));
        return TestWindow::HandleMessage(uMsg, wParam, lParam);
    }
    std::vector<int> picked;
};

class WndEmotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the offscreen kit cannot be set up, the test stops at once.
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        // The context is rooted at the installed folder with a trailing slash.
        context.init(win::Utf8ToWide(kittest::InstalledRoot().string()) + L"/");
        context.getCurrentUser()->setUserLevel(5);
        ASSERT_TRUE(owner.Create({}, L"owner"));
        // The owner is moved to known screen coordinates, so placement can be checked against its
        // client-to-screen mapping.
        owner.MoveWindow({100, 400, 600, 800});
        owner.ShowWindow();
    }
    // Pumping lets pending messages, such as a closing picker's, run before the fixture's windows
    // are destroyed.
    void TearDown() override { Pump(); }

    // The picker over the owner's button at (20, 250, 44, 274).
    CWndEmotion* open() {
        // Asks the popup manager for the picker, then pumps so the window exists. It lays the
        // window out so controls have positions for clicks and hit tests.
        popups.showEmotion(owner.GetHWND(), kButton);
        Pump();
        CWndEmotion* picker = Picker();
        if (picker) picker->GetPaintManager().UpdateLayout();
        return picker;
    }

    // The button rectangle in the owner's client coordinates.
    static constexpr ui::Rect kButton{20, 250, 44, 274};
    CAppContext context;
    CAppPopupMgr popups{nullptr, &context};
    Owner owner;
};

// CreateControl matches the element name in any letter case but rejects a name with extra
// characters.
TEST_F(WndEmotionTest, TheElementNameIsMatchedInAnyCase) {
    CWndEmotion picker(context);
    for (const wchar_t* tag : {L"EmotionElement", L"emotionelement", L"EMOTIONELEMENT"}) {
        // The created control has no parent, so the unique_ptr owns and frees it.
        std::unique_ptr<ui::CControlUI> made(picker.CreateControl(tag));
        EXPECT_NE(made, nullptr) << win::WideToUtf8(tag);
    }
    EXPECT_EQ(picker.CreateControl(L"EmotionElements"), nullptr);
}

TEST_F(WndEmotionTest, OpensAboveTheButtonOnceAndASecondRequestLeavesIt) {
    CWndEmotion* picker = open();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->IsWindowVisible());
    EXPECT_EQ(picker->GetOwner(), owner.GetHWND());
    // The picker's left edge matches the button's left edge. It is 390 wide and 280 high, and its
    // bottom is 4 above the button's top: with the button top at client 250, the picker spans
    // screen y from corner.y - 284 to corner.y - 4.
    const ui::Point corner = owner.ClientToScreen({kButton.left, kButton.top});
    const ui::Rect placed{corner.x, corner.y - 284, corner.x + 390, corner.y - 4};
    EXPECT_EQ(picker->GetWindowRect(), placed);

    // A second request with another button rectangle keeps the same window in the same place.
    popups.showEmotion(owner.GetHWND(), {200, 300, 224, 324});
    Pump();
    EXPECT_EQ(Picker(), picker);
    EXPECT_EQ(picker->GetWindowRect(), placed);
}

TEST_F(WndEmotionTest, PickingAnEmoticonTellsTheOwnerItsIdAndCloses) {
    // Emoticon 101 is on page 1, so that tab is clicked and laid out before its cell can be
    // clicked.
    for (int id : {1, 101}) {
        CWndEmotion* picker = open();
        ASSERT_NE(picker, nullptr);
        if (id == 101) {
            ASSERT_TRUE(uitest::Click(*picker, L"btn_emotion_page_1"));
            picker->GetPaintManager().UpdateLayout();
        }
        // Clicking a cell closes the picker, and the owner receives the emoticon's id.
        ASSERT_TRUE(uitest::Click(*picker, L"btn_emotion_send_" + std::to_wstring(id))) << id;
        Pump();
        EXPECT_EQ(Picker(), nullptr) << id;
    }
    // The owner saw each picked id once, in the order picked.
    EXPECT_EQ(owner.picked, (std::vector<int>{1, 101}));
}

TEST_F(WndEmotionTest, ClosingOrLosingTheActivationPicksNothingAndItOpensAgain) {
    CWndEmotion* picker = open();
    ASSERT_NE(picker, nullptr);
    // An inactive WM_ACTIVATE closes the picker without sending any emoticon.
    picker->SendMessage(ui::WM_ACTIVATE, ui::WA_INACTIVE, 0);
    Pump();
    EXPECT_EQ(Picker(), nullptr);
    picker = open();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(uitest::Click(*picker, L"btn_close"));
    Pump();
    EXPECT_EQ(Picker(), nullptr);
    EXPECT_TRUE(owner.picked.empty());
    // After closing either way, a new picker can still be opened.
    EXPECT_NE(open(), nullptr);
}

TEST_F(WndEmotionTest, PageTabsSelectTheirPages) {
    CWndEmotion* picker = open();
    ASSERT_NE(picker, nullptr);
    auto* pages = static_cast<ui::CTabLayoutUI*>(
        picker->GetPaintManager().FindControl(L"tab_emotion_page")->GetInterface(L"TabLayout"));
    ASSERT_NE(pages, nullptr);
    // The picker opens on page 0.
    EXPECT_EQ(pages->GetCurSel(), 0);
    ASSERT_TRUE(uitest::Click(*picker, L"btn_emotion_page_2"));
    // Clicking tab page_2 selects tab index 2.
    EXPECT_EQ(pages->GetCurSel(), 2);
}

TEST_F(WndEmotionTest, PreviewSizeFollowsTheClassAndSideFollowsTheCell) {
    // Classes 0 and 1 give 19, class 2 gives 24, and classes 3 and 9 both give 70.
    EXPECT_EQ(CWndEmotion::previewSide(0), 19);
    EXPECT_EQ(CWndEmotion::previewSide(1), 19);
    EXPECT_EQ(CWndEmotion::previewSide(2), 24);
    EXPECT_EQ(CWndEmotion::previewSide(3), 70);
    EXPECT_EQ(CWndEmotion::previewSide(9), 70);

    CWndEmotion* picker = open();
    ASSERT_NE(picker, nullptr);
    ui::CPaintManagerUI& pm = picker->GetPaintManager();
    ui::CControlUI* box = pm.FindControl(L"show_face_prompt");
    ui::CControlUI* image = pm.FindControl(L"show_face_imgaes");
    ui::CControlUI* width = pm.FindControl(L"show_face_height");
    ASSERT_TRUE(box && image && width);
    // The preview box stays hidden until a cell is hovered.
    EXPECT_FALSE(box->IsVisible());

    // Cells of the first page: one near the left edge, one past 192.
    ui::CControlUI* left = pm.FindControl(L"btn_emotion_send_1");
    ui::CControlUI* right = nullptr;
    // Looks through ids 2 to 88 for a cell in cell 1's row whose left edge is at or past
    // kPreviewLeftFrom.
    for (int id = 2; id <= 88 && !right; ++id) {
        ui::CControlUI* cell = pm.FindControl(L"btn_emotion_send_" + std::to_wstring(id));
        if (cell && cell->GetPos().left >= CWndEmotion::kPreviewLeftFrom && cell->GetPos().top == left->GetPos().top)
            right = cell;
    }
    ASSERT_TRUE(left && right);
    pm.SendNotify(left, L"mouseenter");
    EXPECT_TRUE(box->IsVisible());
    // Hovering a cell near the left edge places the box at kPreviewRight.
    EXPECT_EQ(box->GetFixedXY().x, CWndEmotion::kPreviewRight.left);
    EXPECT_EQ(box->GetFixedXY().y, CWndEmotion::kPreviewRight.top);
    // For emoticon 1 the box is 88 wide, while the picture and the width control are 19.
    EXPECT_EQ(box->GetFixedWidth(), 88);
    // The picture is the emoticon folder path followed by the id and .gif.
    EXPECT_EQ(image->GetBkImage(), L"file='" + context.m_pRoute->getEmotionPath() + L"1.gif'");
    EXPECT_EQ(image->GetFixedHeight(), 19);
    EXPECT_EQ(width->GetFixedWidth(), 19);
    pm.SendNotify(left, L"mouseleave");
    EXPECT_FALSE(box->IsVisible());
    pm.SendNotify(right, L"mouseenter");
    // A cell past kPreviewLeftFrom moves the box to kPreviewLeft instead.
    EXPECT_EQ(box->GetFixedXY().x, CWndEmotion::kPreviewLeft.left);
    pm.SendNotify(pm.FindControl(L"btn_emotion_send_201"), L"mouseenter");
    // Emoticon 201 takes the larger preview side, 70.
    EXPECT_EQ(image->GetFixedHeight(), 70);
    EXPECT_EQ(width->GetFixedWidth(), 70);

    const std::wstring last = image->GetBkImage();
    EXPECT_NE(last, L"file='" + context.m_pRoute->getEmotionPath() + L"1.gif'");

    // A cell whose id the catalogue lacks keeps the last picture but moves
    // and shows the box.
    pm.SendNotify(right, L"mouseleave");
    // A name whose id the catalogue lacks, on a cell near the left edge.
    left->SetName(L"btn_emotion_send_999999");
    pm.SendNotify(left, L"mouseenter");
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(image->GetBkImage(), last);
    EXPECT_EQ(box->GetFixedXY().x, CWndEmotion::kPreviewRight.left);
}

TEST_F(WndEmotionTest, IdsAfterTheirPrefixOnly) {
    const struct {
        const wchar_t* name;
        std::optional<int> id;
    } cases[] = {{L"btn_emotion_send_12", 12},
                 {L"btn_emotion_send_", std::nullopt},
                 {L"btn_emotion_send_1x", std::nullopt},
                 {L"btn_emotion_page_3", std::nullopt},
                 {L"btn_emotion_send_99999999999", std::nullopt},
                 {L"btn_emotion_send_\u0131", std::nullopt},
                 {L"btn_emotion_send_-4", std::nullopt}};
    // Only digits directly after the prefix count. Nothing after it, a trailing non-digit, another
    // prefix, a value too large for int, a non-ASCII letter or a minus sign all give nullopt.
    for (const auto& c : cases) EXPECT_EQ(CWndEmotion::idAfter(c.name, L"btn_emotion_send_"), c.id) << c.name;
}

}  // namespace
