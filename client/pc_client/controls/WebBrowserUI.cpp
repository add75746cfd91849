/*
 * Hosts an html::WebPage inside a UI control. It sizes the page's viewport to the control's
 * rectangle, paints the page clipped to the area being redrawn, and turns mouse, key, wheel and
 * timer events into selection, link clicks, copying, scrolling and meta refreshes. Navigations the
 * page starts go through OfferNavigation, and finished pages go through OnPageComplete, which
 * tells the handler and then arms the refresh timer from the page's meta refresh. A pending
 * refresh is tracked by m_refreshPending and dropped by each Navigate.
 */
#include "client/pc_client/controls/WebBrowserUI.h"

#include <algorithm>

#include "platform/html/WebPage.h"
#include "platform/uikit/AttributeParser.h"
#include "platform/uikit/Clipboard.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/WheelStep.h"
#include "platform/uikit/WindowMessages.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

// The control timer that follows a page's meta refresh.
constexpr uint32_t kRefreshTimer = 1;

}  // namespace

CWebBrowserUI::CWebBrowserUI() = default;

CWebBrowserUI::~CWebBrowserUI() = default;

std::wstring CWebBrowserUI::GetClass() const { return L"WebBrowserUI"; }

void* CWebBrowserUI::GetInterface(std::wstring_view name) {
    if (name == L"WebBrowser") return this;
    return CControlUI::GetInterface(name);
}

void CWebBrowserUI::DoInit() { DoCreateControl(); }

bool CWebBrowserUI::DoCreateControl() {
    html::WebPage::Options options;
    // Local files can be read only below the installation path.
    options.allowedRoot = win::WideToUtf8(CPaintManagerUI::GetInstancePath());
    // The window goes on answering while a page comes.
    options.fetchInBackground = true;
    m_page = std::make_unique<html::WebPage>(options);
    // The page's callback returns true to cancel, the same value the handler sets.
    m_page->onBeforeNavigate = [this](const std::string& url) { return OfferNavigation(win::Utf8ToWide(url)); };
    m_page->onDocumentComplete = [this](const std::string& url) { OnPageComplete(url); };
    m_page->onNavigateError = [this](const std::string& url, const std::string& error) {
        if (m_eventHandler) m_eventHandler->NavigateError(this, win::Utf8ToWide(url), win::Utf8ToWide(error));
    };
    // The viewport is kept at least 1 pixel wide and at least 0 high, even before the control has
    // a size.
    m_page->setViewport(std::max(1, GetWidth()), std::max(0, GetHeight()));
    if (m_autoNavigate && !m_homePage.empty()) Navigate(HomePageAddress());
    return true;
}

// A home page given as a plain relative path is a page of the installation.
std::wstring CWebBrowserUI::HomePageAddress() const {
    const bool relativePath =
        m_homePage.find(L"://") == std::wstring::npos && m_homePage[0] != L'/' && m_homePage.rfind(L"about:", 0) != 0;
    if (!relativePath) return m_homePage;
    std::wstring root = CPaintManagerUI::GetInstancePath();
    // Without an installation root, the relative path is used unchanged.
    if (root.empty()) return m_homePage;
    if (root.back() != L'/') root += L'/';
    return L"file://" + root + m_homePage;
}

bool CWebBrowserUI::OfferNavigation(const std::wstring& url) {
    bool cancel = false;
    if (m_eventHandler) m_eventHandler->BeforeNavigate2(this, url, cancel);
    return cancel;
}

bool CWebBrowserUI::Navigate(const std::wstring& url) {
    if (!m_page) return false;
    // A refresh armed by the previous page must not fire on the new one, so its timer is killed
    // first.
    if (m_manager) m_manager->KillTimer(this, kRefreshTimer);
    m_refreshPending = false;
    bool shown = m_page->navigate(win::WideToUtf8(url));
    Invalidate();
    return shown;
}

std::wstring CWebBrowserUI::GetUrl() const { return m_page ? win::Utf8ToWide(m_page->url()) : std::wstring(); }

std::wstring CWebBrowserUI::GetPageText() const { return m_page ? win::Utf8ToWide(m_page->text()) : std::wstring(); }

std::wstring CWebBrowserUI::GetSelectedText() const {
    return m_page ? win::Utf8ToWide(m_page->selectedText()) : std::wstring();
}

void CWebBrowserUI::OnPageComplete(const std::string& url) {
    Invalidate();
    std::wstring wideUrl = win::Utf8ToWide(url);
    // Both handler calls get the same address, NavigateComplete2 first, and the refresh is armed
    // only after both.
    if (m_eventHandler) {
        m_eventHandler->NavigateComplete2(this, wideUrl);
        m_eventHandler->DocumentComplete(this, wideUrl);
    }
    ScheduleRefresh();
}

void CWebBrowserUI::ScheduleRefresh() {
    auto refresh = m_page->refresh();
    if (!refresh || refresh->url.empty() || !m_manager) return;
    // A page that refreshes itself waits at least a second, so it cannot
    // keep the window busy reloading.
    bool self = refresh->url == m_page->url();
    // A page that refreshes itself with a delay of 0 waits 1000 ms. A refresh to another address
    // may be immediate. Any delay is capped at one day, 86,400,000 ms, which fits in uint32_t.
    uint32_t delay = static_cast<uint32_t>(std::clamp(refresh->delaySeconds, self ? 1 : 0, 24 * 3600)) * 1000;
    // The pending flag follows whether the timer was actually set.
    m_refreshPending = m_manager->SetTimer(this, kRefreshTimer, delay);
}

void CWebBrowserUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"homepage")
        SetHomePage(value);
    else if (name == L"autonavi")
        SetAutoNavigation(ParseBool(value));
    else
        CControlUI::SetAttribute(name, value);
}

void CWebBrowserUI::SetPos(Rect rc, bool needInvalidate) {
    CControlUI::SetPos(rc, needInvalidate);
    // The viewport follows each move or resize with the same bounds as at creation.
    if (m_page) m_page->setViewport(std::max(1, rc.GetWidth()), std::max(0, rc.GetHeight()));
}

void CWebBrowserUI::DoEvent(TEventUI& event) {
    if (!m_page) {
        CControlUI::DoEvent(event);
        return;
    }
    const Rect& rc = GetPos();
    // Mouse points are turned into page coordinates relative to the control's top-left corner.
    const Point local{event.ptMouse.x - rc.left, event.ptMouse.y - rc.top};
    switch (event.Type) {
        case UIEVENT_BUTTONDOWN:
            // A press starts a new drag and clears the old selection.
            m_pressAt = local;
            m_page->clearSelection();
            Invalidate();
            return;
        case UIEVENT_MOUSEMOVE:
            // A move with no press, or at the press point itself, falls through to the base.
            if (!m_pressAt || local == *m_pressAt) break;
            m_page->selectBetween(m_pressAt->x, m_pressAt->y, local.x, local.y);
            Invalidate();
            return;
        case UIEVENT_BUTTONUP:
            m_pressAt.reset();
            // A drag selected: it was no click on a link.
            if (!m_page->hasSelection() && rc.Contains(event.ptMouse)) m_page->click(local.x, local.y);
            Invalidate();
            return;
        case UIEVENT_KEYDOWN:
            // Ctrl+C or Ctrl+Insert copies the selection; the key is consumed even when nothing is
            // selected.
            if ((event.wKeyState & UIKEY_CONTROL) && (event.chKey == L'C' || event.chKey == VK_INSERT)) {
                if (m_page->hasSelection()) SetClipboardText(GetSelectedText());
                return;
            }
            break;
        case UIEVENT_RBUTTONDOWN:
        case UIEVENT_CONTEXTMENU:
            // Right-button events never reach the base, whatever the handler answers.
            if (m_eventHandler) m_eventHandler->ShowContextMenu(this, event.ptMouse);
            return;
        case UIEVENT_SCROLLWHEEL: {
            // The wheel's step comes from wParam and the control's height, and is added to the
            // vertical scroll only.
            const int step = WheelScrollDistance(static_cast<intptr_t>(event.wParam), m_rcItem.GetHeight());
            m_page->setScrollPos(m_page->scrollX(), m_page->scrollY() + step);
            Invalidate();
            return;
        }
        case UIEVENT_TIMER:
            // The timer is killed before the refresh is followed, so each meta refresh fires once.
            // Other timers go to the base.
            if (event.wParam == kRefreshTimer && m_refreshPending) {
                m_manager->KillTimer(this, kRefreshTimer);
                m_refreshPending = false;
                m_page->followRefresh();
                Invalidate();
                return;
            }
            break;
        default:
            break;
    }
    CControlUI::DoEvent(event);
}

void CWebBrowserUI::DoPaint(cairo_t* cr, const Rect& paint) {
    CControlUI::DoPaint(cr, paint);
    if (!m_page) return;
    // Only the overlap of the redraw area and the control is painted. The translation lets the
    // page draw in its own coordinates. For a control at (100,50) and an overlap starting at
    // (120,60), the page gets the rectangle starting at (20,10).
    Rect clip = paint.Intersect(GetPos());
    if (clip.IsEmpty()) return;
    const Rect& rc = GetPos();
    cairo_save(cr);
    cairo_rectangle(cr, clip.left, clip.top, clip.GetWidth(), clip.GetHeight());
    cairo_clip(cr);
    cairo_translate(cr, rc.left, rc.top);
    m_page->paint(cr, {clip.left - rc.left, clip.top - rc.top, clip.GetWidth(), clip.GetHeight()});
    cairo_restore(cr);
}

}  // namespace ui
