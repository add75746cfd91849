// What a laid-out window cuts: texts wider or taller than their label, and
// controls past the window's edge or the side of a list scrolling up and
// down.
#include "platform/uikit/TextFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

// The labels and buttons are set up so that some fit and some are cut. Each case below names one
// of them.
constexpr const wchar_t* kWindow =
    LR"(<Window size="300,200">
  <Font id="0" name="WenQuanYi Micro Hei" size="12" default="true"/>
  <Font id="1" name="WenQuanYi Micro Hei" size="24"/>
  <VerticalLayout>
    <HorizontalLayout height="24">
      <Label name="fits" width="120" text="2026-12-14"/>
      <Label name="narrow" width="60" text="2026-12-14 19:12:30"/>
      <Label name="ellipsis" width="60" text="2026-12-14 19:12:30" endellipsis="true"/>
      <Label name="empty" width="10"/>
      <Label name="shrunk" width="40" text="9,223,372,036,854,775,807" shrinktofit="true"/>
    </HorizontalLayout>
    <Label name="low" height="16" font="1" text="大字"/>
    <Label name="wrapped" height="40" width="80" multiline="true" text="一行放不下的很长很长很长的一段文字"/>
    <Label name="float" float="true" pos="280,190,400,260" text="浮动"/>
    <VerticalLayout height="40" vscrollbar="true">
      <HorizontalLayout height="20" width="400"><Button name="btn_far" width="40" padding="340,0,0,0" text="详情"/></HorizontalLayout>
    </VerticalLayout>
    <Button name="btn_past" height="20" width="40" padding="280,0,0,0" text="好"/>
  </VerticalLayout>
</Window>)";

TEST(TextFit, FindsTextsAndControlsTheWindowCuts) {
    CWindowWnd::SetHostKind(HostKind::Offscreen);
    uitest::TestWindow window{kWindow};
    ASSERT_TRUE(window.Create({}, L"fit"));
    window.GetPaintManager().UpdateLayout();
    std::string all;
    // Both kinds of report are joined one per line, so each case only has to look for a substring.
    for (const std::string& cut : CutTexts(*window.GetPaintManager().GetRoot())) all += cut + "\n";
    for (const std::string& cut : CutControls(*window.GetPaintManager().GetRoot())) all += cut + "\n";
    // Each case is the start of a report line and whether it must appear. A false case ending in
    // the name and an opening quote rules out any text report for that label. btn_far's 340
    // padding plus 40 width reaches 380, which lies inside its 400-wide row but past the list's
    // side. btn_past's 280 plus 40 reaches 320, past the 300-wide window.
    const struct {
        const char* line;
        bool cut;
    } cases[] = {
        {"fits \"", false},
        {"narrow \"2026-12-14 19:12:30\" needs ", true},
        {"ellipsis \"", false},
        {"shrunk \"", false},
        {"low \"大字\" needs ", true},
        {"wrapped \"", true},
        {"float ", false},
        {"btn_far \"详情\"", false},
        {"btn_far reaches 380, past the side of ", true},
        {"btn_past reaches 320,", true},
    };
    // On failure, the case and the whole report are printed.
    for (const auto& c : cases) EXPECT_EQ(all.find(c.line) != std::string::npos, c.cut) << c.line << " in\n" << all;
    window.Close();
    // Close finishes only when the loop runs, so the loop is pumped before the window goes out of
    // scope.
    uitest::Pump();
}

// The inked box of the picture inside `rc`: left, top, right, bottom.
Rect Ink(cairo_surface_t* image, const Rect& rc) {
    // The box starts inverted, with left at the right edge and top at the bottom. Any inked pixel
    // then pulls it into place, and a rectangle with no ink comes back inverted.
    Rect ink{rc.right, rc.bottom, rc.left, rc.top};
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            // The low byte of a premultiplied ARGB pixel is blue. Above 0xE0 counts as the white
            // background, and anything darker counts as ink.
            if ((uitest::PixelAt(image, x, y) & 0xFF) > 0xE0) continue;
            // Right and bottom are one past the last inked pixel, so a single inked pixel at (5,7)
            // gives {5, 7, 6, 8}.
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
        }
    }
    return ink;
}

// A line too wide for its label is drawn whole, smaller: it spans the label
// from side to side, centred up and down, with glyphs lower than the same
// line's where it fits.
TEST(TextFit, AShrinkingLabelDrawsAWideLineWholeAndSmaller) {
    CWindowWnd::SetHostKind(HostKind::Offscreen);
    uitest::TestWindow window{
        LR"(<Window size="300,80">
  <Font id="0" name="WenQuanYi Micro Hei" size="16" default="true"/>
  <VerticalLayout bkcolor="#FFFFFFFF">
    <Label name="wide" height="40" width="300" textcolor="#FF000000" text="9,223,372,036,854,775,807"/>
    <Label name="shrunk" height="40" width="60" align="center" textcolor="#FF000000" shrinktofit="true" text="9,223,372,036,854,775,807"/>
  </VerticalLayout>
</Window>)"};
    ASSERT_TRUE(window.Create({}, L"shrink"));
    window.GetPaintManager().UpdateLayout();
    auto* surface = dynamic_cast<OffscreenSurface*>(window.GetSurface());
    ASSERT_NE(surface, nullptr);
    cairo_surface_t* image = surface->Render();
    const Rect full = Ink(image, window.Find(L"wide")->GetPos());
    const Rect& box = window.Find(L"shrunk")->GetPos();
    const Rect shrunk = Ink(image, box);
    // This guards the premise: the line at full size is inked over more than twice the 60-pixel
    // label, so it cannot fit without shrinking.
    ASSERT_GT(full.GetWidth(), 2 * box.GetWidth());
    // The shrunk line must reach within 2 pixels of each side of the label, so it is neither cut
    // nor left narrow.
    EXPECT_LE(shrunk.left - box.left, 2);
    EXPECT_LE(box.right - shrunk.right, 2);
    // The shrunk glyphs must be less than two thirds as tall as the same line drawn at full size.
    EXPECT_LT(shrunk.GetHeight(), full.GetHeight() * 2 / 3);
    // The space above and below the ink may differ by at most 3 pixels, which means the line is
    // centred up and down.
    EXPECT_LE(std::abs((shrunk.top - box.top) - (box.bottom - shrunk.bottom)), 3);
    window.Close();
    uitest::Pump();
}

}  // namespace
}  // namespace ui
