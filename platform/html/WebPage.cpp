/*
 * Fetches a page, turns it into a laid-out HtmlDocument and paints it scrolled, with a text
 * selection tinted over it. navigate resolves the address against the current page and offers it
 * to onBeforeNavigate. It then either starts a background fetch, whose result arrives in fetched,
 * or loads at once through load; both paths end in setContent. setContent is the only place a
 * document is created, and it resets the selection, images, title and scroll first. Viewport
 * points become document points by adding the scroll offset before any hit test or selection, and
 * selections are byte offsets into the document runs' joined text.
 */
#include "platform/html/WebPage.h"

#include "platform/html/LineBreaks.h"
#include "platform/html/MarkupGuard.h"

#include <algorithm>
#include <cctype>

namespace html {
namespace {

// Reads a meta refresh content such as "  5 ; URL = 'a.html' ": the delay is 5, the text after the
// first ';' or ',' is trimmed to "URL = 'a.html'", the part after '=' becomes "'a.html'", and
// dropping the quotes leaves "a.html".
std::optional<WebPage::Refresh> parseRefresh(const std::string& content) {
    size_t pos = 0;
    while (pos < content.size() && std::isspace(static_cast<unsigned char>(content[pos]))) ++pos;
    size_t digits = pos;
    while (digits < content.size() && std::isdigit(static_cast<unsigned char>(content[digits]))) ++digits;
    // No digits, or more than six, rejects the whole content; six digits at most (999999) keep
    // std::stoi within int.
    if (digits == pos || digits - pos > 6) return std::nullopt;
    WebPage::Refresh refresh;
    refresh.delaySeconds = std::stoi(content.substr(pos, digits - pos));
    std::string rest = content.substr(digits);
    auto separator = rest.find_first_of(";,");
    // With no separator the address stays empty; refresh() then makes it the page's own address.
    if (separator == std::string::npos) return refresh;
    rest = rest.substr(separator + 1);
    litehtml::trim(rest);
    std::string lowered = rest;
    litehtml::lcase(lowered);
    // The "url" prefix is matched case-insensitively on a lowered copy, but the address is cut
    // from the original text so that its case is kept.
    if (lowered.rfind("url", 0) == 0) {
        auto equals = rest.find('=');
        rest = equals == std::string::npos ? std::string() : rest.substr(equals + 1);
        litehtml::trim(rest);
    }
    if (rest.size() >= 2 && (rest.front() == '\'' || rest.front() == '"')) {
        auto close = rest.find(rest.front(), 1);
        // An unclosed quote keeps everything after it; otherwise only the text between the quotes
        // is kept, so "'a.html' x" gives "a.html".
        rest = rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    refresh.url = rest;
    return refresh;
}

}  // namespace

WebPage::WebPage() : WebPage(Options{}) {}

// The initializer list relies on the header's member order: options_ is built before fonts_ reads
// its default family, and fonts_ and policy_ exist before container_ takes them.
WebPage::WebPage(Options options)
    : options_(std::move(options)), fonts_(options_.defaultFamily), container_(fonts_, policy_) {
    if (!options_.allowedRoot.empty()) policy_.setAllowedRoot(options_.allowedRoot);
    if (options_.loadRemoteResources) {
        // Remote pictures and style sheets reuse the page's own fetcher; a failed fetch becomes
        // nullopt, and its error text is dropped.
        policy_.setRemoteFetch([this](const std::string& url) -> std::optional<std::string> {
            FetchResult result = fetcher_.fetch(url);
            if (!result.ok) return std::nullopt;
            return std::move(result.body);
        });
    }
    container_.setDefaultFontSize(options_.defaultFontSize);
    container_.setClientSize(viewportWidth_, viewportHeight_);
}

// The document is released in the destructor body, before any member is destroyed, while the
// container and fonts it was built with are still alive.
WebPage::~WebPage() { document_.reset(); }

std::optional<std::string> WebPage::load(const std::string& url, std::string& finalUrl, std::string& error) {
    std::string scheme = ResourcePolicy::schemeOf(url);
    // finalUrl starts as the requested address and changes only when an http(s) fetch reports a
    // different final address.
    finalUrl = url;
    if (scheme == "http" || scheme == "https") {
        FetchResult result = fetcher_.fetch(url);
        if (!result.ok) {
            error = result.error;
            return std::nullopt;
        }
        if (!result.finalUrl.empty()) finalUrl = result.finalUrl;
        return std::move(result.body);
    }
    if (scheme == "file") {
        auto bytes = policy_.load(url);
        if (!bytes) error = "file outside the allowed folder or unreadable: " + url;
        return bytes;
    }
    error = "unsupported address: " + url;
    return std::nullopt;
}

// A relative address is resolved against the current page; an empty result falls back to the raw
// text. A cancel from onBeforeNavigate returns before anything changes, and cancelling the
// background fetch drops any older navigation still under way.
bool WebPage::navigate(const std::string& rawUrl) {
    std::string url = ResourcePolicy::resolve(rawUrl, url_);
    if (url.empty()) url = rawUrl;
    if (onBeforeNavigate && onBeforeNavigate(url)) return false;
    background_.cancel();
    // This is handled before load, which would reject the address as unsupported.
    if (url == "about:blank") return setContent("", url);
    const std::string scheme = ResourcePolicy::schemeOf(url);
    if (options_.fetchInBackground && (scheme == "http" || scheme == "https")) {
        // The lambda captures the requested url by value, so fetched can report it and use it when
        // the fetch gives no final address.
        background_.start(fetcher_, url, [this, url](FetchResult result) { fetched(url, std::move(result)); });
        return true;
    }
    std::string finalUrl, error;
    auto body = load(url, finalUrl, error);
    if (!body) {
        if (onNavigateError) onNavigateError(url, error);
        return false;
    }
    // On a failed load the old page stays shown, and only onNavigateError hears of it.
    return setContent(*body, finalUrl);
}

void WebPage::fetched(const std::string& url, FetchResult result) {
    if (!result.ok) {
        if (onNavigateError) onNavigateError(url, result.error);
        return;
    }
    setContent(result.body, result.finalUrl.empty() ? url : result.finalUrl);
}

// The selection is cleared first because its byte offsets refer to the old document's runs. The
// old document is released before its images are dropped. The guard caps the markup at 4u << 20 =
// 4194304 bytes and 10000 parse errors. If creation fails, url_ and the scroll are already reset
// and no document is left.
bool WebPage::setContent(const std::string& htmlText, const std::string& url) {
    background_.cancel();
    clearSelection();
    document_.reset();
    container_.dropImages();
    container_.setBaseUrl(url);
    container_.set_caption("");
    url_ = url;
    scrollX_ = scrollY_ = 0;
    MarkupLimits pageLimits;
    pageLimits.maxBytes = 4u << 20;
    pageLimits.maxParseErrors = 10000;
    document_ = HtmlDocument::create(keepLineBreaksApart(guardMarkup(htmlText, pageLimits)), container_);
    if (!document_) return false;
    document_->layout(viewportWidth_);
    if (onDocumentComplete) onDocumentComplete(url_);
    return true;
}

std::string WebPage::linkAt(int x, int y) const {
    if (!document_) return {};
    // Hit tests run in document coordinates, so the scroll offset is added to the viewport point.
    std::string href = document_->linkAt(x + scrollX_, y + scrollY_);
    if (href.empty()) return {};
    std::string resolved = ResourcePolicy::resolve(href, container_.baseUrl());
    return resolved.empty() ? href : resolved;
}

HitResult WebPage::elementAt(int x, int y) const {
    return document_ ? document_->elementAt(x + scrollX_, y + scrollY_) : HitResult{};
}

// This returns true whenever the point held a link, even if onBeforeNavigate cancelled the
// navigation or the load failed.
bool WebPage::click(int x, int y) {
    std::string target = linkAt(x, y);
    if (target.empty()) return false;
    navigate(target);
    return true;
}

std::optional<WebPage::Refresh> WebPage::refresh() const {
    if (!document_) return std::nullopt;
    // The first meta element with http-equiv "refresh" (any case) and parseable content wins;
    // unparseable ones are skipped.
    for (const auto& meta : document_->raw()->root()->select_all("meta")) {
        const char* equiv = meta->get_attr("http-equiv");
        const char* content = meta->get_attr("content");
        if (!equiv || !content || litehtml::t_strcasecmp(equiv, "refresh") != 0) continue;
        auto parsed = parseRefresh(content);
        if (!parsed) continue;
        parsed->url = parsed->url.empty() ? url_ : ResourcePolicy::resolve(parsed->url, container_.baseUrl());
        return parsed;
    }
    return std::nullopt;
}

bool WebPage::followRefresh() {
    auto target = refresh();
    // The delay is ignored here: the page navigates at once.
    return target && !target->url.empty() && navigate(target->url);
}

void WebPage::setViewport(int width, int height) {
    // Layout depends only on width, so a height change only re-clamps the scroll. The comparison
    // uses the raw width, before it is clamped to at least 1.
    bool relayout = width != viewportWidth_;
    viewportWidth_ = std::max(1, width);
    viewportHeight_ = std::max(0, height);
    container_.setClientSize(viewportWidth_, viewportHeight_);
    if (relayout && document_) document_->layout(viewportWidth_);
    setScrollPos(scrollX_, scrollY_);
}

int WebPage::contentHeight() const { return document_ ? document_->height() : 0; }

// The content width is never less than the viewport, so the horizontal scroll range is never
// negative.
int WebPage::contentWidth() const { return document_ ? std::max(viewportWidth_, document_->width()) : viewportWidth_; }

// With content 1000 high and a viewport 600 high, y is clamped to [0, 400]; content shorter than
// the viewport pins it to 0.
void WebPage::setScrollPos(int x, int y) {
    scrollX_ = std::clamp(x, 0, std::max(0, contentWidth() - viewportWidth_));
    scrollY_ = std::clamp(y, 0, std::max(0, contentHeight() - viewportHeight_));
}

// Everything is clipped to the damaged rectangle over a white fill. The selection boxes, which are
// in document coordinates, are shifted by the scroll and filled in a single translucent blue pass.
// Save and restore keep the clip from outliving the call.
void WebPage::paint(cairo_t* cr, const litehtml::position& clip) {
    cairo_save(cr);
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (document_) document_->draw(cr, -scrollX_, -scrollY_, clip);
    if (document_ && hasSelection()) {
        // Ordering the two offsets lets a selection dragged upwards or backwards select the same
        // text.
        const auto [from, to] = std::minmax(*selectionAnchor_, selectionFocus_);
        cairo_set_source_rgba(cr, 0.2, 0.6, 1.0, 0.3);
        for (const auto& box : boxesBetween(document_->runs(), from, to, measure()))
            cairo_rectangle(cr, box.x - scrollX_, box.y - scrollY_, box.width, box.height);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

TextMeasure WebPage::measure() {
    return [this](const std::string& text, litehtml::uint_ptr font) { return fonts_.textWidth(text.c_str(), font); };
}

void WebPage::selectBetween(int x0, int y0, int x1, int y1) {
    if (!document_) return clearSelection();
    // The runs are fetched once and shared by both offset lookups.
    const std::vector<TextRun> runs = document_->runs();
    selectionAnchor_ = offsetAt(runs, x0 + scrollX_, y0 + scrollY_, measure());
    selectionFocus_ = offsetAt(runs, x1 + scrollX_, y1 + scrollY_, measure());
}

std::string WebPage::selectedText() const {
    if (!document_ || !hasSelection()) return {};
    std::string text;
    for (const TextRun& run : document_->runs()) text += run.text;
    const auto [from, to] = std::minmax(*selectionAnchor_, selectionFocus_);
    // An anchor past the text's end gives nothing; a range running past the end is cut at it.
    // Trailing line breaks are dropped, so a selection ending after a block's end copies no
    // newline.
    std::string piece = from < text.size() ? text.substr(from, to - from) : std::string();
    while (!piece.empty() && piece.back() == '\n') piece.pop_back();
    return piece;
}

}  // namespace html
