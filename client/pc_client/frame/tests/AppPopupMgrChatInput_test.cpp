// The popup manager's chat input windows, offscreen: the colour and font
// dialogs answered through their hooks, the colour window's cells, and where
// the quick-send list opens.
#include "frame/AppPopupMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "chat/WndFontColor.h"
#include "chat/WndShortcut.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "controls/tests/OffscreenClientKit.h"
#include "platform/uikit/ColorDialog.h"
#include "platform/uikit/FontDialog.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

// An owner that notes the colours that reach it.
class ColourOwner : public uitest::TestWindow {
public:
    ColourOwner() : TestWindow(L"<Window size='400,300'><VerticalLayout name='root'/></Window>") {}
    // Records the lParam of every WM_FONT_COLOR_SELECTED as the colour that reached the owner. It
    // then passes each message on to the test window's usual handling.
    ui::LRESULT HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) override {
        if (uMsg == CDialogWnd::WM_FONT_COLOR_SELECTED) colours.push_back(static_cast<uint32_t>(lParam));
        return TestWindow::HandleMessage(uMsg, wParam, lParam);
    }
    std::vector<uint32_t> colours;
};

class PopupChatInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        // The folder is named after the process id and the test name, so concurrent runs and
        // separate tests never share saved fonts.
        scratch = std::filesystem::temp_directory_path() /
                  ("popupchat_" + std::to_string(::getpid()) + "_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears anything left from an earlier run with the same process id and test name.
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch / "config");
        // Only Font.xml is copied, so the font saves made by the tests land in the scratch folder.
        std::filesystem::copy_file(kittest::InstalledRoot() / "config" / "Font.xml", scratch / "config" / "Font.xml");
        context.init(scratch.wstring() + L"/");
        ASSERT_TRUE(owner.Create({}, L"owner"));
        owner.ShowWindow();
        // Lets the owner finish showing before popups are made over it.
        uitest::Pump();
    }
    void TearDown() override {
        // Both hooks are global. Clearing them keeps one test's answers from reaching the next
        // test's dialogs.
        ui::SetColorDialogHook({});
        ui::SetFontDialogHook({});
        owner.Close();
        uitest::Pump();
        std::filesystem::remove_all(scratch);
    }

    std::filesystem::path scratch;
    CAppContext context;
    // Declared after context, so the manager is built after the context and destroyed before it.
    // It is given no skin broadcaster.
    CAppPopupMgr popups{nullptr, &context};
    ColourOwner owner;
};

TEST_F(PopupChatInput, ChosenColourReachesTheOwnerAndIsWhereTheNextDialogStarts) {
    std::vector<uint32_t> starts;
    bool confirm = true;
    ui::SetColorDialogHook([&](uint32_t& colour, ui::CustomColors&) {
        starts.push_back(colour);
        colour = 0x00332211;  // blue 0x33, green 0x22, red 0x11
        return confirm;
    });
    // chooseColor takes the colour from the dialog hook and posts it to the owner as
    // WM_FONT_COLOR_SELECTED.
    popups.chooseColor(owner.GetHWND(), {});
    uitest::Pump();
    // The dialog's value 0x00332211 arrives as 0x112233, with red in the high byte and blue in the
    // low byte. The byte order is therefore swapped before posting.
    EXPECT_EQ(owner.colours, std::vector<uint32_t>{0x112233});
    confirm = false;
    popups.chooseColor(owner.GetHWND(), {});
    uitest::Pump();
    EXPECT_EQ(owner.colours.size(), 1u) << "a cancelled dialog posts nothing";
    ASSERT_EQ(starts.size(), 2u);
    // The second dialog must start from the colour the first one returned.
    EXPECT_EQ(starts[1], 0x00332211u);
    // After the dialogs the colour window is still kept, with its native window made but not
    // visible.
    CWndFontColor* window = popups.findKept<CWndFontColor>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->hasWindow());
    EXPECT_FALSE(window->IsWindowVisible());
}

TEST_F(PopupChatInput, ColourCellsPostTheirColourWithoutTheOpacity) {
    CWndFontColor window(context);
    ASSERT_TRUE(window.createPicker(owner.GetHWND()));
    ui::CControlUI* cell = window.GetPaintManager().FindControl(L"label_color_5");
    ASSERT_NE(cell, nullptr);
    const uint32_t colour = cell->GetBkColor();
    // Skin cells carry full opacity in the top byte. The colour that is posted keeps only the low
    // 24 bits.
    ASSERT_EQ(colour >> 24, 0xFFu);
    window.GetPaintManager().SendNotify(cell, L"click");
    uitest::Pump();
    EXPECT_EQ(owner.colours, std::vector<uint32_t>{colour & 0xFFFFFF});
    // A click on a cell also destroys the picker's window.
    EXPECT_FALSE(window.hasWindow());

    // Losing the activation closes it without a colour.
    ASSERT_TRUE(window.createPicker(owner.GetHWND()));
    // Deactivation tears the picker down without posting anything, so the count stays at the one
    // colour from the click.
    window.SendMessage(ui::WM_ACTIVATE, ui::WA_INACTIVE);
    uitest::Pump();
    EXPECT_FALSE(window.hasWindow());
    EXPECT_EQ(owner.colours.size(), 1u);
}

TEST_F(PopupChatInput, FontSizesComeBackAsChosenAndAreSavedWithTheEffects) {
    ui::CRichEditUI input;
    // Each size is saved first. The dialog must then be offered that same size, and confirming
    // must save it back unchanged, for every listed value.
    for (int size : {10, 11, 14, 16, 20}) {
        CHARFORMATW font = context.m_pConfig->loadFont(1);
        font.cbSize = static_cast<uint32_t>(size);
        context.m_pConfig->saveFont(1, font);
        ui::FontChoice seen;
        ui::SetFontDialogHook([&](ui::FontChoice& choice, const std::vector<std::wstring>&) {
            seen = choice;
            return true;
        });
        popups.chooseFont(owner.GetHWND(), &input);
        EXPECT_EQ(seen.size, size);
        EXPECT_EQ(context.m_pConfig->loadFont(1).cbSize, static_cast<uint32_t>(size)) << size;
    }
    ui::SetFontDialogHook([](ui::FontChoice& choice, const std::vector<std::wstring>&) {
        choice.face = L"文泉驿微米黑";
        choice.size = 18;
        choice.bold = true;
        choice.strikeOut = true;
        // Only the low 24 bits are kept, so 0xFF0000FF is saved as 0x0000FF.
        choice.colour = 0xFF0000FF;
        return true;
    });
    popups.chooseFont(owner.GetHWND(), &input);
    const CHARFORMATW saved = context.m_pConfig->loadFont(1);
    EXPECT_EQ(std::wstring(saved.szFaceName), L"文泉驿微米黑");
    EXPECT_EQ(saved.cbSize, 18u);
    // Bold and strike-out become effect bits 1 and 8.
    EXPECT_EQ(saved.dwEffects, 1u | 8u);
    EXPECT_EQ(saved.crTextColor, 0x0000FFu);
    // The input passed to chooseFont takes the saved format as its default format.
    EXPECT_EQ(input.GetDefaultCharFormat(), saved);
}

TEST_F(PopupChatInput, FacesThatCouldBreakTheMarkupAreRefusedAndCancelChangesNothing) {
    CHARFORMATW font = context.m_pConfig->loadFont(1);
    const std::wstring face = font.szFaceName;
    // Each face is refused and the saved face stays as it was. The faces are quotes, a semicolon,
    // angle brackets, an empty name and a 33-character name.
    for (const wchar_t* bad : {L"A\";color:red", L"B'x", L"C;D", L"<E>", L"", L"012345678901234567890123456789012"}) {
        ui::SetFontDialogHook([&](ui::FontChoice& choice, const std::vector<std::wstring>&) {
            choice.face = bad;
            return true;
        });
        // A null input is accepted. Only the saved font is checked.
        popups.chooseFont(owner.GetHWND(), nullptr);
        EXPECT_EQ(std::wstring(context.m_pConfig->loadFont(1).szFaceName), face) << bad;
    }
    const CHARFORMATW before = context.m_pConfig->loadFont(1);
    // The hook changes the size but cancels. Nothing may be saved.
    ui::SetFontDialogHook([](ui::FontChoice& choice, const std::vector<std::wstring>&) {
        choice.size = 40;
        return false;
    });
    popups.chooseFont(owner.GetHWND(), nullptr);
    EXPECT_EQ(context.m_pConfig->loadFont(1), before);
}

TEST_F(PopupChatInput, QuickSendOpensAboveAndLeftOfTheAnchorAndIsKept) {
    owner.MoveWindow({300, 500, 700, 800});
    // The anchor rectangle is in the owner's client coordinates and is turned into screen
    // coordinates when the window is placed.
    popups.showShortcut(owner.GetHWND(), {120, 450, 150, 470});
    CWndShortcut* window = popups.findKept<CWndShortcut>();
    ASSERT_NE(window, nullptr);
    const ui::Point corner = owner.ClientToScreen({120, 450});
    const ui::Rect placed = window->GetWindowRect();
    // The 200 by 400 window ends at the anchor's top edge and starts 100 left of the anchor's left
    // edge. For example, a corner at screen x 420 and y 900 gives a window from 320 to 520 across
    // and from 500 to 900 down.
    EXPECT_EQ(placed.left, corner.x - 100);
    EXPECT_EQ(placed.top, corner.y - 400);
    EXPECT_EQ(placed.right - placed.left, 200);
    EXPECT_EQ(placed.bottom - placed.top, 400);
    EXPECT_TRUE(window->IsWindowVisible());
    window->ShowWindow(false, false);
    // A second call with another anchor reuses the hidden window and shows it again.
    popups.showShortcut(owner.GetHWND(), {0, 0, 10, 10});
    EXPECT_EQ(popups.findKept<CWndShortcut>(), window);
    EXPECT_TRUE(window->IsWindowVisible());
}

}  // namespace
