/*
 * Handles the events of a virtual list row. Events the row does not take go to the owning
 * CVListUI, or to the base layout when the owner is not one: mouse events while the mouse is
 * disabled, every event while the row is disabled, keys other than Return, and any unhandled type.
 * Presses and releases change the data source's selection through the list body, which maps the
 * row control to its item index, and then ask the body to refresh the shown selection. A double
 * click and the context menu send notifies.
 */
#include "controls/VListContainerElementUI.h"

#include "controls/VListUI.h"
#include "controls/VListViewUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/WindowMessages.h"

#include <algorithm>
#include <vector>

namespace {

// The mouse events that a row with mouse input disabled passes to its owner instead of handling.
bool isMouseEvent(ui::EventType type) {
    switch (type) {
        case ui::UIEVENT_MOUSEMOVE:
        case ui::UIEVENT_MOUSELEAVE:
        case ui::UIEVENT_MOUSEENTER:
        case ui::UIEVENT_MOUSEHOVER:
        case ui::UIEVENT_BUTTONDOWN:
        case ui::UIEVENT_BUTTONUP:
        case ui::UIEVENT_RBUTTONDOWN:
        case ui::UIEVENT_DBLCLICK:
        case ui::UIEVENT_CONTEXTMENU:
        case ui::UIEVENT_SCROLLWHEEL:
            return true;
        default:
            return false;
    }
}

}  // namespace

CVListUI* CVListContainerElementUI::list() const { return dynamic_cast<CVListUI*>(m_owner); }

void CVListContainerElementUI::clearHot() { m_hot = false; }

void CVListContainerElementUI::toOwner(ui::TEventUI& event) {
    // Falls back to the base handling when the owner is not a CVListUI.
    if (CVListUI* owner = list())
        owner->DoEvent(event);
    else
        CHorizontalLayoutUI::DoEvent(event);
}

void CVListContainerElementUI::DoEvent(ui::TEventUI& event) {
    if (!IsMouseEnabled() && isMouseEvent(event.Type)) {
        toOwner(event);
        return;
    }
    if (!IsEnabled()) {
        toOwner(event);
        return;
    }
    switch (event.Type) {
        case ui::UIEVENT_BUTTONDOWN:
        case ui::UIEVENT_RBUTTONDOWN:
            onButtonDown(event);
            return;
        case ui::UIEVENT_BUTTONUP:
            onButtonUp(event);
            return;
        case ui::UIEVENT_DBLCLICK:
            // itemactivate is sent only when Activate succeeds.
            if (Activate() && m_manager) m_manager->SendNotify(this, L"itemactivate");
            return;
        case ui::UIEVENT_CONTEXTMENU:
            if (IsContextMenuUsed() && m_manager) m_manager->SendNotify(this, L"menu", event.wParam, event.lParam);
            return;
        case ui::UIEVENT_MOUSEENTER:
        case ui::UIEVENT_MOUSELEAVE:
            // Entering and leaving only set the hover flag and repaint; moves are swallowed so the
            // owner never sees them.
            m_hot = event.Type == ui::UIEVENT_MOUSEENTER;
            Invalidate();
            return;
        case ui::UIEVENT_MOUSEMOVE:
            return;
        case ui::UIEVENT_KEYDOWN:
            // Return is swallowed here; other keys go to the owner.
            if (event.chKey == ui::VK_RETURN) return;
            toOwner(event);
            return;
        default:
            toOwner(event);
    }
}

void CVListContainerElementUI::onButtonDown(ui::TEventUI& event) {
    CVListUI* owner = list();
    if (!owner) return;
    CVListViewUI& body = *owner->getBody();
    IVListDataSource* source = body.getDataSource();
    // The body maps this row to its current item index. A negative index changes no selection, but
    // the row still repaints and sends itemclick.
    const int index = body.indexOfRow(this);
    if (source && index >= 0) {
        if (event.wKeyState & ui::UIKEY_CONTROL) {
            body.setAnchor(index);
            // A Ctrl press on a selected row puts its removal off until the release; an unselected
            // row is added at once.
            if (source->isSelected(index))
                m_deselectOnRelease = true;
            else
                source->addToSelection({index});
        } else if (event.wKeyState & ui::UIKEY_SHIFT) {
            // Without an anchor the range is the row alone. E.g. anchor 2 and row 5 select 2, 3,
            // 4, 5, and anchor 5 with row 2 gives the same. The anchor is not moved, so a second
            // Shift press extends from the same row.
            const int anchor = body.getAnchor() < 0 ? index : body.getAnchor();
            std::vector<int> range;
            for (int i = std::min(anchor, index); i <= std::max(anchor, index); ++i) range.push_back(i);
            source->setSelection(range);
        } else {
            body.setAnchor(index);
            // A plain press on a selected row keeps the other selected rows until the release,
            // where the row is selected alone.
            if (!source->isSelected(index)) source->setSelection({index});
        }
        body.refreshSelection();
    }
    Invalidate();
    if (m_manager) m_manager->SendNotify(this, L"itemclick");
}

void CVListContainerElementUI::onButtonUp(ui::TEventUI& event) {
    CVListUI* owner = list();
    if (!owner) return;
    CVListViewUI& body = *owner->getBody();
    IVListDataSource* source = body.getDataSource();
    const int index = body.indexOfRow(this);
    if (source && index >= 0) {
        if (event.wKeyState & ui::UIKEY_CONTROL) {
            // Only a row marked at the press is removed, and the mark is cleared as it is used.
            if (m_deselectOnRelease && source->isSelected(index)) {
                m_deselectOnRelease = false;
                source->removeFromSelection({index});
            }
        } else if (!(event.wKeyState & ui::UIKEY_SHIFT)) {
            // A plain release narrows the selection to this row; a Shift release leaves the range
            // set at the press.
            source->setSelection({index});
        }
        body.refreshSelection();
    }
    Invalidate();
}
