// What a window learns from the browser controls it owns: navigations it may
// cancel, completed pages, errors, the context menu, and, for chat panes, the
// moment their document is ready for its page skeleton.
#pragma once

#include <string>

#include "platform/uikit/UIBase.h"

namespace ui {

class CWebBrowserUI;
class CHtmlContainerUI;

class CWebBrowserEventHandler {
public:
    virtual ~CWebBrowserEventHandler() = default;

    // Before the control leaves its page for `url` (a link click, a meta
    // refresh, or a navigation asked for): set `cancel` to keep the page.
    virtual void BeforeNavigate2(CWebBrowserUI* browser, const std::wstring& url, bool& cancel) {
        (void)browser, (void)url, (void)cancel;
    }
    virtual void NavigateComplete2(CWebBrowserUI* browser, const std::wstring& url) { (void)browser, (void)url; }
    virtual void DocumentComplete(CWebBrowserUI* browser, const std::wstring& url) { (void)browser, (void)url; }
    virtual void NavigateError(CWebBrowserUI* browser, const std::wstring& url, const std::wstring& error) {
        (void)browser, (void)url, (void)error;
    }
    // A chat pane's document can take its page skeleton now.
    virtual void documentReady(CHtmlContainerUI* container) { (void)container; }
    // A right click at a client point; true when the window showed its own
    // menu (the control then shows none).
    virtual bool ShowContextMenu(CWebBrowserUI* browser, Point pt) {
        (void)browser, (void)pt;
        return false;
    }
};

}  // namespace ui
