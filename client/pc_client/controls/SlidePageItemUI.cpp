/*
 * Keeps a page's drag offset. offsetBy adds to the offset and moves the page at once, and every
 * layout position given to SetPos is shifted by it, so a dragged page stays where the strip put
 * it. SetAttribute reads the move flags.
 */
#include "client/pc_client/controls/SlidePageItemUI.h"

namespace ui {

CSlidePageItemUI::~CSlidePageItemUI() = default;

void CSlidePageItemUI::SetPos(Rect rc, bool needInvalidate) {
    // E.g. an offset of (-30, 0) turns a layout position at x=200 into x=170.
    CContainerUI::SetPos(rc.Offset(m_offsetX, m_offsetY), needInvalidate);
}

void CSlidePageItemUI::offsetBy(int dx, int dy) {
    m_offsetX += dx;
    m_offsetY += dy;
    // The move starts from the current rectangle, which already holds the old offset, so only dx
    // and dy are added.
    CContainerUI::SetPos(m_rcItem.Offset(dx, dy));
}

void CSlidePageItemUI::setOffset(int x, int y) {
    m_offsetX = x;
    m_offsetY = y;
}

void CSlidePageItemUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    // Any value other than exactly "true" clears the flag.
    const bool on = value == L"true";
    if (name == L"leftmove")
        setLeftMove(on);
    else if (name == L"rightmove")
        setRightMove(on);
    else if (name == L"topmove")
        setTopMove(on);
    else if (name == L"bottommove")
        setBottomMove(on);
    else if (name == L"move") {
        // "move" sets all four directions at once.
        setLeftMove(on);
        setRightMove(on);
        setTopMove(on);
        setBottomMove(on);
    } else {
        CContainerUI::SetAttribute(name, value);
    }
}

}  // namespace ui
