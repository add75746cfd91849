#pragma once

#include "platform/html/CairoContainer.h"
#include "platform/html/FontSet.h"
#include "platform/html/HtmlDocument.h"
#include "platform/html/ResourcePolicy.h"

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace html {

// A chat pane's document: one page skeleton (its style sheets and body style) and a
// growing list of blocks, one small HTML document per appended fragment, stacked from
// top to bottom. Coordinates given to and taken from the pane are viewport coordinates
// (the visible area's top-left corner is (0, 0)); the pane keeps the scroll offsets.
// Nothing a block holds can run or reach the network: pictures and style sheets are read
// only from files below the allowed root. What one block may show is bounded (longer
// fragments are cut and end with a mark), so the pane's memory is bounded by its block
// cap. Blocks are laid out when they come into view (or their text is read): until then
// a block holds its markup and counts as high as the last block laid out, so a flood of
// lines costs the layout of what is seen, not of every line.
class ChatPane {
public:
    struct Options {
        std::filesystem::path allowedRoot;  // local pictures and style sheets must lie below it
        std::string defaultFamily = "WenQuanYi Micro Hei";
        int defaultFontSize = 16;
    };

    ChatPane();
    explicit ChatPane(Options options);
    ~ChatPane();
    ChatPane(const ChatPane&) = delete;
    ChatPane& operator=(const ChatPane&) = delete;

    // Takes the page skeleton: its linked and inline style sheets and the body's style
    // apply to every block. Drops the blocks shown so far. Until a page is set, append
    // refuses. baseUrl locates the skeleton's relative links (may be empty).
    bool setPage(const std::string& pageHtml, const std::string& baseUrl = {});
    bool hasPage() const { return page_ != nullptr; }

    // Appends one block. When more than maxBlockCount blocks are held, the pane is emptied
    // first, so it holds at most maxBlockCount + 1 blocks. Keeps the view at the end when
    // auto-scroll is on.
    bool append(const std::string& fragment);
    // Lays out the blocks in view (after an append with auto-scroll on, the blocks at the
    // end) and places the view; every call below that measures, scrolls, paints or reads
    // the blocks does it first.
    void layoutView();
    bool hasAppended() const { return appended_; }
    // Of `count` blocks about to be appended one after another, how many of the
    // last ones the pane would still hold after the last append. When that is
    // fewer than `count`, clearing the pane and appending only those leaves it
    // as appending them all would.
    int keptOfNext(int count) const;
    // Empties the pane and forgets the pictures its blocks showed.
    void clear();

    void setMaxBlockCount(int count) { maxBlockCount_ = count; }
    int maxBlockCount() const { return maxBlockCount_; }
    int blockCount() const { return static_cast<int>(blocks_.size()); }
    int laidOutBlockCount() const;

    void setAutoScroll(bool on) { autoScroll_ = on; }
    bool autoScroll() const { return autoScroll_; }

    // The visible area's size; a new width lays every block out again.
    void setViewport(int width, int height);
    int viewportWidth() const { return viewportWidth_; }
    int viewportHeight() const { return viewportHeight_; }

    int contentHeight();
    int contentWidth();
    int verticalRange() { return std::max(0, contentHeight() - viewportHeight_); }
    int horizontalRange() { return std::max(0, contentWidth() - viewportWidth_); }
    int scrollX();
    int scrollY();
    void setScrollPos(int x, int y);  // clamped to the ranges
    // With auto-scroll on, moves the view to the end; otherwise keeps it (clamped).
    void scrollToEnd();

    // The page background picture: a URL (resolved against the page; read under the
    // policy) or the bytes of a picture the caller fetched itself. fixed: the picture
    // stays put while the text scrolls. Returns false when the picture cannot be read.
    bool setBodyBackground(const std::string& url, bool fixed);
    bool setBodyBackgroundImage(std::string_view bytes, bool fixed);

    // Paints the visible area into cr, whose origin is the viewport's top-left corner.
    void paint(cairo_t* cr, const litehtml::position& clip);

    // Moving pictures (GIF files below the allowed root) show the host's frame of the
    // time last set; without a host they show their first frame.
    void setAnimatedPictures(AnimatedPictures* pictures) { animatedPictures_ = pictures; }
    void setAnimationTime(uint64_t nowMs) { animationTime_ = nowMs; }
    // Where the last paint drew moving pictures, in viewport coordinates: what to paint
    // again when their frames change. Pictures out of view are not drawn, so they
    // cost nothing until they come back.
    const std::vector<litehtml::position>& animatedBoxes() const { return container_.animatedBoxes(); }

    std::string linkAt(int x, int y);  // href of the link under the point, or empty
    HitResult elementAt(int x, int y);

    // Selection by character, across blocks: from the character boundary nearest to
    // (x0, y0) to the one nearest to (x1, y1).
    void selectBetween(int x0, int y0, int x1, int y1);
    void selectAll();
    void clearSelection() { selectionAnchor_ = selectionFocus_ = {}; }
    bool hasSelection() const { return selectionAnchor_.block >= 0 && selectionAnchor_ != selectionFocus_; }
    // The selected characters; the blocks' texts are joined by line breaks.
    std::string selectedText();
    std::string text();  // every block's text, one block a line

private:
    struct Block {
        std::string html;                        // the fragment, until laid out
        bool guarded = false;                    // html went through the markup guard
        std::unique_ptr<HtmlDocument> document;  // null until laid out
        int top = 0;
        int height = 0;
        int width = 0;
    };

    void layoutBlock(Block& block);
    bool layoutRange(int first, int last);  // the blocks not laid out yet; true when any was
    void placeFrom(int index);              // the tops from that block on
    void layoutAll();
    void showEnd();  // lays out the last blocks and scrolls to them
    void relayout();
    int blocksBottom() const;
    int widestBlock() const;
    int heightOf(const Block& block) const;  // estimated until laid out
    int blockIndexAt(int contentY) const;    // -1 outside every block
    // A place in the text: a block and a byte offset into its runs' text.
    struct TextPoint {
        int block = -1;
        size_t offset = 0;
        bool operator==(const TextPoint&) const = default;
        bool operator<(const TextPoint& other) const {
            return block != other.block ? block < other.block : offset < other.offset;
        }
    };
    TextPoint pointAt(int x, int y);  // viewport coordinates
    std::vector<TextRun> runsOf(int index);
    size_t runsLength(int index);
    TextMeasure measure();
    std::string pageBodyStyle() const;

    Options options_;
    ResourcePolicy policy_;
    FontSet fonts_;
    CairoContainer container_;
    std::unique_ptr<HtmlDocument> page_;
    std::unique_ptr<litehtml::css> pageStyles_;
    litehtml::web_color background_{255, 255, 255};
    int marginTop_ = 0;
    int marginBottom_ = 0;
    Surface backgroundPicture_;
    bool backgroundFixed_ = false;
    std::vector<Block> blocks_;
    bool appended_ = false;    // blocks came since the view was last placed
    int estimatedHeight_ = 0;  // of a block not laid out: the last block laid out
    int maxBlockCount_ = 200;
    bool autoScroll_ = false;
    int viewportWidth_ = 400;
    int viewportHeight_ = 300;
    int scrollX_ = 0;
    int scrollY_ = 0;
    AnimatedPictures* animatedPictures_ = nullptr;
    uint64_t animationTime_ = 0;
    TextPoint selectionAnchor_;
    TextPoint selectionFocus_;
};

}  // namespace html
