/*
 * Exercises ChatPane through its public calls: golden-image rendering, the block cap and
 * keptOfNext, lazy layout, scrolling, link and element hit tests, character selection, animated
 * pictures, body backgrounds and line breaking. Most tests start from readyPane, which allows
 * files under TEST_DATA_DIR, sizes the viewport and loads the chat page skeleton before any
 * append. paintPane paints the whole viewport into a new ARGB32 surface that the caller must
 * destroy. Several helpers find points by scanning pixel rows and columns through linkAt or
 * selectBetween instead of assuming font metrics.
 */
#include "platform/html/ChatPane.h"

#include "ChatTestPages.h"
#include "GoldenImage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using html::ChatPane;

// setPage must succeed before append works, as AppendBeforeThePageIsSetIsRefused shows.
std::unique_ptr<ChatPane> readyPane(int width = 360, int height = 240) {
    ChatPane::Options options;
    options.allowedRoot = TEST_DATA_DIR;
    auto pane = std::make_unique<ChatPane>(options);
    pane->setViewport(width, height);
    EXPECT_TRUE(pane->setPage(chatPageSkeleton()));
    return pane;
}

cairo_surface_t* paintPane(ChatPane& pane) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pane.viewportWidth(), pane.viewportHeight());
    cairo_t* cr = cairo_create(surface);
    pane.paint(cr, litehtml::position(0, 0, pane.viewportWidth(), pane.viewportHeight()));
    cairo_destroy(cr);
    return surface;
}

TEST(ChatPane, RendersChatLinesLikeTheGoldenImage) {
    auto pane = readyPane();
    const std::string face = std::string(TEST_DATA_DIR) + "/smile.gif";
    const std::string lines[] = {
        chatLine(1),
        "<span class=\"time\">12:00:02</span> <a href=\"chatid://1002\">Alice</a> 对 你 说："
        "<font style=\"font-family:宋体;font-size:12pt;color:#0000FF\"><b>bold</b> <i>italic</i> <u>under</u> "
        "<img src='" +
            face + "'/><img src=\"file://" + face + "\"/></font>",
        "<span class=\"gift\">小红 送给 小明 1 朵 玫瑰</span> <a href=\"thankyouuser://1002,7,1/\">[答谢]</a>",
        "<div class=\"tip\">系统提示：欢迎进入房间，请文明聊天。</div>",
        "<font color=\"#008080\">A long line that has to wrap over more than one line of the pane, "
        "中文和 English 混排，看看换行是否正确。</font>",
    };
    for (const auto& line : lines) ASSERT_TRUE(pane->append(line));
    cairo_surface_t* surface = paintPane(*pane);
    EXPECT_TRUE(matchesGolden(surface, "chat_lines.png"));
    cairo_surface_destroy(surface);
}

TEST(ChatPane, TwentyBlocksScrolledToTheEndLikeTheGoldenImage) {
    auto pane = readyPane(320, 200);
    pane->setAutoScroll(true);
    for (int i = 1; i <= 20; ++i) ASSERT_TRUE(pane->append(chatLine(i)));
    EXPECT_EQ(pane->blockCount(), 20);
    EXPECT_GT(pane->verticalRange(), 0);
    // With auto-scroll on, each append leaves the pane scrolled to the bottom of its range.
    EXPECT_EQ(pane->scrollY(), pane->verticalRange());
    cairo_surface_t* surface = paintPane(*pane);
    EXPECT_TRUE(matchesGolden(surface, "pane_20_blocks.png"));
    cairo_surface_destroy(surface);
}

TEST(ChatPane, AppendBeforeThePageIsSetIsRefused) {
    ChatPane pane;
    EXPECT_FALSE(pane.hasPage());
    EXPECT_FALSE(pane.append("<b>early</b>"));
    EXPECT_EQ(pane.blockCount(), 0);
}

TEST(ChatPane, CapEmptiesThePaneBeforeTheAppendThatExceedsIt) {
    struct Case {
        int cap;
        int appends;
        int expectedBlocks;
    };
    // The pane keeps up to cap + 1 blocks, and an append that would make cap + 2 empties it first.
    // With cap 350 this runs in cycles of 351 appends. With cap 0 each append after the first
    // clears, so a single block remains.
    const Case cases[] = {
        {350, 351, 351},   // the cap plus one is still held
        {350, 352, 1},     // the 352nd append first clears
        {350, 1000, 298},  // 1000 = 2 * 351 + 298
        {200, 202, 1},    {0, 3, 1},
    };
    for (const auto& c : cases) {
        auto pane = readyPane();
        pane->setMaxBlockCount(c.cap);
        for (int i = 0; i < c.appends; ++i) ASSERT_TRUE(pane->append("<span>line " + std::to_string(i) + "</span>"));
        EXPECT_EQ(pane->blockCount(), c.expectedBlocks) << "cap " << c.cap << ", appends " << c.appends;
    }
}

// Appending only the blocks keptOfNext names, after a clear when it names
// fewer than all, leaves the pane as appending every block does.
TEST(ChatPane, KeptOfNextLeavesThePaneAsAppendingEveryBlock) {
    struct Case {
        int cap;
        int held;
        int appends;
        int kept;
    };
    // The results follow the same cycle: with cap 5 and 2 held, the 5th new append would make 7
    // blocks and clears, so only 1 of them survives. With cap 350 and 100 held, 251 appends fill
    // the pane and the other 749 = 2 * 351 + 47 leave 47.
    const Case cases[] = {
        {5, 0, 4, 4}, {5, 0, 6, 6},  {5, 0, 7, 1}, {5, 2, 4, 4}, {5, 2, 5, 1},         {5, 6, 1, 1},
        {5, 6, 8, 2}, {5, 3, 40, 1}, {0, 0, 3, 1}, {0, 1, 1, 1}, {350, 100, 1000, 47}, {350, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto every = readyPane();
        auto kept = readyPane();
        for (ChatPane* pane : {every.get(), kept.get()}) {
            pane->setMaxBlockCount(c.cap);
            for (int i = 0; i < c.held; ++i) ASSERT_TRUE(pane->append("<span>held " + std::to_string(i) + "</span>"));
        }
        const int keep = kept->keptOfNext(c.appends);
        EXPECT_EQ(keep, c.kept) << "cap " << c.cap << ", held " << c.held << ", appends " << c.appends;
        // The clear is needed only when some of the coming blocks would be lost; with nothing to
        // drop, the held blocks must stay.
        if (keep < c.appends) kept->clear();
        for (int i = 0; i < c.appends; ++i) {
            const std::string line = "<span>new " + std::to_string(i) + "</span>";
            ASSERT_TRUE(every->append(line));
            // Only the last `keep` lines go to the kept pane, in their original order.
            if (i >= c.appends - keep) {
                ASSERT_TRUE(kept->append(line));
            }
        }
        EXPECT_EQ(kept->text(), every->text()) << "cap " << c.cap << ", held " << c.held << ", appends " << c.appends;
        EXPECT_EQ(kept->blockCount(), every->blockCount());
    }
}

TEST(ChatPane, ThousandAppendsKeepHeightAndScrollAtTheEnd) {
    auto pane = readyPane(300, 120);
    pane->setMaxBlockCount(350);
    pane->setAutoScroll(true);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(pane->append("<span>same line</span>"));
    // 1000 appends under cap 350 leave 298 blocks, the same as in the cap test.
    ASSERT_EQ(pane->blockCount(), 298);

    auto single = readyPane(300, 120);
    single->append("<span>same line</span>");
    const int empty = readyPane(300, 120)->contentHeight();
    const int blockHeight = single->contentHeight() - empty;
    ASSERT_GT(blockHeight, 0);
    // The content height is the empty page plus one block height per held block, so identical
    // blocks lay out equally tall.
    EXPECT_EQ(pane->contentHeight(), empty + 298 * blockHeight);
    EXPECT_EQ(pane->scrollY(), pane->contentHeight() - 120);
}

TEST(ChatPane, BlocksAreLaidOutAsTheyComeIntoView) {
    auto pane = readyPane(300, 120);
    pane->setMaxBlockCount(350);
    pane->setAutoScroll(true);
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(pane->append("<span>line " + std::to_string(i) + "</span>"));
    // Appending lays nothing out. Asking for the height lays out only the blocks near the end
    // where auto-scroll puts the view, yet the height reported already matches the full content.
    EXPECT_EQ(pane->laidOutBlockCount(), 0);
    const int height = pane->contentHeight();
    const int shown = pane->laidOutBlockCount();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 30);
    EXPECT_EQ(pane->scrollY(), height - 120);

    pane->setScrollPos(0, 0);
    cairo_surface_destroy(paintPane(*pane));
    EXPECT_GT(pane->laidOutBlockCount(), shown);
    EXPECT_LT(pane->laidOutBlockCount(), 2 * shown + 2);
    EXPECT_EQ(pane->contentHeight(), height);
    const std::string text = pane->text();
    EXPECT_EQ(pane->laidOutBlockCount(), 300);
    EXPECT_EQ(text.substr(0, 13), "line 0\nline 1");
    EXPECT_EQ(text.substr(text.size() - 8), "line 299");
}

TEST(ChatPane, WithoutAutoScrollTheReaderKeepsHisPlace) {
    auto pane = readyPane(300, 100);
    for (int i = 0; i < 30; ++i) pane->append(chatLine(i));
    EXPECT_EQ(pane->scrollY(), 0);
    pane->setScrollPos(0, 40);
    pane->append(chatLine(31));
    EXPECT_EQ(pane->scrollY(), 40);
    // A huge position is clamped to verticalRange.
    pane->setScrollPos(0, 1 << 20);
    EXPECT_EQ(pane->scrollY(), pane->verticalRange());
}

TEST(ChatPane, ClearEmptiesThePane) {
    auto pane = readyPane();
    const int empty = pane->contentHeight();
    for (int i = 0; i < 5; ++i) pane->append(chatLine(i));
    pane->clear();
    EXPECT_EQ(pane->blockCount(), 0);
    EXPECT_EQ(pane->contentHeight(), empty);
    EXPECT_EQ(pane->scrollY(), 0);
    EXPECT_TRUE(pane->append(chatLine(9)));
}

TEST(ChatPane, ClickOnALinkGivesItsAddressWhateverTheScheme) {
    const std::string hrefs[] = {"chatid://1001", "thankyouuser://1002,7,1/", "tryroom://88", "helloid://5",
                                 "http://example.com/page"};
    auto pane = readyPane(360, 400);
    for (const auto& href : hrefs)
        ASSERT_TRUE(pane->append("<a href=\"" + href + "\">链接 link</a> and some text after it"));
    std::vector<std::string> found;
    // Each row at x 10 is scanned from the top, and an address is recorded when it differs from
    // the last one found, so every link is listed once in document order.
    for (int y = 0; y < pane->contentHeight(); ++y) {
        std::string href = pane->linkAt(10, y);
        if (!href.empty() && (found.empty() || found.back() != href)) found.push_back(href);
        EXPECT_EQ(pane->linkAt(350, y), "") << "right of the text is no link";
    }
    EXPECT_EQ(found, std::vector<std::string>(std::begin(hrefs), std::end(hrefs)));
}

TEST(ChatPane, LinkHitTestingFollowsTheScrollOffset) {
    auto pane = readyPane(300, 60);
    pane->setAutoScroll(true);
    for (int i = 0; i < 40; ++i)
        pane->append("<a href=\"chatid://" + std::to_string(i) + "\">user " + std::to_string(i) + "</a>");
    ASSERT_GT(pane->scrollY(), 0);
    std::string last;
    // Rows are scanned from the viewport's bottom upwards; with the view scrolled to the end, the
    // first link found is the newest one.
    for (int y = 59; y >= 0 && last.empty(); --y) last = pane->linkAt(8, y);
    EXPECT_EQ(last, "chatid://39");
}

TEST(ChatPane, ElementUnderThePointTellsLinksFromText) {
    auto pane = readyPane();
    pane->append("<a href=\"chatid://7\">seven</a> <b>plain words here</b>");
    html::HitResult onLink;
    for (int y = 0; y < 30 && !onLink.isLink; ++y) onLink = pane->elementAt(12, y);
    EXPECT_TRUE(onLink.isLink);
    EXPECT_EQ(onLink.href, "chatid://7");
    EXPECT_EQ(onLink.tag, "a");
    // y 230 is near the bottom of the 240-high pane, below the single appended line.
    html::HitResult below = pane->elementAt(12, 230);
    EXPECT_FALSE(below.isLink);
}

// The x of the point that selects `text`'s first `length` bytes from the start of the
// line at y: found by selecting, as a pointer drag would.
int xAfter(ChatPane& pane, int y, size_t length, const std::string& text) {
    // The selection only grows as x moves right, so the first x that selects the prefix is the
    // left-most point after its last byte. The failure branch returns 0 so that the test can go
    // on.
    for (int x = 0; x < pane.viewportWidth(); ++x) {
        pane.selectBetween(0, y, x, y);
        if (pane.selectedText() == text.substr(0, length)) return x;
    }
    ADD_FAILURE() << "no point selects " << text.substr(0, length);
    return 0;
}

TEST(ChatPane, SelectionCopiesExactlyTheSelectedCharacters) {
    auto pane = readyPane();
    pane->append("<b>first</b> line");
    pane->append("second <img src=\"nowhere.gif\"> line");
    pane->append("<div>third</div><div>中文 line</div>");
    EXPECT_FALSE(pane->hasSelection());
    pane->selectAll();
    // The picture that fails to load adds no text, so both spaces around it remain. Block ends
    // become newlines, but there is none after the last line.
    EXPECT_EQ(pane->selectedText(), "first line\nsecond  line\nthird\n中文 line");
    // This treats the four lines as equally tall and takes the middle of each.
    const int lineHeight = pane->contentHeight() / 4;
    const int first = lineHeight / 2;
    const int second = first + lineHeight;
    const int fourth = first + 3 * lineHeight;
    // From the middle of one line to the middle of the next.
    const int inFirst = xAfter(*pane, first, 3, "first line");
    const int inSecond = xAfter(*pane, second, 4, "second  line");
    pane->selectBetween(inFirst, first, inSecond, second);
    // The selection runs from after "fir" on the first line to after "seco" on the second, so it
    // holds "st line", a newline and "seco".
    EXPECT_EQ(pane->selectedText(), "st line\nseco");
    pane->selectBetween(inSecond, second, inFirst, first);
    EXPECT_EQ(pane->selectedText(), "st line\nseco") << "dragged upwards";
    // Inside one line, across the bold word's end; multi-byte characters whole.
    const int inBold = xAfter(*pane, first, 2, "first line");
    pane->selectBetween(inBold, first, xAfter(*pane, first, 8, "first line"), first);
    EXPECT_EQ(pane->selectedText(), "rst li");
    pane->selectBetween(0, fourth, xAfter(*pane, fourth, 3, "中文 line"), fourth);
    // "中" is 3 bytes in UTF-8, so a 3-byte prefix selects exactly that one character, never part
    // of it.
    EXPECT_EQ(pane->selectedText(), "中");
    // Above the text to below it: everything.
    pane->selectBetween(0, -5, 0, pane->contentHeight() + 20);
    EXPECT_EQ(pane->selectedText(), "first line\nsecond  line\nthird\n中文 line");
    pane->clearSelection();
    EXPECT_EQ(pane->selectedText(), "");
}

TEST(ChatPane, TheSelectionIsPaintedOverTheSelectedCharactersOnly) {
    auto pane = readyPane();
    pane->append("selected words");
    const int y = pane->contentHeight() / 2;
    auto tinted = [&](int x) {
        cairo_surface_t* surface = paintPane(*pane);
        cairo_surface_flush(surface);
        const auto* pixel = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                              y * cairo_image_surface_get_stride(surface)) +
                            x;
        // An ARGB32 pixel is a native-endian 32-bit word with blue in the low byte and red in bits
        // 16–23. The blue selection tint lifts blue above red, whereas black text or the white
        // background keeps them equal.
        const bool blue = (*pixel & 0xFF) > ((*pixel >> 16) & 0xFF);
        cairo_surface_destroy(surface);
        return blue;
    };
    const int end = xAfter(*pane, y, 8, "selected words");
    pane->selectBetween(0, y, end, y);
    EXPECT_TRUE(tinted(end / 2));
    // end + 30 lies past "selected" on the same line, where the tint must not reach.
    EXPECT_FALSE(tinted(end + 30)) << "the rest of the line is not";
}

// Frames of one colour, red before 100 ms and blue after, sized like the picture.
class ColourFrames : public html::AnimatedPictures {
public:
    explicit ColourFrames(cairo_surface_t* still) : red_(solid(still, 1, 0)), blue_(solid(still, 0, 1)) {}
    // Every request is recorded in `asked`, so tests can tell whether a frame was requested and
    // for which file.
    cairo_surface_t* frameAt(const std::filesystem::path& file, uint64_t nowMs) override {
        asked.push_back(file);
        return nowMs < 100 ? red_.get() : blue_.get();
    }
    std::vector<std::filesystem::path> asked;

private:
    // The frame is a surface the size of the still picture, painted wholly in (red, 0, blue);
    // html::Surface owns it.
    static html::Surface solid(cairo_surface_t* still, double red, double blue) {
        html::Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(still),
                                                         cairo_image_surface_get_height(still)));
        cairo_t* cr = cairo_create(surface.get());
        cairo_set_source_rgb(cr, red, 0, blue);
        cairo_paint(cr);
        cairo_destroy(cr);
        return surface;
    }
    html::Surface red_;
    html::Surface blue_;
};

TEST(ChatPane, MovingPicturesShowTheFrameOfTheTimeAndOnlyWhileInView) {
    const std::string face = std::string(TEST_DATA_DIR) + "/smile.gif";
    std::ifstream in(face, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    html::Surface still = html::decodeImage(bytes);
    ASSERT_TRUE(still);
    ColourFrames frames(still.get());
    auto pane = readyPane(200, 60);
    pane->setAnimatedPictures(&frames);
    pane->append("<img src=\"" + face + "\">");
    auto centre = [&](uint64_t now) {
        pane->setAnimationTime(now);
        cairo_surface_t* surface = paintPane(*pane);
        // Exactly one animated box is expected while the picture is in view; the pixel at its
        // centre is read with its alpha masked off.
        EXPECT_EQ(pane->animatedBoxes().size(), 1u);
        uint32_t pixel = 0;
        if (!pane->animatedBoxes().empty()) {
            const auto& box = pane->animatedBoxes().front();
            cairo_surface_flush(surface);
            pixel = reinterpret_cast<const uint32_t*>(
                cairo_image_surface_get_data(surface) +
                (box.y + box.height / 2) * cairo_image_surface_get_stride(surface))[box.x + box.width / 2];
        }
        cairo_surface_destroy(surface);
        return pixel & 0xFFFFFF;
    };
    // 0 ms falls before the 100 ms switch and gives the red frame; 150 ms gives the blue one.
    EXPECT_EQ(centre(0), 0xFF0000u);
    EXPECT_EQ(centre(150), 0x0000FFu);
    ASSERT_FALSE(frames.asked.empty());
    EXPECT_EQ(frames.asked.back(), std::filesystem::path(face));
    // Scrolled out of view, the picture is not drawn and its frames are not asked for.
    pane->setAutoScroll(true);
    for (int i = 0; i < 20; ++i) pane->append(chatLine(i));
    pane->scrollToEnd();
    // The request count is taken after scrolling away, so any frame asked for by the next paint
    // would raise it.
    const size_t asked = frames.asked.size();
    cairo_surface_destroy(paintPane(*pane));
    EXPECT_TRUE(pane->animatedBoxes().empty());
    EXPECT_EQ(frames.asked.size(), asked);
    pane->setScrollPos(0, 0);
    EXPECT_EQ(centre(150), 0x0000FFu) << "back in view, it moves again";
}

TEST(ChatPane, BodyBackgroundPictureMustBeReadable) {
    auto pane = readyPane();
    // A readable picture under the allowed root is accepted. A missing file and a file outside
    // that root are refused.
    EXPECT_TRUE(pane->setBodyBackground(std::string(TEST_DATA_DIR) + "/smile.gif", true));
    EXPECT_FALSE(pane->setBodyBackground(std::string(TEST_DATA_DIR) + "/missing.gif", true));
    EXPECT_FALSE(pane->setBodyBackground("/etc/hostname", false));
}

}  // namespace

namespace {

// Where the first link of the pane starts on each row it lies in: its left
// edge, by row.
std::vector<std::pair<int, int>> linkRowStarts(ChatPane& pane) {
    // For each viewport row this keeps the left-most x where linkAt finds any link; rows with no
    // link are left out.
    std::vector<std::pair<int, int>> rows;
    for (int y = 0; y < pane.viewportHeight(); ++y) {
        for (int x = 0; x < pane.viewportWidth(); ++x) {
            if (!pane.linkAt(x, y).empty()) {
                rows.emplace_back(y, x);
                break;
            }
        }
    }
    return rows;
}

std::unique_ptr<ChatPane> paneWith(const std::string& line, int width) {
    auto pane = readyPane(width, 120);
    EXPECT_TRUE(pane->append(line));
    // The view is laid out explicitly so that the hit tests below see laid-out blocks.
    pane->layoutView();
    return pane;
}

TEST(ChatPane, ALinkIsNeverSplitOverTwoLines) {
    const std::string link = "<a href=\"forwarduser://1\">[分享]</a>";
    const size_t oneLine = linkRowStarts(*paneWith(link, 300)).size();
    // At width 300 the link alone covers some number of rows. At every narrower width after a long
    // run of CJK text, it must cover the same number; a link split over two lines would cover more
    // rows.
    for (int width = 100; width <= 300; width += 4) {
        const auto rows = linkRowStarts(*paneWith("一二三四五六七八九十一二三 " + link, width));
        EXPECT_EQ(rows.size(), oneLine) << "width " << width;
    }
}

TEST(ChatPane, ClosingPunctuationNeverStartsALine) {
    // The link after the mark shows where the mark ended: were the mark
    // alone at the start of a line, the link would start where it does
    // after a forced break before the mark.
    const std::string tail = "！<a href=\"x://1\">[看]</a>";
    const int alone = linkRowStarts(*paneWith("一<br>" + tail, 300)).back().second;
    for (int width = 60; width <= 220; width += 2) {
        auto pane = paneWith("一二三四五六七八九十一二三四五" + tail, width);
        const auto rows = linkRowStarts(*pane);
        ASSERT_FALSE(rows.empty()) << width;
        // A link whose top row is below row 12 counts as sitting on a later line than the first;
        // only those widths are checked.
        const bool onALaterLine = rows.front().first > 12;
        if (onALaterLine) {
            EXPECT_NE(rows.front().second, alone) << "width " << width;
        }
    }
}

}  // namespace
