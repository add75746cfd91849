// The drag handler of one page of a slide page: it listens to the events of
// a SlidePageItem page, turns mouse drags into moves of the whole strip and
// asks the slide page to choose a target page when the drag ends.
#pragma once

#include "platform/uikit/ControlUI.h"

namespace ui {

class CPaintManagerUI;

// What a drag handler needs of its slide page.
class ISlidePage {
public:
    virtual ~ISlidePage() = default;
    virtual void forEachPage(int dx, int dy) = 0;
    virtual void computeTarget() = 0;
    virtual bool isEnableOver() const = 0;
};

class CSlidePageItem {
public:
    explicit CSlidePageItem(CControlUI* page) : m_page(page) {}
    // Leaves the page's event listeners: the page may live on.
    virtual ~CSlidePageItem();
    CSlidePageItem(const CSlidePageItem&) = delete;
    CSlidePageItem& operator=(const CSlidePageItem&) = delete;

    // Binds to the page's window once it has one; a SlidePageItem page is
    // then listened to and its move flags are copied.
    virtual void attach();
    // Always true: the page handles the event as usual.
    virtual bool onEvent(TEventUI& event);
    virtual void moveBy(int dx, int dy);
    virtual void resetOffset();
    virtual void beginDrag(Point point);
    virtual void endDrag();
    virtual void dragTo(Point point);
    virtual void hitTest(Point point);

    CControlUI* page() const { return m_page; }
    bool isAttached() const { return m_bound != nullptr; }
    bool isDragging() const { return m_dragging; }

private:
    bool isItemPage() const;
    // The page's parent when it is a slide page.
    ISlidePage* slidePage() const;

    CControlUI* m_page;
    CPaintManagerUI* m_bound = nullptr;
    int m_listener = 0;
    bool m_dragging = false;
    bool m_leftMove = true;
    bool m_rightMove = true;
    bool m_topMove = true;
    bool m_bottomMove = true;
    Point m_lastPoint;
};

}  // namespace ui
