/*
 * Turns mouse drags on one page into moves of the whole strip. attach binds the handler once the
 * page has a window and, for a SlidePageItem page, listens to its events. A press starts a drag.
 * Each move shifts every page of the parent slide page by the allowed part of the pointer's step.
 * A release, a right press, lost focus or leaving the parent ends the drag and asks the parent to
 * compute its target. The parent counts as a slide page only when its class is HorSlidePage or
 * VerSlidePage.
 */
#include "client/pc_client/controls/SlidePageItem.h"

#include "client/pc_client/controls/SlidePageItemUI.h"

namespace ui {

CSlidePageItem::~CSlidePageItem() {
    // The listener id stays 0 unless attach registered one, so the handler of a page that was
    // never listened to removes nothing.
    if (m_listener) m_page->OnEvent.Remove(m_listener);
}

bool CSlidePageItem::isItemPage() const { return m_page->GetClass() == L"SlidePageItem"; }

ISlidePage* CSlidePageItem::slidePage() const {
    CControlUI* parent = m_page->GetParent();
    if (!parent) return nullptr;
    const std::wstring cls = parent->GetClass();
    // The class is checked before the cast, so a parent of any other class is not treated as a
    // slide page even if it would cast.
    if (cls != L"HorSlidePage" && cls != L"VerSlidePage") return nullptr;
    return dynamic_cast<ISlidePage*>(parent);
}

void CSlidePageItem::attach() {
    if (m_bound) return;
    // m_bound is set before the class check, so a page that is not a SlidePageItem is bound too
    // and later calls return at once. While the page has no manager it stays null, and a later
    // call tries again.
    m_bound = m_page->GetManager();
    if (!m_bound || !isItemPage()) return;
    m_listener = m_page->OnEvent.Add([this](TEventUI& event) { return onEvent(event); });
    auto* item = static_cast<CSlidePageItemUI*>(m_page);
    // The move flags are read only here; changing them on the page afterwards does not reach this
    // handler.
    m_leftMove = item->isLeftMove();
    m_rightMove = item->isRightMove();
    m_topMove = item->isTopMove();
    m_bottomMove = item->isBottomMove();
}

bool CSlidePageItem::onEvent(TEventUI& event) {
    switch (event.Type) {
        case UIEVENT_MOUSEMOVE:
            dragTo(event.ptMouse);
            break;
        case UIEVENT_BUTTONDOWN:
            beginDrag(event.ptMouse);
            break;
        case UIEVENT_BUTTONUP:
        case UIEVENT_RBUTTONDOWN:
        case UIEVENT_KILLFOCUS:
            endDrag();
            break;
        default:
            break;
    }
    return true;
}

void CSlidePageItem::moveBy(int dx, int dy) {
    // A SlidePageItem page adds the move to its offset, so later layouts repeat it; any other page
    // is only placed at the moved rectangle.
    if (isItemPage())
        static_cast<CSlidePageItemUI*>(m_page)->offsetBy(dx, dy);
    else
        m_page->SetPos(m_page->GetPos().Offset(dx, dy));
}

void CSlidePageItem::resetOffset() {
    // Only a SlidePageItem page has an offset to clear; other pages are left as they are.
    if (isItemPage()) static_cast<CSlidePageItemUI*>(m_page)->setOffset(0, 0);
}

void CSlidePageItem::beginDrag(Point point) {
    m_dragging = true;
    m_lastPoint = point;
}

void CSlidePageItem::endDrag() {
    // Ending when no drag is under way does nothing, so the several ending events and hitTest ask
    // for a target at most once per drag.
    if (!m_dragging) return;
    m_dragging = false;
    if (ISlidePage* parent = slidePage()) parent->computeTarget();
}

void CSlidePageItem::dragTo(Point point) {
    if (m_dragging) {
        int dx = point.x - m_lastPoint.x;
        // Each axis step is dropped when the page forbids that direction. E.g. a pointer moving
        // from x=100 to x=90 gives dx=-10, which is kept only if left moves are allowed.
        if ((dx < 0 && !m_leftMove) || (dx > 0 && !m_rightMove)) dx = 0;
        int dy = point.y - m_lastPoint.y;
        if ((dy < 0 && !m_topMove) || (dy > 0 && !m_bottomMove)) dy = 0;
        if (ISlidePage* parent = slidePage()) {
            // A horizontal strip moves only along x and a vertical one only along y, whatever the
            // other axis did.
            if (m_page->GetParent()->GetClass() == L"HorSlidePage")
                parent->forEachPage(dx, 0);
            else
                parent->forEachPage(0, dy);
        }
    }
    // Kept up to date outside drags too, so each step is measured from the previous event's point.
    m_lastPoint = point;
    hitTest(point);
}

void CSlidePageItem::hitTest(Point point) {
    CControlUI* parent = m_page->GetParent();
    // A point inside the parent keeps the drag going; outside it, the drag ends unless the slide
    // page allows dragging over its edge.
    if (parent && parent->GetPos().Contains(point)) return;
    ISlidePage* slide = slidePage();
    if (slide && slide->isEnableOver()) return;
    endDrag();
}

}  // namespace ui
