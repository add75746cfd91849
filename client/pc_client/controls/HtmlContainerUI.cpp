/*
 * Hosts an html::ChatPane as a chat log inside a browser-style control. Navigation is completed
 * later from an idle callback. Once the page is ready (m_pageReady), writeHtml and appendHtml feed
 * content, and appended blocks are laid out lazily by showAppended, which most entry points call
 * first. The pane holds the scroll position, and optional scroll bars mirror it through
 * syncBarsFromPane; user moves on a bar flow back through PaneScrollBar. Mouse events drive
 * selection and link clicks, and a timer redraws the rectangles of animated pictures seen in the
 * last paint.
 */
#include "client/pc_client/controls/HtmlContainerUI.h"

#include <glib.h>
#include <gtk/gtk.h>
#include <malloc.h>
#include <pango/pango.h>

#include <algorithm>
#include <functional>

#include "client/pc_client/controls/PaneGifFrames.h"
#include "platform/html/ChatPane.h"
#include "platform/html/ResourcePolicy.h"
#include "platform/uikit/AttributeParser.h"
#include "platform/uikit/Clipboard.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/ScrollBarUI.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

// Virtual key codes compared with event.wParam on key-down.
enum : uint32_t {
    kKeyPageUp = 0x21,
    kKeyPageDown = 0x22,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyUp = 0x26,
    kKeyDown = 0x28,
    kKeyC = 0x43,
    kKeyF5 = 0x74,
};

// The timer that draws the next frames of the moving pictures in view, and
// how often it looks (GIF delays are multiples of 10 ms, mostly 50 ms and up).
constexpr uint32_t kAnimationTimer = 2;
constexpr uint32_t kAnimationTick = 50;

// The page used for about:blank and whenever no file is loaded.
constexpr const char* kBlankPage = "<html><head></head><body></body></html>";

// The pane takes UTF-8, the kit uses wide strings.
std::string Utf8(const std::wstring& text) { return win::WideToUtf8(text); }

}  // namespace

// A scroll bar whose moves by the user scroll the pane.
class CHtmlContainerUI::PaneScrollBar : public CScrollBarUI {
public:
    explicit PaneScrollBar(std::function<void()> moved) : m_moved(std::move(moved)) {}

    // Only position changes made by the bar's own event handling call back. Code setting the bar's
    // position does not pass through here, so mirroring the pane onto the bars does not loop.
    void DoEvent(TEventUI& event) override {
        int before = GetScrollPos();
        CScrollBarUI::DoEvent(event);
        if (GetScrollPos() != before) m_moved();
    }

private:
    std::function<void()> m_moved;
};

CHtmlContainerUI::CHtmlContainerUI() {
    SetAutoNavigation(false);
    html::ChatPane::Options options;
    options.allowedRoot = Utf8(CPaintManagerUI::GetInstancePath());
    m_pane = std::make_unique<html::ChatPane>(options);
    m_gifFrames = std::make_unique<PaneGifFrames>();
    // The pane gets a plain pointer to the frame provider this control owns.
    m_pane->setAnimatedPictures(m_gifFrames.get());
}

CHtmlContainerUI::~CHtmlContainerUI() {
    // The timer and any pending idle callback are removed so neither reaches a destroyed control.
    if (m_manager) m_manager->KillTimer(this, kAnimationTimer);
    if (m_navigationSource) g_source_remove(m_navigationSource);
}

std::wstring CHtmlContainerUI::GetClass() const { return L"HtmlContainerUI"; }

void* CHtmlContainerUI::GetInterface(std::wstring_view name) {
    if (name == L"HtmlContainer") return this;
    return CWebBrowserUI::GetInterface(name);
}

bool CHtmlContainerUI::DoCreateControl() {
    // The viewport is at least 1 pixel wide; a control without a home page opens about:blank.
    m_pane->setViewport(std::max(1, GetWidth()), std::max(0, GetHeight()));
    return Navigate(GetHomePage().empty() ? L"about:blank" : GetHomePage());
}

// The pane's document becomes ready from the window's message loop, as a
// browser's does, so the owner has set itself as handler by then.
bool CHtmlContainerUI::Navigate(const std::wstring& url) {
    // When OfferNavigation returns true, nothing is loaded and Navigate returns false.
    if (OfferNavigation(url)) return false;
    m_pendingUrl = url;
    // Calls made before the idle callback runs share one source, so only the last m_pendingUrl is
    // loaded.
    if (!m_navigationSource) {
        m_navigationSource = g_idle_add(
            [](gpointer self) -> gboolean {
                auto* container = static_cast<CHtmlContainerUI*>(self);
                // The id is cleared first, so a Navigate made during completion schedules a new
                // callback.
                container->m_navigationSource = 0;
                container->completeNavigation();
                return G_SOURCE_REMOVE;
            },
            this);
    }
    return true;
}

void CHtmlContainerUI::completeNavigation() {
    std::string page = kBlankPage;
    std::string url = Utf8(m_pendingUrl);
    if (url != "about:blank") {
        // A pane's own page is a local file below the installation root.
        html::ResourcePolicy policy;
        policy.setAllowedRoot(Utf8(CPaintManagerUI::GetInstancePath()));
        std::string resolved = html::ResourcePolicy::resolve(url, {});
        // If resolving gives nothing, the raw URL is loaded instead.
        auto text = policy.load(resolved.empty() ? url : resolved);
        if (!text) {
            if (GetWebBrowserEventHandler())
                GetWebBrowserEventHandler()->NavigateError(this, m_pendingUrl, L"page not readable");
            // An unreadable page leaves the pane and m_pageReady unchanged.
            return;
        }
        page = *text;
        url = resolved;
    }
    m_pane->setPage(page, url);
    onDocumentReady();
}

void CHtmlContainerUI::onDocumentReady() {
    // m_pageReady is set before the handlers run, so their writes and appends take effect;
    // documentReady is called before NavigateComplete2.
    m_pageReady = true;
    CWebBrowserEventHandler* handler = GetWebBrowserEventHandler();
    if (handler) handler->documentReady(this);
    if (handler) handler->NavigateComplete2(this, m_pendingUrl);
    relayout();
}

void CHtmlContainerUI::writeHtml(const std::wstring& html) {
    if (!m_pageReady) return;
    // The base URL is the installation path, so relative resources in the written page resolve
    // there.
    m_pane->setPage(Utf8(html), html::ResourcePolicy::fileUrl(Utf8(CPaintManagerUI::GetInstancePath())));
    scrollToEnd();
    Invalidate();
}

// A burst of lines (a busy room sends hundreds a second) is laid out and
// painted once a frame, by the paint, not once a line.
bool CHtmlContainerUI::appendHtml(const std::wstring& fragment) {
    if (!m_pageReady) return false;
    int before = m_pane->blockCount();
    if (!m_pane->append(Utf8(fragment))) return false;
    // A count that did not rise, such as 3 blocks before and 3 after at a cap of 3, means older
    // blocks were dropped; the next showAppended then does a full relayout.
    if (m_pane->blockCount() <= before) m_emptiedSincePaint = true;
    Invalidate();
    return true;
}

void CHtmlContainerUI::showAppended() {
    if (!m_pane->hasAppended()) return;
    m_pane->layoutView();
    // The relayout runs only when blocks were dropped, because content that shrank may no longer
    // need a bar.
    if (m_emptiedSincePaint) relayout();
    m_emptiedSincePaint = false;
    scrollToEnd();
    Invalidate();
}

int CHtmlContainerUI::prepareAppends(int count) {
    if (!m_pageReady) return 0;
    // When the pane says it will keep fewer than count of the next appends (for example 200 of
    // 500), the old content is cleared first.
    const int kept = m_pane->keptOfNext(count);
    if (kept < count) clearContent();
    return kept;
}

void CHtmlContainerUI::setMaxBlockCount(int count) { m_pane->setMaxBlockCount(count); }

int CHtmlContainerUI::getMaxBlockCount() const { return m_pane->maxBlockCount(); }

CHtmlContainerUI& CHtmlContainerUI::setAutoScroll(bool on) {
    m_pane->setAutoScroll(on);
    return *this;
}

bool CHtmlContainerUI::isAutoScroll() const { return m_pane->autoScroll(); }

int CHtmlContainerUI::getBlockCount() const { return m_pane->blockCount(); }

std::wstring CHtmlContainerUI::getText() const { return win::Utf8ToWide(m_pane->text()); }

std::wstring CHtmlContainerUI::getSelectedText() const { return win::Utf8ToWide(m_pane->selectedText()); }

std::wstring CHtmlContainerUI::getLinkAt(Point pt) const {
    const Rect& rc = GetPos();
    if (!rc.Contains(pt)) return {};
    // pt is in window coordinates and is made relative to the control's corner; points outside the
    // control give an empty string.
    return win::Utf8ToWide(m_pane->linkAt(pt.x - rc.left, pt.y - rc.top));
}

void CHtmlContainerUI::scrollToEnd() {
    showAppended();
    Size range = scrollRange();
    // When overflow and bar visibility disagree, a relayout shows or hides the bar and the range
    // is measured again.
    if (m_vScroll && ((range.cy > 0) != barShown(m_vScroll))) {
        relayout();
        range = scrollRange();
    }
    if (barShown(m_vScroll)) m_vScroll->SetScrollRange(range.cy);
    m_pane->scrollToEnd();
    syncBarsFromPane();
}

void CHtmlContainerUI::clearContent() {
    if (!m_pageReady) return;
    m_pane->clear();
    // A busy room's lines leave the heap full of small free blocks: hand them
    // back, so that leaving the room returns its memory.
    malloc_trim(0);
    // Content shrank, so bars and viewport are recomputed.
    relayout();
    Invalidate();
}

std::wstring CHtmlContainerUI::copySelection() {
    showAppended();
    std::string text = m_pane->hasSelection() ? m_pane->selectedText() : std::string();
    std::wstring copied = win::Utf8ToWide(text);
    // The clipboard is only written when there is text to copy.
    if (!copied.empty()) ui::SetClipboardText(copied);
    return copied;
}

void CHtmlContainerUI::setBodyBackground(const std::wstring& url, bool fixed) {
    // Ignored until a page is ready, like setBodyBackgroundImage.
    if (!m_pageReady) return;
    m_pane->setBodyBackground(Utf8(url), fixed);
    Invalidate();
}

void CHtmlContainerUI::setBodyBackgroundImage(const std::string& pictureBytes, bool fixed) {
    if (!m_pageReady) return;
    m_pane->setBodyBackgroundImage(pictureBytes, fixed);
    Invalidate();
}

void CHtmlContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
    CWebBrowserUI::SetManager(manager, parent, init);
    // The bars are not children in the kit's tree, so the manager is passed on by hand. Defaults
    // are applied once per bar so later style attributes are not overwritten.
    for (auto* bar : {m_vScroll.get(), m_hScroll.get()}) {
        if (!bar) continue;
        bar->SetManager(manager, this, false);
        if (manager && !bar->IsDefaultsApplied()) {
            bar->SetDefaultsApplied();
            if (const std::wstring* defaults =
                    manager->GetDefaultAttributeList(bar->IsHorizontal() ? L"HScrollBar" : L"VScrollBar"))
                bar->ApplyAttributeList(*defaults);
        }
    }
}

void CHtmlContainerUI::makeBar(std::unique_ptr<PaneScrollBar>& bar, bool horizontal) {
    // An existing bar is kept, so style attributes add to it.
    if (bar) return;
    bar = std::make_unique<PaneScrollBar>([this] {
        Size pos = GetScrollPos();
        // The callback pushes the bars' positions into the pane.
        m_pane->setScrollPos(pos.cx, pos.cy);
        Invalidate();
    });
    bar->SetHorizontal(horizontal);
    if (m_manager) {
        bar->SetManager(m_manager, this, false);
        bar->SetDefaultsApplied();
        if (const std::wstring* defaults =
                m_manager->GetDefaultAttributeList(horizontal ? L"HScrollBar" : L"VScrollBar"))
            bar->ApplyAttributeList(*defaults);
    }
}

void CHtmlContainerUI::EnableScrollBar(bool vertical, bool horizontal) {
    if (vertical)
        makeBar(m_vScroll, false);
    else
        m_vScroll.reset();
    if (horizontal)
        makeBar(m_hScroll, true);
    else
        m_hScroll.reset();
    relayout();
}

CScrollBarUI* CHtmlContainerUI::GetVerticalScrollBar() {
    showAppended();
    return m_vScroll.get();
}

CScrollBarUI* CHtmlContainerUI::GetHorizontalScrollBar() {
    showAppended();
    return m_hScroll.get();
}

void CHtmlContainerUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"vscrollbar") {
        // The other bar keeps its current presence.
        EnableScrollBar(value == L"true", m_hScroll != nullptr);
    } else if (name == L"vscrollbarstyle") {
        // A style attribute creates the bar even if it was never enabled.
        makeBar(m_vScroll, false);
        m_vScroll->ApplyAttributeList(value);
    } else if (name == L"hscrollbar") {
        EnableScrollBar(m_vScroll != nullptr, value == L"true");
    } else if (name == L"hscrollbarstyle") {
        makeBar(m_hScroll, true);
        m_hScroll->ApplyAttributeList(value);
    } else {
        CWebBrowserUI::SetAttribute(name, value);
    }
}

bool CHtmlContainerUI::barShown(const std::unique_ptr<PaneScrollBar>& bar) const { return bar && bar->IsVisible(); }

bool CHtmlContainerUI::barUsable(const std::unique_ptr<PaneScrollBar>& bar) const {
    return barShown(bar) && bar->IsEnabled();
}

// What the content exceeds the control by, counting the room the other bar
// takes when it is shown.
Size CHtmlContainerUI::scrollRange() const {
    // Example: width 300, a shown vertical bar 10 thick and content 400 wide give cx = 110.
    int width = GetWidth() - (barShown(m_vScroll) ? m_vScroll->GetThickness() : 0);
    int height = GetHeight() - (barShown(m_hScroll) ? m_hScroll->GetThickness() : 0);
    return {m_pane->contentWidth() - width, m_pane->contentHeight() - height};
}

void CHtmlContainerUI::SetPos(Rect rc, bool needInvalidate) {
    CControlUI::SetPos(rc, needInvalidate);
    // Overflow is first measured against the full rectangle. Example: a 200-high control with 500
    // of content gives range.cy 300, so a vertical bar is needed.
    m_pane->setViewport(std::max(1, rc.GetWidth()), std::max(0, rc.GetHeight()));
    Size range = {m_pane->contentWidth() - rc.GetWidth(), m_pane->contentHeight() - rc.GetHeight()};
    bool needV = m_vScroll && range.cy > 0;
    bool needH = m_hScroll && range.cx > 0;
    if (m_vScroll && !needV) m_vScroll->SetVisible(false);
    if (m_hScroll && !needH) m_hScroll->SetVisible(false);
    // With no bar needed, the viewport stays full size and the pane's scroll position is
    // untouched.
    if (!needV && !needH) return;
    Rect inner = rc;
    if (needV) inner.right -= m_vScroll->GetThickness();
    if (needH) inner.bottom -= m_hScroll->GetThickness();
    // The viewport shrinks by the bars' thickness. The vertical bar takes the right strip and the
    // horizontal bar the bottom strip, leaving the corner empty when both are shown.
    m_pane->setViewport(std::max(1, inner.GetWidth()), std::max(0, inner.GetHeight()));
    if (needV) {
        m_vScroll->SetVisible(true);
        m_vScroll->SetScrollRange(m_pane->verticalRange());
        m_vScroll->SetPos({inner.right, rc.top, rc.right, inner.bottom}, needInvalidate);
    }
    if (needH) {
        m_hScroll->SetVisible(true);
        m_hScroll->SetScrollRange(m_pane->horizontalRange());
        m_hScroll->SetPos({rc.left, inner.bottom, inner.right, rc.bottom}, needInvalidate);
    }
    // Any layout that shows a bar leaves the pane scrolled to its end.
    m_pane->scrollToEnd();
    syncBarsFromPane();
}

void CHtmlContainerUI::relayout() { SetPos(GetPos(), true); }

// The pane's position is copied into each shown bar.
void CHtmlContainerUI::syncBarsFromPane() {
    if (barShown(m_vScroll)) {
        m_vScroll->SetScrollRange(m_pane->verticalRange());
        m_vScroll->SetScrollPos(m_pane->scrollY());
    }
    if (barShown(m_hScroll)) {
        m_hScroll->SetScrollRange(m_pane->horizontalRange());
        m_hScroll->SetScrollPos(m_pane->scrollX());
    }
}

void CHtmlContainerUI::SetScrollPos(Size pos) {
    showAppended();
    // An axis without a shown bar keeps the pane's current position.
    int x = barShown(m_hScroll) ? pos.cx : m_pane->scrollX();
    int y = barShown(m_vScroll) ? pos.cy : m_pane->scrollY();
    if (barShown(m_vScroll)) m_vScroll->SetScrollPos(y);
    if (barShown(m_hScroll)) m_hScroll->SetScrollPos(x);
    // The pane takes the value read back from each bar, so it follows whatever position the bar
    // settled on.
    m_pane->setScrollPos(barShown(m_hScroll) ? m_hScroll->GetScrollPos() : x,
                         barShown(m_vScroll) ? m_vScroll->GetScrollPos() : y);
    Invalidate();
}

Size CHtmlContainerUI::GetScrollPos() {
    showAppended();
    // An axis without a shown bar reports 0.
    return {barShown(m_hScroll) ? m_hScroll->GetScrollPos() : 0, barShown(m_vScroll) ? m_vScroll->GetScrollPos() : 0};
}

int CHtmlContainerUI::lineHeight() const {
    constexpr int kLineGap = 8;
    if (!m_manager) return kLineGap;
    const PangoFontDescription* font = m_manager->GetFontDescription(-1);
    // Pango sizes are in PANGO_SCALE units. A 12-point default font gives a 20-pixel line step;
    // with no manager or font, the step is 8.
    int size = font ? pango_font_description_get_size(font) / PANGO_SCALE : 0;
    return size + kLineGap;
}

void CHtmlContainerUI::LineUp() { SetScrollPos({GetScrollPos().cx, GetScrollPos().cy - lineHeight()}); }

void CHtmlContainerUI::LineDown() { SetScrollPos({GetScrollPos().cx, GetScrollPos().cy + lineHeight()}); }

void CHtmlContainerUI::PageUp() {
    // A page is the visible height: 190 for a 200-high control with a 10-thick horizontal bar.
    int page = GetHeight() - (barShown(m_hScroll) ? m_hScroll->GetThickness() : 0);
    SetScrollPos({GetScrollPos().cx, GetScrollPos().cy - page});
}

void CHtmlContainerUI::PageDown() {
    int page = GetHeight() - (barShown(m_hScroll) ? m_hScroll->GetThickness() : 0);
    SetScrollPos({GetScrollPos().cx, GetScrollPos().cy + page});
}

void CHtmlContainerUI::HomeUp() { SetScrollPos({GetScrollPos().cx, 0}); }

void CHtmlContainerUI::EndDown() { SetScrollPos({GetScrollPos().cx, scrollRange().cy}); }

// Horizontal line steps are a fixed 8 pixels.
void CHtmlContainerUI::LineLeft() { SetScrollPos({GetScrollPos().cx - 8, GetScrollPos().cy}); }

void CHtmlContainerUI::LineRight() { SetScrollPos({GetScrollPos().cx + 8, GetScrollPos().cy}); }

void CHtmlContainerUI::PageLeft() {
    int page = GetWidth() - (barShown(m_vScroll) ? m_vScroll->GetThickness() : 0);
    SetScrollPos({GetScrollPos().cx - page, GetScrollPos().cy});
}

void CHtmlContainerUI::PageRight() {
    int page = GetWidth() - (barShown(m_vScroll) ? m_vScroll->GetThickness() : 0);
    SetScrollPos({GetScrollPos().cx + page, GetScrollPos().cy});
}

void CHtmlContainerUI::HomeLeft() { SetScrollPos({0, GetScrollPos().cy}); }

void CHtmlContainerUI::EndRight() { SetScrollPos({scrollRange().cx, GetScrollPos().cy}); }

CControlUI* CHtmlContainerUI::FindControl(const FindControlProc& proc, unsigned flags) {
    if ((flags & UIFIND_VISIBLE) && !IsVisible()) return nullptr;
    if ((flags & UIFIND_ENABLED) && !IsEnabled()) return nullptr;
    if ((flags & UIFIND_HITTEST) && !IsMouseEnabled()) return nullptr;
    // Bars are searched before the control itself, so hits on a bar go to the bar.
    for (auto* bar : {m_vScroll.get(), m_hScroll.get()}) {
        if (!bar) continue;
        if (CControlUI* found = bar->FindControl(proc, flags)) return found;
    }
    return CControlUI::FindControl(proc, flags);
}

void CHtmlContainerUI::DoEvent(TEventUI& event) {
    showAppended();
    // This relies on the mouse event ids forming one range from UIEVENT_MOUSEMOVE to
    // UIEVENT_SCROLLWHEEL.
    bool mouseEvent = event.Type >= UIEVENT_MOUSEMOVE && event.Type <= UIEVENT_SCROLLWHEEL;
    if (mouseEvent && !IsMouseEnabled()) {
        // A control with the mouse disabled passes mouse events to its parent.
        if (m_parent)
            m_parent->DoEvent(event);
        else
            CControlUI::DoEvent(event);
        return;
    }
    const Rect& rc = GetPos();
    Point local{event.ptMouse.x - rc.left, event.ptMouse.y - rc.top};
    bool vertical = barUsable(m_vScroll);
    bool horizontal = barUsable(m_hScroll);
    switch (event.Type) {
        case UIEVENT_TIMER:
            if (event.wParam != kAnimationTimer) break;
            if (m_manager) {
                // Only the rectangles recorded at the last paint are redrawn, not the whole
                // control.
                for (const Rect& box : m_animated) m_manager->Invalidate(box);
            }
            return;
        case UIEVENT_SETFOCUS:
            m_focused = true;
            return;
        case UIEVENT_KILLFOCUS:
            m_focused = false;
            return;
        case UIEVENT_KEYDOWN:
            if (event.wParam == kKeyF5) {
                clearContent();
                return;
            }
            if (event.wParam == kKeyC && (event.wKeyState & UIKEY_CONTROL)) {
                copySelection();
                return;
            }
            // Keys scroll vertically when the vertical bar is usable, and horizontally otherwise.
            if (vertical || horizontal) {
                switch (event.wParam) {
                    case kKeyPageUp:
                        vertical ? PageUp() : PageLeft();
                        return;
                    case kKeyPageDown:
                        vertical ? PageDown() : PageRight();
                        return;
                    case kKeyEnd:
                        vertical ? EndDown() : EndRight();
                        return;
                    case kKeyHome:
                        vertical ? HomeUp() : HomeLeft();
                        return;
                    case kKeyUp:
                        vertical ? LineUp() : LineLeft();
                        return;
                    case kKeyDown:
                        vertical ? LineDown() : LineRight();
                        return;
                    default:
                        break;
                }
            }
            break;
        case UIEVENT_SCROLLWHEEL:
            if (vertical || horizontal) {
                // Each wheel event scrolls one line; a positive wParam means up or left.
                bool up = static_cast<intptr_t>(event.wParam) > 0;
                if (vertical)
                    up ? LineUp() : LineDown();
                else
                    up ? LineLeft() : LineRight();
            }
            // The wheel is consumed even when no bar is usable.
            return;
        case UIEVENT_BUTTONDOWN:
            if (m_manager) m_manager->SetFocus(this);
            // The press sets the drag anchor and drops the old selection.
            m_selectionAnchor = local;
            m_pane->clearSelection();
            Invalidate();
            return;
        case UIEVENT_MOUSEMOVE:
            // Selection follows the pointer only while a press anchor is set.
            if (m_selectionAnchor && local != *m_selectionAnchor) {
                m_pane->selectBetween(m_selectionAnchor->x, m_selectionAnchor->y, local.x, local.y);
                Invalidate();
            }
            return;
        case UIEVENT_BUTTONUP: {
            bool dragged = m_pane->hasSelection();
            m_selectionAnchor.reset();
            // A release that ended a selection, or happened outside the control, is not a click.
            if (dragged || !rc.Contains(event.ptMouse)) return;
            std::string link = m_pane->linkAt(local.x, local.y);
            // The owner turns its own schemes into actions; a pane never
            // leaves its chat page, whatever the owner answers.
            if (!link.empty()) OfferNavigation(win::Utf8ToWide(link));
            return;
        }
        case UIEVENT_RBUTTONDOWN:
        case UIEVENT_CONTEXTMENU:
            if (GetWebBrowserEventHandler()) GetWebBrowserEventHandler()->ShowContextMenu(this, event.ptMouse);
            return;
        default:
            break;
    }
    CControlUI::DoEvent(event);
}

void CHtmlContainerUI::followAnimations(const Rect& painted) {
    const Rect& rc = GetPos();
    // What the paint did not cover is still shown as it was.
    std::erase_if(m_animated, [&](const Rect& box) { return box.Intersects(painted); });
    for (const litehtml::position& box : m_pane->animatedBoxes()) {
        const Rect shown =
            Rect{rc.left + box.x, rc.top + box.y, rc.left + box.right(), rc.top + box.bottom()}.Intersect(painted);
        if (!shown.IsEmpty()) m_animated.push_back(shown);
    }
    // The timer is started or killed only when the list changes between empty and non-empty.
    if (!m_manager || m_animated.empty() == !m_animating) return;
    m_animating = !m_animated.empty();
    if (m_animating)
        m_manager->SetTimer(this, kAnimationTimer, kAnimationTick);
    else
        m_manager->KillTimer(this, kAnimationTimer);
}

void CHtmlContainerUI::DoPaint(cairo_t* cr, const Rect& paint) {
    showAppended();
    CControlUI::DoPaint(cr, paint);
    const Rect& rc = GetPos();
    Rect view = rc;
    // The pane is clipped to the control minus the shown bars.
    if (barShown(m_vScroll)) view.right -= m_vScroll->GetThickness();
    if (barShown(m_hScroll)) view.bottom -= m_hScroll->GetThickness();
    Rect clip = paint.Intersect(view);
    if (!clip.IsEmpty()) {
        cairo_save(cr);
        cairo_rectangle(cr, clip.left, clip.top, clip.GetWidth(), clip.GetHeight());
        cairo_clip(cr);
        cairo_translate(cr, rc.left, rc.top);
        // The animation time is set before painting, so moving pictures show the frame for now.
        m_pane->setAnimationTime(CPaintManagerUI::Now());
        m_pane->paint(cr, {clip.left - rc.left, clip.top - rc.top, clip.GetWidth(), clip.GetHeight()});
        cairo_restore(cr);
        // Runs after each pane paint to keep the animation rectangles and timer current.
        followAnimations(clip);
    }
    // Bars are painted last, over the pane.
    for (auto* bar : {m_vScroll.get(), m_hScroll.get()}) {
        if (bar && bar->IsVisible() && paint.Intersects(bar->GetPos())) bar->DoPaint(cr, paint);
    }
}

}  // namespace ui
