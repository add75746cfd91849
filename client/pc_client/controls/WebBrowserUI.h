// A control that shows one web page: fetched over http(s) or read from a file
// below the installation root, laid out and drawn in the control; it never
// runs scripts. Every navigation (a link click, a meta refresh, Navigate) is
// first offered to the owner's event handler, which may cancel it. A page
// fetched from the network comes through the window's loop, the old page
// shown until then. A drag selects text, which Ctrl+C copies.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/pc_client/controls/WebBrowserEventHandler.h"
#include "platform/uikit/ControlUI.h"

namespace html {
class WebPage;
}

namespace ui {

class CWebBrowserUI : public CControlUI {
public:
    CWebBrowserUI();
    ~CWebBrowserUI() override;

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    void SetWebBrowserEventHandler(CWebBrowserEventHandler* handler) { m_eventHandler = handler; }
    CWebBrowserEventHandler* GetWebBrowserEventHandler() const { return m_eventHandler; }

    const std::wstring& GetHomePage() const { return m_homePage; }
    void SetHomePage(const std::wstring& url) { m_homePage = url; }
    // Where the home page is: a relative path names a page below the
    // installation's root.
    std::wstring HomePageAddress() const;
    bool IsAutoNavigation() const { return m_autoNavigate; }
    void SetAutoNavigation(bool on) { m_autoNavigate = on; }

    // Offers the address to the handler, then loads and shows it. True when
    // a new page is shown or on its way.
    virtual bool Navigate(const std::wstring& url);
    std::wstring GetUrl() const;
    std::wstring GetPageText() const;
    std::wstring GetSelectedText() const;

    void DoInit() override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void SetPos(Rect rc, bool needInvalidate = true) override;
    void DoEvent(TEventUI& event) override;
    void DoPaint(cairo_t* cr, const Rect& paint) override;

protected:
    // Makes the control's document; the base makes a page browser and,
    // with auto-navigation, opens the home page.
    virtual bool DoCreateControl();
    // True when the handler cancels the navigation to `url`.
    bool OfferNavigation(const std::wstring& url);

private:
    void OnPageComplete(const std::string& url);
    void ScheduleRefresh();

    std::unique_ptr<html::WebPage> m_page;
    CWebBrowserEventHandler* m_eventHandler = nullptr;
    std::wstring m_homePage;
    bool m_autoNavigate = true;
    bool m_refreshPending = false;
    // Where the left button went down, while it is down.
    std::optional<Point> m_pressAt;
};

}  // namespace ui
