/*
 * Implements horizontal and vertical sliding page containers. Each child page gets a
 * CSlidePageItem handler in m_pages, inserted at the child's index. A repeating timer moves every
 * page step by step until the target page's align point meets the view's. A target comes from
 * "selectid" after DoInit, from selectPage, or from computeTarget after a removal, and slideStep
 * sends "selectchanged" on arrival. The timer runs only while hasWork() finds something to do;
 * DoEvent kills it when nothing is left, and wake() starts it again.
 */
#include "client/pc_client/controls/SlidePage.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <map>

#include "platform/uikit/PaintManagerUI.h"

namespace ui {
namespace {

// A whole decimal number; false for anything else.
bool ParseDecimal(const std::wstring& text, int& value) {
    // wcstol accepts leading white space and a sign. Trailing characters, errno overflow and
    // values beyond 32 bits are rejected, and value is left unchanged.
    if (text.empty()) return false;
    wchar_t* end = nullptr;
    errno = 0;
    long parsed = std::wcstol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Names must match exactly in lower case. An unknown name returns false, so the attribute keeps
// its old value.
bool ParseAlign(const std::wstring& text, int& value) {
    static const std::map<std::wstring, int> names = {
        {L"topleft", SLIDE_TOPLEFT},         {L"topright", SLIDE_TOPRIGHT},       {L"bottomleft", SLIDE_BOTTOMLEFT},
        {L"bottomright", SLIDE_BOTTOMRIGHT}, {L"topcenter", SLIDE_TOPCENTER},     {L"bottomcenter", SLIDE_BOTTOMCENTER},
        {L"leftcenter", SLIDE_LEFTCENTER},   {L"rightcenter", SLIDE_RIGHTCENTER}, {L"center", SLIDE_CENTER},
    };
    auto it = names.find(text);
    if (it == names.end()) return false;
    value = it->second;
    return true;
}

int CenterX(const Rect& r) { return r.left + r.GetWidth() / 2; }
int CenterY(const Rect& r) { return r.top + r.GetHeight() / 2; }

}  // namespace

template <class Layout, bool kVertical>
SlidePage<Layout, kVertical>::~SlidePage() = default;

template <class Layout, bool kVertical>
void SlidePage<Layout, kVertical>::DoInit() {
    Layout::DoInit();
    m_initialised = true;
    // A selectid past the last page falls back to page 0 as the current page.
    if (!m_pages.empty()) m_curSel = m_selectId < static_cast<int>(m_pages.size()) ? m_selectId : 0;
    // A new window has none of this control's timers.
    m_ticking = false;
    wake();
    keepSelection();
}

template <class Layout, bool kVertical>
void SlidePage<Layout, kVertical>::wake() {
    if (m_ticking || !m_initialised || !this->m_manager) return;
    // m_ticking records whether SetTimer succeeded, so a failed call is tried again on the next
    // wake().
    m_ticking = this->m_manager->SetTimer(this, kTickTimer, static_cast<uint32_t>(m_tickInterval));
}

template <class Layout, bool kVertical>
bool SlidePage<Layout, kVertical>::hasWork() const {
    if (m_selectId != 0 || m_targetIndex >= 0) return true;
    // Handlers that are not yet attached also keep the timer running.
    return std::any_of(m_pages.begin(), m_pages.end(), [](const auto& page) { return !page->isAttached(); });
}

template <class Layout, bool kVertical>
void SlidePage<Layout, kVertical>::DoEvent(TEventUI& event) {
    if (event.Type != UIEVENT_TIMER || event.wParam != kTickTimer) return;
    for (const auto& page : m_pages) page->attach();
    if (m_selectId != 0 && m_selectId < static_cast<int>(m_pages.size())) {
        // A pending selectid is used once: its aligned index becomes the target. slideStep(-1)
        // then moves the whole offset in a single tick.
        m_targetIndex = alignIndex(m_selectId);
        m_selectId = 0;
        slideStep(-1);
        this->Invalidate();
    }
    if (m_targetIndex >= 0) {
        slideStep(m_speed);
        this->Invalidate();
    }
    // The timer stops once no selectid or target is pending and every handler reports attached.
    if (m_ticking && !hasWork() && this->m_manager) {
        this->m_manager->KillTimer(this, kTickTimer);
        m_ticking = false;
    }
}

template <class Layout, bool kVertical>
void SlidePage<Layout, kVertical>::SetAttribute(const std::wstring& name, const std::wstring& value) {
    int number = 0;
    if (name == L"speed") {
        if (ParseDecimal(value, number)) m_speed = number;
    } else if (name == L"selectid") {
        // A page before the first one is the first one.
        if (ParseDecimal(value, number)) m_selectId = number < 0 ? 0 : number;
    } else if (name == L"automove") {
        // These flags are true only for the exact text "true"; anything else, "TRUE" included,
        // sets them false.
        m_autoMove = value == L"true";
    } else if (name == L"selfadaption") {
        m_selfAdaption = value == L"true";
    } else if (name == L"distance") {
        if (ParseDecimal(value, number)) m_distance = number;
    } else if (name == L"alignpoint") {
        if (ParseAlign(value, number)) m_alignPoint = number;
    } else if (name == L"selectspeed") {
        if (ParseDecimal(value, number)) m_selectSpeed = number;
    } else if (name == L"enableover") {
        m_enableOver = value == L"true";
    } else {
        Layout::SetAttribute(name, value);
    }
}

template <class Layout, bool kVertical>
bool SlidePage<Layout, kVertical>::Add(CControlUI* control) {
    return AddAt(control, this->GetCount());
}

template <class Layout, bool kVertical>
bool SlidePage<Layout, kVertical>::AddAt(CControlUI* control, int index) {
    resetPageOffsets();
    if (!Layout::AddAt(control, index)) return false;
    auto handler = std::make_shared<CSlidePageItem>(control);
    // Handler positions mirror child indices. An index past the end appends the handler.
    if (index < static_cast<int>(m_pages.size()))
        m_pages.insert(m_pages.begin() + index, handler);
    else
        m_pages.push_back(handler);
    // The first page added becomes the current page.
    if (m_curSel == -1) m_curSel = 0;
    // Layouts give their attributes before their pages: "selectid" is
    // applied when the control is initialised.
    if (m_initialised) keepSelection();
    wake();
    return true;
}

template <class Layout, bool kVertical>
bool SlidePage<Layout, kVertical>::Remove(CControlUI* control, bool doNotDestroy) {
    return RemoveAt(this->GetItemIndex(control), doNotDestroy);
}

template <class Layout, bool kVertical>
void SlidePage<Layout, kVertical>::releaseHandler(int index) {
    if (m_pages.empty()) return;
    // An out-of-range index removes the last handler.
    if (index < 0 || index >= static_cast<int>(m_pages.size())) index = static_cast<int>(m_pages.size()) - 1;
    m_pages.erase(m_pages.begin() + index);
}

template <class Layout, bool kVertical>
bool SlidePage<Layout, kVertical>::RemoveAt(int index, bool doNotDestroy) {
    resetPageOffsets();
    if (!this->GetItemAt(index)) return false;
    // The handler leaves its page's listeners while the page still exists.
    releaseHandler(index);
    Layout::RemoveAt(index, doNotDestroy);
    // Current and target are clamped to the new last index, which is -1 once empty. The target is
    // then recomputed from the pages' positions.
    const int last = this->GetCount() - 1;
    m_curSel = std::min(m_curSel, last);
    m_targetIndex = std::min(m_targetIndex, last);
    computeTarget();
    return true;
}

template <class Layout, bool kVertical>
void SlidePage<Layout, kVertical>::RemoveAll() {
    m_pages.clear();
    Layout::RemoveAll();
    // No page is current until the next Add makes page 0 current.
    m_curSel = -1;
    m_targetIndex = -1;
}

template <class Layout, bool kVertical>
void SlidePage<Layout, kVertical>::selectPage(int index) {
    if (index < 0 || index >= this->GetCount()) return;
    m_targetIndex = index;
    // While m_selecting is set, slideStep uses selectspeed when it is non-zero.
    m_selecting = true;
    wake();
}

template <class Layout, bool kVertical>
void SlidePage<Layout, kVertical>::forEachPage(int dx, int dy) {
    for (const auto& page : m_pages) page->moveBy(dx, dy);
    this->Invalidate();
}

template <class Layout, bool kVertical>
void SlidePage<Layout, kVertical>::resetPageOffsets() {
    for (const auto& page : m_pages) page->resetOffset();
}

template <class Layout, bool kVertical>
void SlidePage<Layout, kVertical>::computeTarget() {
    const int target = m_distance != 0 ? findPageByDistance(m_distance) : findAlignedPage();
    m_targetIndex = target;
    // alignIndex may move the target so that the pages still fill the view from its align side.
    m_targetIndex = alignIndex(target);
    wake();
}

template <class Layout, bool kVertical>
void SlidePage<Layout, kVertical>::slideStep(int step) {
    // Without automove, a target is dropped unless a selectid is pending.
    if (!m_autoMove && m_selectId == 0) m_targetIndex = -1;
    if (m_targetIndex < 0) return;
    CControlUI* target = this->GetItemAt(m_targetIndex);
    if (!target) {
        m_targetIndex = -1;
        return;
    }
    int dx = 0;
    int dy = 0;
    // On arrival the target becomes current, selecting ends, and "selectchanged" carries the new
    // index.
    if (getAlignOffset(target->GetPos(), this->m_rcItem, dx, dy)) {
        m_curSel = m_targetIndex;
        m_targetIndex = -1;
        m_selecting = false;
        if (this->m_manager) this->m_manager->SendNotify(this, L"selectchanged", static_cast<uintptr_t>(m_curSel));
        return;
    }
    if (m_selecting && m_selectSpeed != 0) step = m_selectSpeed;
    int mx = dx;
    int my = dy;
    // Each axis moves at most step pixels per tick. With step 8, an offset of -30 moves -8 and an
    // offset of 5 moves 5. A step of zero or less moves the whole offset at once.
    if (step > 0) {
        if (std::abs(dx) > step) mx = dx < 1 ? -step : step;
        if (std::abs(dy) > step) my = dy < 1 ? -step : step;
    }
    forEachPage(mx, my);
}

template <class Layout, bool kVertical>
int SlidePage<Layout, kVertical>::getVisibleArea(CControlUI* page) const {
    Rect visible = page->GetPos().Intersect(this->m_rcItem);
    if (visible.IsEmpty()) return 0;
    return visible.GetWidth() * visible.GetHeight();
}

template <class Layout, bool kVertical>
bool SlidePage<Layout, kVertical>::getAlignOffset(const Rect& page, const Rect& view, int& dx, int& dy) const {
    // dx and dy are how far the page must move for its align point to meet the view's. Top-left,
    // and any value not listed, aligns the top-left corners.
    switch (m_alignPoint) {
        case SLIDE_TOPRIGHT:
            dx = view.right - page.right;
            dy = view.top - page.top;
            break;
        case SLIDE_BOTTOMLEFT:
            dx = view.left - page.left;
            dy = view.bottom - page.bottom;
            break;
        case SLIDE_BOTTOMRIGHT:
            dx = view.right - page.right;
            dy = view.bottom - page.bottom;
            break;
        case SLIDE_TOPCENTER:
            dx = CenterX(view) - CenterX(page);
            dy = view.top - page.top;
            break;
        case SLIDE_BOTTOMCENTER:
            dx = CenterX(view) - CenterX(page);
            dy = view.bottom - page.bottom;
            break;
        case SLIDE_LEFTCENTER:
            dx = view.left - page.left;
            dy = CenterY(view) - CenterY(page);
            break;
        case SLIDE_RIGHTCENTER:
            dx = view.right - page.right;
            dy = CenterY(view) - CenterY(page);
            break;
        case SLIDE_CENTER:
            dx = CenterX(view) - CenterX(page);
            dy = CenterY(view) - CenterY(page);
            // Aligned when the centre points ((left + right) / 2, (top + bottom) / 2) meet.
            return (view.left + view.right) / 2 == (page.left + page.right) / 2 &&
                   (view.top + view.bottom) / 2 == (page.top + page.bottom) / 2;
        default:
            dx = view.left - page.left;
            dy = view.top - page.top;
            break;
    }
    return dx == 0 && dy == 0;
}

template <class Layout, bool kVertical>
int SlidePage<Layout, kVertical>::findPageByDistance(int limit) {
    CControlUI* current = this->GetItemAt(m_curSel);
    if (m_curSel < 0 || !current) return m_curSel;
    int dx = 0;
    int dy = 0;
    getAlignOffset(current->GetPos(), this->m_rcItem, dx, dy);
    // Only the slide axis counts. With distance 50 and top-left alignment, a current page sitting
    // 70 px left of the view gives dx = 70 and picks the next page. One within 50 px stays. The
    // first and last pages never step past the ends.
    const int moved = kVertical ? dy : dx;
    if (std::abs(moved) <= limit) return m_curSel;
    if (moved < 0) return m_curSel > 0 ? m_curSel - 1 : m_curSel;
    return m_curSel < this->GetCount() - 1 ? m_curSel + 1 : m_curSel;
}

template <class Layout, bool kVertical>
bool SlidePage<Layout, kVertical>::isFarSide() const {
    if (kVertical)
        return m_alignPoint == SLIDE_BOTTOMLEFT || m_alignPoint == SLIDE_BOTTOMRIGHT ||
               m_alignPoint == SLIDE_BOTTOMCENTER;
    return m_alignPoint == SLIDE_TOPRIGHT || m_alignPoint == SLIDE_BOTTOMRIGHT || m_alignPoint == SLIDE_RIGHTCENTER;
}

template <class Layout, bool kVertical>
bool SlidePage<Layout, kVertical>::isNearSide() const {
    if (kVertical)
        return m_alignPoint == SLIDE_TOPLEFT || m_alignPoint == SLIDE_TOPRIGHT || m_alignPoint == SLIDE_TOPCENTER;
    return m_alignPoint == SLIDE_TOPLEFT || m_alignPoint == SLIDE_BOTTOMLEFT || m_alignPoint == SLIDE_LEFTCENTER;
}

template <class Layout, bool kVertical>
int SlidePage<Layout, kVertical>::findAlignedPage() {
    const int count = this->GetCount();
    int best = -1;
    int bestArea = -1;
    for (int n = 0; n < count; ++n) {
        // Pages are scanned from the align side. Because the comparison is strict, the page
        // nearest that side wins among equally visible pages.
        const int i = isFarSide() ? count - 1 - n : n;
        const int area = getVisibleArea(this->GetItemAt(i));
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    return best;
}

template <class Layout, bool kVertical>
int SlidePage<Layout, kVertical>::alignIndex(int index) {
    const int count = this->GetCount();
    if (count == 0) return -1;
    if (!m_selfAdaption) return index;
    Rect covered = this->GetItemAt(0)->GetPos();
    for (int i = 1; i < count; ++i) covered = covered.Union(this->GetItemAt(i)->GetPos());
    const Rect& view = this->m_rcItem;
    // When the pages together already cover the view, the index is kept.
    if (covered.left <= view.left && covered.top <= view.top && covered.right >= view.right &&
        covered.bottom >= view.bottom)
        return index;
    auto extent = [this](int i) {
        const Rect& rc = this->GetItemAt(i)->GetPos();
        return kVertical ? rc.GetHeight() : rc.GetWidth();
    };
    const int need = kVertical ? view.GetHeight() : view.GetWidth();
    const int from = std::clamp(index, 0, count - 1);
    // If the pages from the index to the end fill the view along the slide axis, the index is
    // kept. Otherwise the latest page whose tail fills it is chosen. For example, with a 300 px
    // view and five 100 px pages, index 4 sums to only 100, so the tail sums 100, 200, 300 and
    // page 2 is returned.
    if (isNearSide()) {
        int sum = 0;
        for (int i = from; i < count; ++i) sum += extent(i);
        if (sum >= need) return index;
        sum = 0;
        for (int i = count - 1; i >= 0; --i) {
            sum += extent(i);
            if (sum >= need) return i;
        }
        return 0;
    }
    // Mirrors the near side: the pages from the index back to the first must fill the view.
    // Otherwise the earliest page whose head fills it is chosen.
    if (isFarSide()) {
        int sum = 0;
        for (int i = from; i >= 0; --i) sum += extent(i);
        if (sum >= need) return index;
        sum = 0;
        for (int i = 0; i < count; ++i) {
            sum += extent(i);
            if (sum >= need) return i;
        }
        return count - 1;
    }
    // Centre alignments keep the index.
    return index;
}

// These two explicit instantiations let the template members be defined in this file rather than
// in the header.
template class SlidePage<CHorizontalLayoutUI, false>;
template class SlidePage<CVerticalLayoutUI, true>;

CHorSlidePageUI::~CHorSlidePageUI() = default;
CVerSlidePageUI::~CVerSlidePageUI() = default;

}  // namespace ui
