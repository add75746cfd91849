#pragma once

#include "platform/html/BackgroundFetch.h"
#include "platform/html/CairoContainer.h"
#include "platform/html/FontSet.h"
#include "platform/html/HtmlDocument.h"
#include "platform/html/PageFetcher.h"
#include "platform/html/ResourcePolicy.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace html {

// The page a browser control shows: fetched (http, https, or a file below the allowed
// root), laid out and drawn; never runs scripts. Every navigation, whether asked for by
// the owner, a link click or a meta refresh, is first offered to onBeforeNavigate, which
// may cancel it; addresses of other schemes reach the owner that way and go no further.
class WebPage {
public:
    struct Options {
        std::filesystem::path allowedRoot;  // local pages, pictures and style sheets below it
        bool loadRemoteResources = false;   // pictures and style sheets over http(s)
        // http(s) pages are fetched on a thread of their own and shown from the calling
        // thread's GLib loop, the old page staying until then.
        bool fetchInBackground = false;
        std::string defaultFamily = "WenQuanYi Micro Hei";
        int defaultFontSize = 16;
    };
    struct Refresh {
        int delaySeconds = 0;
        std::string url;  // absolute; the page itself when the refresh names no address
    };

    // Returns true to cancel the navigation.
    std::function<bool(const std::string& url)> onBeforeNavigate;
    std::function<void(const std::string& url)> onDocumentComplete;
    std::function<void(const std::string& url, const std::string& error)> onNavigateError;

    WebPage();
    explicit WebPage(Options options);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    PageFetcher& fetcher() { return fetcher_; }

    // Offers the address to onBeforeNavigate, then loads and shows it. "about:blank"
    // shows an empty page. Returns true when a new page is shown, or, fetching in the
    // background, when its fetch started; a newer navigation drops one under way.
    bool navigate(const std::string& url);
    // A page is being fetched in the background.
    bool loading() const { return background_.busy(); }
    // Shows the given text as the page at url (no before-navigate; the caller fetched it).
    bool setContent(const std::string& html, const std::string& url);

    // A click at a viewport point: a link there is resolved and navigated to.
    // Returns true when the point held a link.
    bool click(int x, int y);
    std::string linkAt(int x, int y) const;  // resolved address of the link under the point
    HitResult elementAt(int x, int y) const;

    std::optional<Refresh> refresh() const;  // the page's meta refresh, if any
    bool followRefresh();                    // navigates to it (offered as usual)

    void setViewport(int width, int height);
    int contentHeight() const;
    int contentWidth() const;
    int scrollX() const { return scrollX_; }
    int scrollY() const { return scrollY_; }
    void setScrollPos(int x, int y);
    void paint(cairo_t* cr, const litehtml::position& clip);

    // Selection by character, from the character boundary nearest to (x0, y0) to the
    // one nearest to (x1, y1), viewport coordinates; a new page drops it.
    void selectBetween(int x0, int y0, int x1, int y1);
    void clearSelection() { selectionAnchor_.reset(); }
    bool hasSelection() const { return selectionAnchor_ && *selectionAnchor_ != selectionFocus_; }
    std::string selectedText() const;

    const std::string& url() const { return url_; }
    std::string title() const { return container_.caption(); }
    std::string text() const { return document_ ? document_->text() : std::string(); }

private:
    std::optional<std::string> load(const std::string& url, std::string& finalUrl, std::string& error);
    void fetched(const std::string& url, FetchResult result);
    TextMeasure measure();

    Options options_;
    ResourcePolicy policy_;
    PageFetcher fetcher_;
    FontSet fonts_;
    CairoContainer container_;
    std::unique_ptr<HtmlDocument> document_;
    std::string url_;
    int viewportWidth_ = 800;
    int viewportHeight_ = 600;
    int scrollX_ = 0;
    int scrollY_ = 0;
    // Byte offsets into the runs' text of the page.
    std::optional<size_t> selectionAnchor_;
    size_t selectionFocus_ = 0;
    // Last, so that it ends (and cancels its fetches) before the rest.
    BackgroundFetch background_;
};

}  // namespace html
