/*
 * Shows a chat as a stack of blocks under one page. setPage parses the page once and builds a
 * shared style sheet from its style elements, stylesheet links and body style attribute, plus
 * fixed overrides. Each appended fragment becomes its own small document that uses that sheet.
 * Blocks are laid out only when they come into view, at the end, or when their text is needed.
 * Until then each counts with estimatedHeight_, and their tops are kept cumulative by placeFrom.
 * Public queries call layoutView first, which lays out what is in view and clamps the scroll. A
 * selection is two TextPoints, a block index and a byte offset into that block's joined text runs.
 */
#include "platform/html/ChatPane.h"

#include "platform/html/LineBreaks.h"
#include "platform/html/MarkupGuard.h"

#include <algorithm>

namespace html {
namespace {

// Blocks are stacked by the pane: the body's vertical margins are the pane's, and the
// body's background is painted once behind all blocks.
constexpr const char* kBlockOverrides =
    "html, body { background-color: transparent !important; background-image: none !important; }"
    "body { margin-top: 0 !important; margin-bottom: 0 !important; }";

// The rel value is lowercased and matched as a substring, so "Alternate StyleSheet" counts as a
// style sheet too.
bool isStyleSheetLink(const litehtml::element::ptr& link) {
    const char* rel = link->get_attr("rel");
    std::string value = rel ? rel : "";
    litehtml::lcase(value);
    return value.find("stylesheet") != std::string::npos;
}

// May return null when the page has no body element; callers check for this.
litehtml::element::ptr bodyOf(const HtmlDocument& document) { return document.raw()->root()->select_one("body"); }

// What one block may show. Chat lines hold far less; the bound keeps what a block costs
// the layout engine small whatever a peer sends.
MarkupLimits blockLimits() {
    MarkupLimits limits;
    limits.maxUnits = 1000;
    return limits;
}

// Fragments up to this size wait for their layout to be checked (most never come into
// view in a flood); larger ones are cut at once, so that a waiting block stays small.
constexpr size_t kCheckedLaterBytes = 4096;

}  // namespace

ChatPane::ChatPane() : ChatPane(Options{}) {}

// The first height estimate is the font size plus 4, so a default of 16 gives 20 px for every
// block until one is laid out. An empty allowed root leaves the policy's own setting.
ChatPane::ChatPane(Options options)
    : options_(std::move(options)), fonts_(options_.defaultFamily), container_(fonts_, policy_) {
    if (!options_.allowedRoot.empty()) policy_.setAllowedRoot(options_.allowedRoot);
    container_.setDefaultFontSize(options_.defaultFontSize);
    estimatedHeight_ = options_.defaultFontSize + 4;
    container_.setClientSize(viewportWidth_, viewportHeight_);
}

ChatPane::~ChatPane() {
    // Documents hand their fonts back to the container, so they go first.
    blocks_.clear();
    page_.reset();
}

// Blocks, selection and scroll are reset before parsing. If parsing fails the blocks are already
// gone, while the previous page and its styles stay.
bool ChatPane::setPage(const std::string& pageHtml, const std::string& baseUrl) {
    blocks_.clear();
    appended_ = false;
    clearSelection();
    scrollX_ = scrollY_ = 0;
    container_.setBaseUrl(baseUrl);
    auto page = HtmlDocument::create(pageHtml, container_);
    if (!page) return false;
    page->layout(viewportWidth_);
    auto document = page->raw();
    auto styles = std::make_unique<litehtml::css>();
    // A null media list means the rules are parsed with no media condition.
    const litehtml::media_query_list::ptr allMedia;
    for (const auto& style : document->root()->select_all("style")) {
        std::string text;
        style->get_text(text);
        styles->parse_stylesheet(text.c_str(), container_.baseUrl().c_str(), document, allMedia);
    }
    // sheetBase starts as the page base, and import_css replaces it with the sheet's URL so the
    // sheet's relative URLs resolve there.
    for (const auto& link : document->root()->select_all("link")) {
        const char* href = link->get_attr("href");
        if (!href || !isStyleSheetLink(link)) continue;
        std::string text, sheetBase = container_.baseUrl();
        container_.import_css(text, href, sheetBase);
        if (!text.empty()) styles->parse_stylesheet(text.c_str(), sheetBase.c_str(), document, allMedia);
    }
    // page_ must be set before pageBodyStyle, which reads the body of *page_.
    page_ = std::move(page);
    // Blocks get fresh bodies of their own, so the page body's inline style is turned into a body
    // rule they share.
    std::string bodyRule = "body {" + pageBodyStyle() + "}";
    styles->parse_stylesheet(bodyRule.c_str(), container_.baseUrl().c_str(), document, allMedia);
    // The overrides are parsed after the page's rules. Their !important declarations win, leaving
    // backgrounds and vertical body margins to the pane.
    styles->parse_stylesheet(kBlockOverrides, "", document, allMedia);
    // The sheet must be sorted before documents use it.
    styles->sort_selectors();
    pageStyles_ = std::move(styles);

    auto body = bodyOf(*page_);
    background_ = body ? body->get_color("background-color", false, litehtml::web_color(255, 255, 255))
                       : litehtml::web_color(255, 255, 255);
    // paint draws the background opaque, so a transparent body colour becomes white.
    if (background_.alpha == 0) background_ = litehtml::web_color(255, 255, 255);
    marginTop_ = body ? body->margin_top() : 0;
    marginBottom_ = body ? body->margin_bottom() : 0;
    return true;
}

std::string ChatPane::pageBodyStyle() const {
    auto body = bodyOf(*page_);
    const char* style = body ? body->get_attr("style") : nullptr;
    std::string text = style ? style : "";
    // A style attribute cannot close the rule it is put in.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '{' || c == '}'; }), text.end());
    return text;
}

void ChatPane::layoutBlock(Block& block) {
    // Large blocks were already guarded in append; all other blocks are guarded here.
    const std::string html = keepLineBreaksApart(block.guarded ? block.html : guardMarkup(block.html, blockLimits()));
    block.document =
        HtmlDocument::create("<html><body><div>" + html + "</div></body></html>", container_, pageStyles_.get());
    // An empty html string is what marks a block as laid out, for heightOf, layoutRange and
    // laidOutBlockCount. swap also frees its memory. A block whose document fails is laid out too,
    // with a height of 0.
    std::string().swap(block.html);
    if (!block.document) {
        block.height = block.width = 0;
        return;
    }
    // The width is the larger of what layout returned and the document's own width.
    block.width = block.document->layout(viewportWidth_);
    block.width = std::max(block.width, block.document->width());
    block.height = block.document->height();
    // Blocks not yet laid out are counted at the last non-zero height laid out.
    if (block.height > 0) estimatedHeight_ = block.height;
}

// Blocks not yet laid out all share the current estimate.
int ChatPane::heightOf(const Block& block) const { return block.html.empty() ? block.height : estimatedHeight_; }

// The range is clamped to valid indices, and blocks already laid out are skipped. Returns false
// when nothing new was laid out.
bool ChatPane::layoutRange(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, blockCount() - 1);
    int changed = -1;
    const int estimate = estimatedHeight_;
    for (int i = last; i >= first; --i) {
        Block& block = blocks_[static_cast<size_t>(i)];
        if (block.document || block.html.empty()) continue;
        layoutBlock(block);
        changed = i;
    }
    if (changed < 0) return false;
    // Only blocks from the first one laid out downward move, unless the estimate changed. In that
    // case every unlaid block above moved too, so all tops are recomputed from 0.
    placeFrom(estimatedHeight_ == estimate ? changed : 0);
    return true;
}

// Tops are cumulative from the body's top margin. With marginTop_ 8 and heights 20 and 30, the
// tops are 8, 28 and 58.
void ChatPane::placeFrom(int index) {
    for (size_t i = static_cast<size_t>(std::max(index, 0)); i < blocks_.size(); ++i)
        blocks_[i].top = i == 0 ? marginTop_ : blocks_[i - 1].top + heightOf(blocks_[i - 1]);
}

void ChatPane::layoutAll() {
    layoutRange(0, blockCount() - 1);
    setScrollPos(scrollX_, scrollY_);
}

// Counts blocks with empty html, which includes those whose document failed.
int ChatPane::laidOutBlockCount() const {
    return static_cast<int>(
        std::count_if(blocks_.begin(), blocks_.end(), [](const Block& block) { return block.html.empty(); }));
}

bool ChatPane::append(const std::string& fragment) {
    if (!page_) return false;
    // Once the limit is passed, the next append empties the pane rather than dropping only the
    // oldest blocks.
    if (blockCount() > maxBlockCount_) clear();
    Block block;
    block.guarded = fragment.size() > kCheckedLaterBytes;
    block.html = block.guarded ? guardMarkup(fragment, blockLimits()) : fragment;
    // An empty fragment becomes a space so the block is not taken as already laid out.
    if (block.html.empty()) block.html = " ";
    block.top = blocksBottom();
    blocks_.push_back(std::move(block));
    appended_ = true;
    return true;
}

int ChatPane::blocksBottom() const {
    return blocks_.empty() ? marginTop_ : blocks_.back().top + heightOf(blocks_.back());
}

void ChatPane::showEnd() {
    // The last blocks, as many as fill the view, are laid out; those above keep their
    // estimated height until they come into view.
    int covered = 0;
    int first = blockCount() - 1;
    // Each layoutRange can move tops and change the estimate, so heights are read after it.
    for (; first >= 0 && covered < viewportHeight_; --first) {
        layoutRange(first, first);
        covered += heightOf(blocks_[static_cast<size_t>(first)]);
    }
    // With a bottom of 500, marginBottom_ of 8 and a 300 px view, scrollY_ becomes 208.
    scrollY_ = std::max(0, blocksBottom() + marginBottom_ - viewportHeight_);
}

void ChatPane::layoutView() {
    if (appended_ && autoScroll_) showEnd();
    appended_ = false;
    // Laying out the blocks in view changes their heights and so what is in view: again
    // until every block in view is laid out.
    for (;;) {
        // The horizontal range comes from the widest block, and the vertical range from the last
        // block's bottom plus the bottom margin.
        scrollX_ = std::clamp(scrollX_, 0, std::max(0, widestBlock() - viewportWidth_));
        scrollY_ = std::clamp(scrollY_, 0, std::max(0, blocksBottom() + marginBottom_ - viewportHeight_));
        // The tops are sorted and bottoms never decrease, so binary searches find the first block
        // reaching below scrollY_ and the first starting at or past the view's end.
        auto below = std::partition_point(blocks_.begin(), blocks_.end(),
                                          [&](const Block& block) { return block.top + heightOf(block) <= scrollY_; });
        auto after = std::partition_point(below, blocks_.end(),
                                          [&](const Block& block) { return block.top < scrollY_ + viewportHeight_; });
        if (below == after ||
            !layoutRange(static_cast<int>(below - blocks_.begin()), static_cast<int>(after - blocks_.begin()) - 1))
            break;
    }
}

// Returns how many of the next count appends would still be shown. With maxBlockCount_ 100 and 95
// blocks, fill is 101 and beforeClear is 6. So 6 appends keep all 6, while 7 keep 1, because the
// 7th finds 101 blocks and clears them.
int ChatPane::keptOfNext(int count) const {
    // Each append that finds more than maxBlockCount_ blocks empties the pane first.
    const int fill = std::max(1, maxBlockCount_ + 1);
    const int beforeClear = std::max(0, fill - blockCount());
    if (count <= beforeClear) return std::max(0, count);
    return (count - beforeClear - 1) % fill + 1;
}

// The page, its styles and the background stay. Only the blocks, the picture cache, the selection
// and the scroll are dropped.
void ChatPane::clear() {
    blocks_.clear();
    appended_ = false;
    container_.dropImages();
    clearSelection();
    scrollX_ = scrollY_ = 0;
}

// Width is at least 1 and height at least 0. Only a width change needs a new layout, since height
// does not change how blocks wrap.
void ChatPane::setViewport(int width, int height) {
    width = std::max(1, width);
    height = std::max(0, height);
    bool relayoutNeeded = width != viewportWidth_;
    viewportWidth_ = width;
    viewportHeight_ = height;
    container_.setClientSize(width, height);
    if (relayoutNeeded) relayout();
    setScrollPos(scrollX_, scrollY_);
}

// Only blocks that have documents are laid out again. Unlaid blocks keep the estimate, and every
// top is recomputed.
void ChatPane::relayout() {
    for (auto& block : blocks_) {
        if (!block.document) continue;
        block.width = std::max(block.document->layout(viewportWidth_), block.document->width());
        block.height = block.document->height();
    }
    placeFrom(0);
}

int ChatPane::contentHeight() {
    layoutView();
    return blocksBottom() + marginBottom_;
}

// Never narrower than the viewport, so the horizontal range is never negative.
int ChatPane::widestBlock() const {
    int width = viewportWidth_;
    for (const auto& block : blocks_) width = std::max(width, block.width);
    return width;
}

int ChatPane::contentWidth() {
    layoutView();
    return widestBlock();
}

int ChatPane::scrollX() {
    layoutView();
    return scrollX_;
}

int ChatPane::scrollY() {
    layoutView();
    return scrollY_;
}

// The view is laid out first so the ranges reflect current heights.
void ChatPane::setScrollPos(int x, int y) {
    layoutView();
    scrollX_ = std::clamp(x, 0, horizontalRange());
    scrollY_ = std::clamp(y, 0, verticalRange());
}

void ChatPane::scrollToEnd() {
    if (autoScroll_) showEnd();
    setScrollPos(scrollX_, scrollY_);
}

// Returns false when the URL resolves to nothing or the policy refuses or cannot read it. Any
// earlier background is then kept.
bool ChatPane::setBodyBackground(const std::string& url, bool fixed) {
    std::string resolved = ResourcePolicy::resolve(url, container_.baseUrl());
    auto bytes = resolved.empty() ? std::nullopt : policy_.load(resolved);
    return bytes && setBodyBackgroundImage(*bytes, fixed);
}

bool ChatPane::setBodyBackgroundImage(std::string_view bytes, bool fixed) {
    Surface picture = decodeImage(bytes);
    if (!picture) return false;
    backgroundPicture_ = std::move(picture);
    backgroundFixed_ = fixed;
    return true;
}

// The clip is in pane coordinates. Animated boxes are cleared first so they list only this paint's
// frames.
void ChatPane::paint(cairo_t* cr, const litehtml::position& clip) {
    layoutView();
    container_.clearAnimatedBoxes();
    container_.setAnimation(animatedPictures_, animationTime_);
    cairo_save(cr);
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, background_.red / 255.0, background_.green / 255.0, background_.blue / 255.0, 1.0);
    cairo_paint(cr);
    if (backgroundPicture_) {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(backgroundPicture_.get());
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        // A scrolling background is shifted by the scroll offset so it moves with the content.
        // With scrollY_ 100, pane row 0 shows picture row 100.
        if (!backgroundFixed_) {
            cairo_matrix_t matrix;
            cairo_matrix_init_translate(&matrix, scrollX_, scrollY_);
            cairo_pattern_set_matrix(pattern, &matrix);
        }
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_pattern_destroy(pattern);
    }
    // A clip top that falls in the top margin gives -1, so drawing starts at block 0.
    int first = std::max(0, blockIndexAt(scrollY_ + clip.y));
    for (int i = first; i < blockCount(); ++i) {
        const Block& block = blocks_[static_cast<size_t>(i)];
        int y = block.top - scrollY_;
        // Tops increase, so once a block starts below the clip, none after it can show.
        if (y >= clip.bottom()) break;
        if (y + heightOf(block) <= clip.y || !block.document) continue;
        block.document->draw(cr, -scrollX_, y, clip);
        if (!hasSelection()) continue;
        const auto [first, last] = std::minmax(selectionAnchor_, selectionFocus_);
        if (i < first.block || i > last.block) continue;
        // Blocks inside the selection are highlighted whole. The first starts at its offset and
        // the last stops at its offset.
        const size_t from = i == first.block ? first.offset : 0;
        const size_t to = i == last.block ? last.offset : std::string::npos;
        cairo_set_source_rgba(cr, 0.2, 0.6, 1.0, 0.3);
        for (const auto& box : boxesBetween(block.document->runs(), from, to, measure()))
            cairo_rectangle(cr, box.x - scrollX_, y + box.y, box.width, box.height);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// upper_bound finds the last block starting at or above contentY. Returns -1 above the first block
// or past that block's bottom, as in the bottom margin.
int ChatPane::blockIndexAt(int contentY) const {
    auto after = std::upper_bound(blocks_.begin(), blocks_.end(), contentY,
                                  [](int y, const Block& block) { return y < block.top; });
    if (after == blocks_.begin()) return -1;
    const Block& block = *std::prev(after);
    if (contentY >= block.top + heightOf(block)) return -1;
    return static_cast<int>(std::prev(after) - blocks_.begin());
}

// Pane coordinates become block-local ones by adding the scroll and subtracting the block's top.
std::string ChatPane::linkAt(int x, int y) {
    layoutView();
    int index = blockIndexAt(y + scrollY_);
    if (index < 0 || !blocks_[static_cast<size_t>(index)].document) return {};
    const Block& block = blocks_[static_cast<size_t>(index)];
    return block.document->linkAt(x + scrollX_, y + scrollY_ - block.top);
}

HitResult ChatPane::elementAt(int x, int y) {
    layoutView();
    int index = blockIndexAt(y + scrollY_);
    if (index >= 0 && !blocks_[static_cast<size_t>(index)].document) return {};
    // A point outside every block reports the page body; a block whose document failed reports
    // nothing.
    if (index < 0) return page_ ? HitResult{true, "body", false, {}} : HitResult{};
    const Block& block = blocks_[static_cast<size_t>(index)];
    return block.document->elementAt(x + scrollX_, y + scrollY_ - block.top);
}

// The function captures this, so it must not outlive the pane.
TextMeasure ChatPane::measure() {
    return
        [this](const std::string& text, litehtml::uint_ptr font) { return container_.text_width(text.c_str(), font); };
}

// The block is laid out first so its runs exist. The index must be valid.
std::vector<TextRun> ChatPane::runsOf(int index) {
    layoutRange(index, index);
    const auto& document = blocks_[static_cast<size_t>(index)].document;
    return document ? document->runs() : std::vector<TextRun>();
}

// The length is in bytes, the unit of TextPoint offsets.
size_t ChatPane::runsLength(int index) {
    size_t length = 0;
    for (const TextRun& run : runsOf(index)) length += run.text.size();
    return length;
}

// Expects at least one block. A point above the first block maps to the very start; any other
// point outside the blocks maps to the end of the last one.
ChatPane::TextPoint ChatPane::pointAt(int x, int y) {
    const int contentY = y + scrollY_;
    int index = blockIndexAt(contentY);
    if (index < 0) {
        if (contentY < blocks_.front().top) return {0, 0};
        index = blockCount() - 1;
        return {index, runsLength(index)};
    }
    const std::vector<TextRun> runs = runsOf(index);
    return {index, offsetAt(runs, x + scrollX_, contentY - blocks_[static_cast<size_t>(index)].top, measure())};
}

void ChatPane::selectBetween(int x0, int y0, int x1, int y1) {
    layoutView();
    if (blocks_.empty()) return clearSelection();
    selectionAnchor_ = pointAt(x0, y0);
    selectionFocus_ = pointAt(x1, y1);
}

void ChatPane::selectAll() {
    if (blocks_.empty()) return clearSelection();
    selectionAnchor_ = {0, 0};
    selectionFocus_ = {blockCount() - 1, runsLength(blockCount() - 1)};
}

// Offsets are clamped to each block's text. Trailing newlines are trimmed from each piece, and
// blocks are joined with one newline.
std::string ChatPane::selectedText() {
    if (!hasSelection()) return {};
    const auto [first, last] = std::minmax(selectionAnchor_, selectionFocus_);
    std::string out;
    for (int i = first.block; i <= last.block; ++i) {
        std::string text;
        for (const TextRun& run : runsOf(i)) text += run.text;
        const size_t from = std::min(i == first.block ? first.offset : 0, text.size());
        const size_t to = std::min(i == last.block ? last.offset : text.size(), text.size());
        std::string piece = text.substr(from, to > from ? to - from : 0);
        while (!piece.empty() && piece.back() == '\n') piece.pop_back();
        if (i > first.block) out += '\n';
        out += piece;
    }
    return out;
}

// Every block is laid out first. A block whose document failed adds an empty line.
std::string ChatPane::text() {
    layoutAll();
    std::string out;
    for (const auto& block : blocks_) {
        if (!out.empty()) out += '\n';
        if (block.document) out += block.document->text();
    }
    return out;
}

}  // namespace html
