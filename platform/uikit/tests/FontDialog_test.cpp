// The kit's font and colour dialogs: the font window shows and returns a
// choice by control name, and both dialogs are answered through their hooks.
#include "platform/uikit/FontDialog.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

// The offscreen host lets Create and the dialogs run without a display. TearDown clears both hooks
// so a hook set by one test cannot answer dialogs in the next.
class FontDialogTest : public ::testing::Test {
protected:
    void SetUp() override { CWindowWnd::SetHostKind(HostKind::Offscreen); }
    void TearDown() override {
        SetFontDialogHook({});
        SetColorDialogHook({});
    }
};

// Gives the text of the named combo's current item. The result is empty when the control is not a
// combo or no item sits at the current selection.
std::wstring Selected(CFontDialogWnd& window, const wchar_t* combo) {
    auto* box = dynamic_cast<CComboUI*>(window.GetPaintManager().FindControl(combo));
    CControlUI* item = box ? box->GetItemAt(box->GetCurSel()) : nullptr;
    return item ? item->GetText() : L"";
}

TEST_F(FontDialogTest, ShowsTheStartingFontAndReturnsWhatTheControlsShow) {
    // 宋体 and 13 are in neither given list, yet the checks below find them selected, so the window
    // adds them.
    FontChoice start{L"宋体", 13, true, false, true, false, 0x0000FF};
    CFontDialogWnd window(start, {L"楷体", L"黑体"});
    ASSERT_TRUE(window.Create({}, L"", WS_POPUP));
    // A face or size the lists lack is offered all the same.
    EXPECT_EQ(Selected(window, L"combo_font_face"), L"宋体");
    EXPECT_EQ(Selected(window, L"combo_font_size"), L"13");
    EXPECT_EQ(window.choice(), start);

    auto* faces = dynamic_cast<CComboUI*>(window.GetPaintManager().FindControl(L"combo_font_face"));
    faces->SelectItem(2);
    auto* sizes = dynamic_cast<CComboUI*>(window.GetPaintManager().FindControl(L"combo_font_size"));
    // Finds the size 10 by its text rather than by a fixed index. If no item matches, the size
    // stays 13 and the later comparison fails.
    for (int i = 0; i < sizes->GetCount(); ++i) {
        if (sizes->GetItemAt(i)->GetText() == L"10") sizes->SelectItem(i);
    }
    dynamic_cast<COptionUI*>(window.GetPaintManager().FindControl(L"opt_font_strikeout"))->Selected(true);
    dynamic_cast<COptionUI*>(window.GetPaintManager().FindControl(L"opt_font_bold"))->Selected(false);
    // Answers the colour button in place of a system dialog. Returning true makes the window take
    // 0x00FF00.
    SetColorDialogHook([](uint32_t& colour, CustomColors&) {
        colour = 0x00FF00;
        return true;
    });
    window.GetPaintManager().SendNotify(window.GetPaintManager().FindControl(L"btn_font_colour"), L"click");
    // Compared with start, only the face, the size, the third flag (cleared with opt_font_bold),
    // the sixth flag (set with opt_font_strikeout) and the colour from the hook differ.
    const FontChoice expected{L"黑体", 10, false, false, true, true, 0x00FF00};
    EXPECT_EQ(window.choice(), expected);
    window.GetPaintManager().SendNotify(window.GetPaintManager().FindControl(L"btn_confirm"), L"click");
    // Runs the queued work after the confirm click so that chosen() holds the confirmed choice.
    uitest::Pump();
    EXPECT_EQ(window.chosen(), expected);
}

TEST_F(FontDialogTest, HooksAnswerInPlaceOfTheDialogs) {
    FontChoice font{L"黑体", 12};
    // Offscreen with no hook set, ChooseFontDialog reports no choice.
    EXPECT_FALSE(ChooseFontDialog({}, font, {})) << "no dialog offscreen without a hook";
    SetFontDialogHook([](FontChoice& choice, const std::vector<std::wstring>& faces) {
        choice.size = static_cast<int>(faces.size());
        return true;
    });
    // The hook edits the choice in place: three faces give size 3, and returning true makes
    // ChooseFontDialog true.
    EXPECT_TRUE(ChooseFontDialog({}, font, {L"a", L"b", L"c"}));
    EXPECT_EQ(font.size, 3);

    uint32_t colour = 5;
    CustomColors custom{};
    SetColorDialogHook([](uint32_t& chosen, CustomColors& colours) {
        colours[0] = chosen;
        // Returning false makes ChooseColorDialog fail, yet what the hook wrote into the custom
        // colours stays: custom[0] holds the starting colour 5.
        return false;
    });
    EXPECT_FALSE(ChooseColorDialog({}, colour, custom));
    EXPECT_EQ(custom[0], 5u);
}

}  // namespace
}  // namespace ui
