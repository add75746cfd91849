// A page of a slide page that keeps the offset by which the strip has moved
// it across every new layout, and whose move flags say in which directions
// the user may drag it.
#pragma once

#include "platform/uikit/ContainerUI.h"

namespace ui {

class CSlidePageItemUI : public CContainerUI {
public:
    ~CSlidePageItemUI() override;
    std::wstring GetClass() const override { return L"SlidePageItem"; }
    // Places the page at the rectangle moved by its offset.
    void SetPos(Rect rc, bool needInvalidate = true) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;

    // Adds to the offset and moves the page at once.
    virtual void offsetBy(int dx, int dy);
    // Takes effect at the next layout.
    virtual void setOffset(int x, int y);
    virtual bool isLeftMove() const { return m_leftMove; }
    virtual bool isRightMove() const { return m_rightMove; }
    virtual bool isTopMove() const { return m_topMove; }
    virtual bool isBottomMove() const { return m_bottomMove; }
    virtual void setLeftMove(bool move) { m_leftMove = move; }
    virtual void setRightMove(bool move) { m_rightMove = move; }
    virtual void setTopMove(bool move) { m_topMove = move; }
    virtual void setBottomMove(bool move) { m_bottomMove = move; }

    Point getOffset() const { return {m_offsetX, m_offsetY}; }

private:
    bool m_leftMove = true;
    bool m_rightMove = true;
    bool m_topMove = true;
    bool m_bottomMove = true;
    int m_offsetX = 0;
    int m_offsetY = 0;
};

}  // namespace ui
