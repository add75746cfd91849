/*
 * Holds an ordered list of owned child controls and lays them out, scrolls, hit-tests and paints
 * them inside its rectangle. Layout works on a content rectangle, which is the item less the inset
 * and any visible scroll bar, and places floating children separately at their fixed offset.
 * Scroll bars are optional members made by EnableScrollBar. ProcessScrollBars sets their ranges
 * from the size the children need, and SetScrollPos moves children by the change without a new
 * layout. Most mutators end with NeedUpdate or Invalidate, so a change shows after the manager's
 * next layout or paint.
 */
#include "platform/uikit/ContainerUI.h"

#include <algorithm>

#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/ScrollBarUI.h"
#include "platform/uikit/WheelStep.h"

namespace ui {

CContainerUI::CContainerUI() = default;

CContainerUI::~CContainerUI() {
    // Children are owned and deleted here; the scroll bars go with their unique_ptrs.
    for (CControlUI* child : m_items) delete child;
}

std::wstring CContainerUI::GetClass() const { return L"ContainerUI"; }

void* CContainerUI::GetInterface(std::wstring_view name) {
    // Both names answer with this object, so callers can ask for either to get a container.
    if (name == L"Container" || name == L"IContainer") return this;
    return CControlUI::GetInterface(name);
}

CControlUI* CContainerUI::GetItemAt(int index) const {
    // Out-of-range indexes, including -1 from GetItemIndex, give null rather than touching the
    // vector.
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_items[static_cast<size_t>(index)];
}

int CContainerUI::GetItemIndex(CControlUI* control) const {
    auto it = std::find(m_items.begin(), m_items.end(), control);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

CControlUI* CContainerUI::FindSubControl(const std::wstring& name) {
    for (CControlUI* child : m_items) {
        if (CControlUI* found = child->FindControl(
                [&name](CControlUI* c) -> CControlUI* { return c->GetName() == name ? c : nullptr; }, UIFIND_ALL))
            return found;
    }
    return nullptr;
}

bool CContainerUI::SetItemIndex(CControlUI* control, int index) {
    int from = GetItemIndex(control);
    // The target index is checked against the count before the erase, so it must name an existing
    // slot. With items [a,b,c], SetItemIndex(a, 2) erases a to get [b,c] and then inserts at 2,
    // giving [b,c,a].
    if (from < 0 || index < 0 || index >= GetCount()) return false;
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + index, control);
    NeedUpdate();
    return true;
}

bool CContainerUI::Add(CControlUI* control) { return AddAt(control, GetCount()); }

bool CContainerUI::AddAt(CControlUI* control, int index) {
    // index may equal GetCount(), which appends; Add relies on that.
    if (!control || index < 0 || index > GetCount()) return false;
    m_items.insert(m_items.begin() + index, control);
    // Init only runs when a manager exists; without one the child just records this container as
    // its parent.
    if (m_manager)
        control->SetManager(m_manager, this, true);
    else
        control->SetManager(nullptr, this, false);
    // A child added to a hidden container is hidden along with it, so that it neither paints nor
    // keeps focus.
    if (!IsVisible()) control->SetInternVisible(false);
    NeedUpdate();
    return true;
}

bool CContainerUI::Remove(CControlUI* control, bool doNotDestroy) {
    return RemoveAt(GetItemIndex(control), doNotDestroy);
}

bool CContainerUI::RemoveAt(int index, bool doNotDestroy) {
    CControlUI* control = GetItemAt(index);
    if (!control) return false;
    m_items.erase(m_items.begin() + index);
    // When the child is kept, every control in its subtree is reaped from the manager. The proc
    // returns null, so FindControl visits all of them. The child then loses both its manager and
    // its parent.
    if (doNotDestroy) {
        if (m_manager) {
            control->FindControl(
                [this](CControlUI* c) -> CControlUI* {
                    m_manager->ReapObjects(c);
                    return nullptr;
                },
                UIFIND_ALL);
        }
        control->SetManager(nullptr, nullptr, false);
    } else {
        delete control;
    }
    // A removed child is not reported as an error even when it is deleted; false only means the
    // index named no child.
    NeedUpdate();
    return true;
}

void CContainerUI::RemoveAll() {
    std::vector<CControlUI*> items;
    // m_items is emptied before any child is deleted, so during the deletes this container already
    // reports zero items.
    items.swap(m_items);
    for (CControlUI* child : items) delete child;
    // The positions are reset because the content they scrolled no longer exists.
    if (m_vScroll) m_vScroll->SetScrollPos(0);
    if (m_hScroll) m_hScroll->SetScrollPos(0);
    NeedUpdate();
}

void CContainerUI::SetInset(Rect inset) {
    m_inset = inset;
    NeedUpdate();
}

void CContainerUI::SetChildPadding(int padding) {
    m_childPadding = padding;
    NeedUpdate();
}

void CContainerUI::EnableScrollBar(bool vertical, bool horizontal) {
    // Makes a missing bar when one is wanted and frees an existing one when it is not; a bar that
    // already matches the wish is left as it is.
    auto make = [this](std::unique_ptr<CScrollBarUI>& bar, bool wanted, bool horizontalBar) {
        if (wanted && !bar) {
            bar = std::make_unique<CScrollBarUI>();
            bar->SetOwner(this);
            bar->SetHorizontal(horizontalBar);
            bar->SetVisible(false);
            // The bar gets the current manager, which may be null, with no Init. In that case
            // ApplyScrollBarDefaults does nothing until SetManager supplies a manager.
            bar->SetManager(m_manager, this, false);
            ApplyScrollBarDefaults(bar.get());
        } else if (!wanted && bar) {
            bar.reset();
        }
    };
    make(m_vScroll, vertical, false);
    make(m_hScroll, horizontal, true);
    NeedUpdate();
}

Size CContainerUI::GetScrollPos() const {
    return {m_hScroll ? m_hScroll->GetScrollPos() : 0, m_vScroll ? m_vScroll->GetScrollPos() : 0};
}

Size CContainerUI::GetScrollRange() const {
    return {m_hScroll ? m_hScroll->GetScrollRange() : 0, m_vScroll ? m_vScroll->GetScrollRange() : 0};
}

void CContainerUI::SetScrollPos(Size pos) {
    // Positions are read back after setting, so the children move by whatever change the bars
    // actually hold. For example, going from cy 40 to 100 gives dy = -60, and every child moves up
    // 60 pixels.
    Size old = GetScrollPos();
    if (m_hScroll) m_hScroll->SetScrollPos(pos.cx);
    if (m_vScroll) m_vScroll->SetScrollPos(pos.cy);
    Size now = GetScrollPos();
    if (now == old) return;
    // Shift the children by the change instead of a whole new layout.
    int dx = old.cx - now.cx;
    int dy = old.cy - now.cy;
    for (CControlUI* child : m_items) {
        // Floating children keep their place, and hidden ones are skipped.
        if (!child->IsVisible() || child->IsFloat()) continue;
        child->SetPos(child->GetPos().Offset(dx, dy), false);
    }
    Invalidate();
}

void CContainerUI::LineUp() {
    // With no vertical bar the step is 0 and the position does not change.
    int step = m_vScroll ? m_vScroll->GetLineSize() : 0;
    SetScrollPos({GetScrollPos().cx, GetScrollPos().cy - step});
}

void CContainerUI::LineDown() {
    int step = m_vScroll ? m_vScroll->GetLineSize() : 0;
    SetScrollPos({GetScrollPos().cx, GetScrollPos().cy + step});
}

void CContainerUI::WheelScroll(std::intptr_t delta) {
    // The visible content height is passed as the page size for the wheel distance.
    const int page = ContentRect(m_rcItem).GetHeight();
    SetScrollPos({GetScrollPos().cx, GetScrollPos().cy + WheelScrollDistance(delta, page)});
}

// The range is the largest position, so setting the position to it shows the last content.
void CContainerUI::ScrollToBottom() { SetScrollPos({GetScrollPos().cx, GetScrollRange().cy}); }

void CContainerUI::ApplyScrollBarDefaults(CScrollBarUI* bar) {
    // The defaults come from the manager, so this waits until there is one; the flag on the bar
    // makes it run once per bar.
    if (!m_manager || bar->IsDefaultsApplied()) return;
    bar->SetDefaultsApplied();
    if (const std::wstring* defaults =
            m_manager->GetDefaultAttributeList(bar->IsHorizontal() ? L"HScrollBar" : L"VScrollBar"))
        bar->ApplyAttributeList(*defaults);
}

void CContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
    // Children get the manager before this control; the bars follow, and get their defaults now
    // that a manager may exist.
    for (CControlUI* child : m_items) child->SetManager(manager, this, init);
    CControlUI::SetManager(manager, parent, init);
    for (CScrollBarUI* bar : {m_vScroll.get(), m_hScroll.get()}) {
        if (!bar) continue;
        bar->SetManager(manager, this, false);
        ApplyScrollBarDefaults(bar);
    }
}

void CContainerUI::SetVisible(bool visible) {
    // An unchanged flag returns early, so children are not walked again.
    if (m_visible == visible) return;
    CControlUI::SetVisible(visible);
    // Children receive this container's IsVisible() and not the raw flag, so hiding any ancestor
    // hides the whole subtree.
    for (CControlUI* child : m_items) child->SetInternVisible(IsVisible());
}

void CContainerUI::SetInternVisible(bool visible) {
    CControlUI::SetInternVisible(visible);
    for (CControlUI* child : m_items) child->SetInternVisible(IsVisible());
}

Rect CContainerUI::ContentRect(Rect rc) const {
    Rect area = rc.Deflate(m_inset);
    // Only bars that are showing take space. A bar hidden by ProcessScrollBars gives its width
    // back to the content.
    if (m_vScroll && m_vScroll->IsVisible()) area.right -= m_vScroll->GetThickness();
    if (m_hScroll && m_hScroll->IsVisible()) area.bottom -= m_hScroll->GetThickness();
    return area;
}

void CContainerUI::SetFloatPos(CControlUI* child) {
    Point at = child->GetFixedXY();
    Size size = child->EstimateSize({m_rcItem.GetWidth(), m_rcItem.GetHeight()});
    // The offset is taken from this control's top-left corner, and a zero estimate fills to this
    // control's edge. For example, with an item of (10,20,210,120), an offset of (5,5) and an
    // estimate of (50,0), the result is (15,25,65,120).
    Rect rc{m_rcItem.left + at.x, m_rcItem.top + at.y, 0, 0};
    rc.right = rc.left + (size.cx > 0 ? size.cx : m_rcItem.right - rc.left);
    rc.bottom = rc.top + (size.cy > 0 ? size.cy : m_rcItem.bottom - rc.top);
    child->SetPos(rc, false);
}

void CContainerUI::ProcessScrollBars(const Rect& rc, Size required) {
    Rect inner = rc.Deflate(m_inset);
    if (m_vScroll) {
        // The range is the overflow. If content needs 350 and the inner height is 200, the range
        // is 150 and the bar shows; if content fits, the range is 0 and the bar hides.
        int range = std::max(required.cy - inner.GetHeight(), 0);
        m_vScroll->SetScrollRange(range);
        m_vScroll->SetVisible(range > 0);
    }
    if (m_hScroll) {
        // The vertical bar is settled first, so the horizontal bar's available width already
        // excludes it.
        int avail = inner.GetWidth() - (m_vScroll && m_vScroll->IsVisible() ? m_vScroll->GetThickness() : 0);
        int range = std::max(required.cx - avail, 0);
        m_hScroll->SetScrollRange(range);
        m_hScroll->SetVisible(range > 0);
    }
    if (m_vScroll && m_vScroll->IsVisible()) {
        // When both bars show, each stops short of the other, so they do not overlap in the
        // corner.
        int bottom = inner.bottom - (m_hScroll && m_hScroll->IsVisible() ? m_hScroll->GetThickness() : 0);
        m_vScroll->SetPos({inner.right - m_vScroll->GetThickness(), inner.top, inner.right, bottom}, false);
    }
    if (m_hScroll && m_hScroll->IsVisible()) {
        int right = inner.right - (m_vScroll && m_vScroll->IsVisible() ? m_vScroll->GetThickness() : 0);
        m_hScroll->SetPos({inner.left, inner.bottom - m_hScroll->GetThickness(), right, inner.bottom}, false);
    }
}

Size CContainerUI::LayoutLinear(Rect rc, bool vertical) {
    // main is the stacking axis (height when vertical) and cross is the other axis. The lambdas
    // let one body serve both directions.
    auto mainOf = [vertical](Size s) { return vertical ? s.cy : s.cx; };
    auto crossOf = [vertical](Size s) { return vertical ? s.cx : s.cy; };
    auto padBefore = [vertical](const Rect& p) { return vertical ? p.top : p.left; };
    auto padAfter = [vertical](const Rect& p) { return vertical ? p.bottom : p.right; };
    auto crossBefore = [vertical](const Rect& p) { return vertical ? p.left : p.top; };
    auto crossAfter = [vertical](const Rect& p) { return vertical ? p.right : p.bottom; };

    Rect area = rc.Deflate(m_inset);
    Size available{area.GetWidth(), area.GetHeight()};
    std::vector<Size> estimates(m_items.size());
    int fixedTotal = 0;
    int adjustables = 0;
    int placed = 0;
    int crossNeeded = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        CControlUI* child = m_items[i];
        // Hidden and floating children take no part in stacking; floating ones are placed after
        // the loop.
        if (!child->IsVisible() || child->IsFloat()) continue;
        Size estimate = child->EstimateSize(available);
        int minMain = vertical ? child->GetMinHeight() : child->GetMinWidth();
        int maxMain = vertical ? child->GetMaxHeight() : child->GetMaxWidth();
        int main = mainOf(estimate);
        // A zero estimate on the main axis marks an adjustable child. It counts only its minimum
        // now and gets a share of the leftover space in the second pass.
        if (main == 0) {
            ++adjustables;
            fixedTotal += minMain;
        } else {
            // std::max(minMain, maxMain) keeps the upper bound no lower than the lower bound, so a
            // max below the min pins the size to the min.
            main = std::clamp(main, minMain, std::max(minMain, maxMain));
            fixedTotal += main;
        }
        (vertical ? estimate.cy : estimate.cx) = main;
        estimates[i] = estimate;
        fixedTotal += padBefore(child->GetPadding()) + padAfter(child->GetPadding());
        crossNeeded = std::max(crossNeeded,
                               crossOf(estimate) + crossBefore(child->GetPadding()) + crossAfter(child->GetPadding()));
        ++placed;
    }
    // Padding goes only between children: three placed children add two gaps.
    if (placed > 1) fixedTotal += m_childPadding * (placed - 1);
    Size required = vertical ? Size{crossNeeded, fixedTotal} : Size{fixedTotal, crossNeeded};
    // Scroll bars are settled before the content rectangle is taken, because visible bars shrink
    // it.
    if (m_vScroll || m_hScroll) ProcessScrollBars(rc, required);

    area = ContentRect(rc);
    Size scroll = GetScrollPos();
    int mainAvail = vertical ? area.GetHeight() : area.GetWidth();
    int crossAvail = vertical ? area.GetWidth() : area.GetHeight();
    // Adjustable children share what is left after fixed sizes, minimums and padding. For example,
    // with a height of 300, one child of 100, two adjustables with min 0 and padding 10, the total
    // is 120 and the remainder is 180.
    int remain = std::max(mainAvail - fixedTotal, 0);
    int adjustLeft = adjustables;
    // The cursor starts at the content edge shifted back by the scroll position, so scrolled
    // content starts above or left of the visible area.
    int cursor = (vertical ? area.top - scroll.cy : area.left - scroll.cx);
    for (size_t i = 0; i < m_items.size(); ++i) {
        CControlUI* child = m_items[i];
        if (!child->IsVisible() || child->IsFloat()) continue;
        const Rect& pad = child->GetPadding();
        int minMain = vertical ? child->GetMinHeight() : child->GetMinWidth();
        int maxMain = vertical ? child->GetMaxHeight() : child->GetMaxWidth();
        int main = mainOf(estimates[i]);
        if (main == 0) {
            // Each adjustable child takes an even share of what is still left, so rounding
            // leftovers go to later children. Continuing the example, the first gets 180/2 = 90
            // and the second gets 90/1 = 90.
            int share = adjustLeft > 0 ? remain / adjustLeft : 0;
            main = std::clamp(minMain + share, minMain, std::max(minMain, maxMain));
            remain -= main - minMain;
            --adjustLeft;
        }
        int minCross = vertical ? child->GetMinWidth() : child->GetMinHeight();
        int maxCross = vertical ? child->GetMaxWidth() : child->GetMaxHeight();
        int cross = crossOf(estimates[i]);
        // A zero cross size fills the cross axis less the child's own padding.
        if (cross == 0) cross = crossAvail - crossBefore(pad) - crossAfter(pad);
        cross = std::clamp(cross, minCross, std::max(minCross, maxCross));
        cursor += padBefore(pad);
        Rect childRc;
        if (vertical) {
            int left = area.left - scroll.cx + pad.left;
            childRc = {left, cursor, left + cross, cursor + main};
        } else {
            int top = area.top - scroll.cy + pad.top;
            childRc = {cursor, top, cursor + main, top + cross};
        }
        child->SetPos(childRc, false);
        // The cursor advances past the child, its trailing padding and the gap to the next child.
        cursor += main + padAfter(pad) + m_childPadding;
    }
    for (CControlUI* child : m_items) {
        if (child->IsVisible() && child->IsFloat()) SetFloatPos(child);
    }
    return required;
}

void CContainerUI::SetPos(Rect rc, bool needInvalidate) {
    CControlUI::SetPos(rc, needInvalidate);
    // An empty required size makes both ranges zero, so this plain layout hides both bars.
    if (m_vScroll || m_hScroll) ProcessScrollBars(rc, {});
    Rect area = ContentRect(rc);
    for (CControlUI* child : m_items) {
        if (!child->IsVisible()) continue;
        if (child->IsFloat()) {
            SetFloatPos(child);
            continue;
        }
        const Rect& pad = child->GetPadding();
        Size estimate = child->EstimateSize({area.GetWidth(), area.GetHeight()});
        Rect childRc{area.left + pad.left, area.top + pad.top, 0, 0};
        // A zero estimate on either axis stretches the child to the content edge less its padding;
        // each child is laid out from the same corner, so children overlap.
        childRc.right = estimate.cx > 0 ? childRc.left + estimate.cx : area.right - pad.right;
        childRc.bottom = estimate.cy > 0 ? childRc.top + estimate.cy : area.bottom - pad.bottom;
        child->SetPos(childRc, false);
    }
}

void CContainerUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"inset") {
        SetInset(ParseRect(value));
    } else if (name == L"childpadding") {
        SetChildPadding(ParseInt(value));
    } else if (name == L"mousechild") {
        SetMouseChildEnabled(ParseBool(value));
    } else if (name == L"vscrollbar") {
        // Only one axis changes; the other keeps whether its bar currently exists.
        EnableScrollBar(ParseBool(value), m_hScroll != nullptr);
    } else if (name == L"hscrollbar") {
        EnableScrollBar(m_vScroll != nullptr, ParseBool(value));
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

CControlUI* CContainerUI::FindControl(const FindControlProc& proc, unsigned flags) {
    if ((flags & UIFIND_VISIBLE) && !IsVisible()) return nullptr;
    if ((flags & UIFIND_ENABLED) && !IsEnabled()) return nullptr;
    if (flags & UIFIND_HITTEST) {
        // Only what lies inside this container can be hit.
        if (!proc(this)) return nullptr;
        // Bars are tested before children because they are painted over them.
        if (m_vScroll && m_vScroll->IsVisible() && m_vScroll->FindControl(proc, flags)) return m_vScroll.get();
        if (m_hScroll && m_hScroll->IsVisible() && m_hScroll->FindControl(proc, flags)) return m_hScroll.get();
        if (m_mouseChild) {
            // Children are tried last to first, the reverse of paint order, so the one drawn on
            // top is hit first.
            for (size_t i = m_items.size(); i-- > 0;) {
                if (CControlUI* found = m_items[i]->FindControl(proc, flags)) return found;
            }
        }
        // With mouse disabled on the container itself, only its children or bars can be hit.
        return m_mouseEnabled ? this : nullptr;
    }
    if (CControlUI* self = proc(this)) return self;
    // UIFIND_TOP_FIRST walks children in the same reversed order as hit-testing; otherwise the
    // walk is in list order.
    if (flags & UIFIND_TOP_FIRST) {
        for (size_t i = m_items.size(); i-- > 0;) {
            if (CControlUI* found = m_items[i]->FindControl(proc, flags)) return found;
        }
    } else {
        for (CControlUI* child : m_items) {
            if (CControlUI* found = child->FindControl(proc, flags)) return found;
        }
    }
    return nullptr;
}

void CContainerUI::DoEvent(TEventUI& event) {
    // The wheel is taken here only when the vertical bar shows; otherwise the base DoEvent passes
    // it to the parent.
    if (event.Type == UIEVENT_SCROLLWHEEL && m_vScroll && m_vScroll->IsVisible()) {
        WheelScroll(static_cast<intptr_t>(event.wParam));
        return;
    }
    CControlUI::DoEvent(event);
}

void CContainerUI::DoPaint(cairo_t* cr, const Rect& paint) {
    if (!m_rcItem.Intersects(paint)) return;
    CControlUI::DoPaint(cr, paint);
    // Children are clipped to the part of this container being repainted.
    Rect clip = paint.Intersect(m_rcItem);
    Rect inner = ContentRect(m_rcItem);
    cairo_save(cr);
    cairo_rectangle(cr, clip.left, clip.top, clip.GetWidth(), clip.GetHeight());
    cairo_clip(cr);
    for (CControlUI* child : m_items) {
        if (!child->IsVisible()) continue;
        const Rect& pos = child->GetPos();
        if (!pos.Intersects(clip)) continue;
        // Non-floating children wholly outside the content rectangle are scrolled out and skipped;
        // floating children are still painted.
        if (!child->IsFloat() && !pos.Intersects(inner)) continue;
        child->DoPaint(cr, clip);
    }
    cairo_restore(cr);
    // The bars are painted after the clip is restored and after the children, so they sit on top.
    if (m_vScroll && m_vScroll->IsVisible()) m_vScroll->DoPaint(cr, paint);
    if (m_hScroll && m_hScroll->IsVisible()) m_hScroll->DoPaint(cr, paint);
}

}  // namespace ui
