/*
 * Two checks on a laid-out window, each walking the visible tree with a visitor that only records
 * and returns nullptr for every control. CheckText measures a label's text with TextLayout at the
 * label's own font and style, and compares the result with the label's padded area. CheckPlace
 * climbs a control's ancestors to the first container with a scroll bar; if none is found it
 * compares the control with the root's rectangle. Each cut becomes one readable line.
 */
#include "platform/uikit/TextFit.h"

#include "platform/uikit/ContainerUI.h"
#include "platform/uikit/LabelUI.h"
#include "platform/uikit/ScrollBarUI.h"
#include "platform/uikit/TextLayout.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

std::string Named(CControlUI& control) {
    // Unnamed controls are shown by class, such as "(LabelUI)".
    const std::wstring name = control.GetName().empty() ? L"(" + control.GetClass() + L")" : control.GetName();
    return win::WideToUtf8(name);
}

std::string Box(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

void CheckText(CLabelUI& label, std::vector<std::string>& cuts) {
    const std::wstring text = label.GetText();
    const Rect area = label.GetPos().Deflate(label.GetTextPadding());
    // Measuring needs the manager's fonts, so a label without a manager is skipped, as is empty
    // text or an empty area.
    if (text.empty() || area.IsEmpty() || !label.GetManager()) return;
    const unsigned style = label.GetTextStyle();
    const bool wraps = (style & DT_WORDBREAK) && !(style & DT_SINGLELINE);
    TextLayout layout;
    // The ellipsis is taken off so the full text is measured; width 0 means no limit, so only a
    // wrapping label is measured against its own width.
    const Size size = layout.Measure(label.GetManager(), text, label.GetFont(), style & ~DT_END_ELLIPSIS,
                                     label.IsShowHtml(), wraps ? area.GetWidth() : 0);
    // Extra width counts only when the label neither wraps, ellipsizes nor shrinks to fit, while
    // extra height always counts; for example "needs 120x16, has 80x16".
    const bool narrow = size.cx > area.GetWidth() && !wraps && !(style & (DT_END_ELLIPSIS | DT_SHRINKTOFIT));
    if (narrow || size.cy > area.GetHeight())
        cuts.push_back(Named(label) + " \"" + win::WideToUtf8(text) + "\" needs " + Box(size.cx, size.cy) + ", has " +
                       Box(area.GetWidth(), area.GetHeight()));
}

// The side of an ancestor that cuts `rc`: the window's right and bottom
// edges, and the right side of a list that scrolls only up and down.
void CheckPlace(CControlUI& control, const Rect& window, std::vector<std::string>& cuts) {
    const Rect& rc = control.GetPos();
    // Floating controls and empty rectangles are not checked.
    if (control.IsFloat() || rc.IsEmpty()) return;
    for (CControlUI* parent = control.GetParent(); parent; parent = parent->GetParent()) {
        // Anything under a floating ancestor is not checked either.
        if (parent->IsFloat()) return;
        auto* container = static_cast<CContainerUI*>(parent->GetInterface(L"IContainer"));
        if (!container) continue;
        // A container that scrolls sideways can hold anything of any width, so the check ends
        // there.
        if (container->GetHorizontalScrollBar()) return;
        if (container->GetVerticalScrollBar()) {
            // The usable right edge: parent right 300, inset 5 and a visible bar of fixed width 8
            // give 287.
            int right = parent->GetPos().right - container->GetInset().right;
            if (container->GetVerticalScrollBar()->IsVisible())
                right -= container->GetVerticalScrollBar()->GetFixedWidth();
            if (rc.right > right)
                cuts.push_back(Named(control) + " reaches " + std::to_string(rc.right) + ", past the side of " +
                               Named(*parent) + " at " + std::to_string(right));
            // The first scrolling container decides; ancestors above it and the window are not
            // checked.
            return;
        }
    }
    // Only the window's right and bottom edges are compared.
    if (rc.right > window.right || rc.bottom > window.bottom)
        cuts.push_back(Named(control) + " reaches " + std::to_string(rc.right) + "," + std::to_string(rc.bottom) +
                       ", past the window's edge at " + std::to_string(window.right) + "," +
                       std::to_string(window.bottom));
}

}  // namespace

std::vector<std::string> CutTexts(CControlUI& root) {
    std::vector<std::string> cuts;
    root.FindControl(
        [&](CControlUI* control) -> CControlUI* {
            // Controls that do not offer the "Label" interface are skipped.
            if (auto* label = static_cast<CLabelUI*>(control->GetInterface(L"Label"))) CheckText(*label, cuts);
            return nullptr;
        },
        UIFIND_VISIBLE);
    return cuts;
}

std::vector<std::string> CutControls(CControlUI& root) {
    std::vector<std::string> cuts;
    const Rect window = root.GetPos();
    root.FindControl(
        [&](CControlUI* control) -> CControlUI* {
            CheckPlace(*control, window, cuts);
            return nullptr;
        },
        UIFIND_VISIBLE);
    return cuts;
}

}  // namespace ui
