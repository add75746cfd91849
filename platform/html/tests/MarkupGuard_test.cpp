/*
 * Tests html::guardMarkup with tables of markup and expected output, first directly and then
 * through ChatPane. With the default limits, ordinary markup and shallow nesting pass as they are,
 * while very deep tables or huge tag counts reduce a line to its plain text. With a limit of ten
 * units, the output is cut at the tenth unit and ends with the cut mark, never inside a character,
 * reference or element. ChatPane must apply the same guard to each appended line, so both its text
 * and its laid-out height stay bounded.
 */
#include "platform/html/MarkupGuard.h"

#include "platform/html/ChatPane.h"

#include <gtest/gtest.h>

namespace {

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(MarkupGuard, KeepsOrdinaryMarkupAndFlattensWhatTheLayoutCannotBear) {
    struct Case {
        std::string markup;
        std::string expected;
    };
    const std::string line = "<font color=\"#ff0000\"><b>hi</b></font> <a href=\"chatid://1\">x</a>";
    const std::string tables = repeated("<table><tr><td>", 3);
    // In the 50000-div case the line is flattened to text: every tag goes, and the script goes
    // with its contents. The space before <b> and the one after it stay, as does the reference,
    // giving "a  &amp; " with two spaces.
    const Case cases[] = {
        {line, line},
        {tables + "three tables", tables + "three tables"},
        {repeated("<table><tr><td>", 20) + "deep tables", "deep tables"},
        {repeated("<div style=\"display:table\">", 20) + "styled tables", "styled tables"},
        {repeated("<div>", 50000) + "a <b> &amp; <script>evil()</script>", "a  &amp; "},
        {repeated("<div>", 200) + repeated("</p>", 5000) + "noisy", "noisy"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(html::guardMarkup(c.markup), c.expected) << c.markup.substr(0, 60);
}

TEST(MarkupGuard, MarkupShowingTooMuchIsCutOnACharacterOrTagWithAMark) {
    struct Case {
        const char* name;
        std::string markup;
        size_t maxBytes;
        std::string expected;
    };
    // Ten CJK characters, three UTF-8 bytes each, so cjk + cjk is twenty units and the cut falls
    // after the first ten.
    const std::string cjk = "\u4e00\u4e8c\u4e09\u56db\u4e94\u516d\u4e03\u516b\u4e5d\u5341";
    const Case cases[] = {
        {"within", "<b>0123</b>45678", 1024, "<b>0123</b>45678"},
        {"text", "0123456789AB", 1024, "0123456789\u2026"},
        {"after an element", "<b>0123</b>456789AB", 1024, "<b>0123</b>45678\u2026"},
        {"inside an element", "<b>0123456789AB</b>", 1024, "<b>012345678\u2026"},
        {"references stay whole", repeated("&amp;", 12), 1024, repeated("&amp;", 10) + "\u2026"},
        {"characters stay whole", cjk + cjk, 1024, cjk + "\u2026"},
        {"elements count", repeated("<img src='a.gif'>", 12), 1024, repeated("<img src='a.gif'>", 10) + "\u2026"},
        {"too deep, then long", repeated("<table><tr><td>", 20) + "0123456789AB", 1024, "0123456789\u2026"},
        {"too large: its text", "<i>ab</i>" + repeated("<b></b>", 10), 16, "ab"},
        {"too large: its text cut", "<i>0123456789AB</i><b></b>", 16, "0123456789\u2026"},
        {"too large: references stay whole", "<b></b>" + repeated("&amp;", 12), 16, repeated("&amp;", 10) + "\u2026"},
        {"too large: characters stay whole", "<b></b>" + cjk + cjk, 16, cjk + "\u2026"},
        {"too large: scripts and styles go", "<script>a('<b>')</script>x<STYLE>b{}</style><br>y", 16, "xy"},
        {"too large: a lone < is text", "a < b & c<b></b><b></b>", 16, "a &lt; b &amp; c"},
    };
    // maxUnits is 10 in every case, and a text character, a whole reference or an element each
    // counts as one unit. So "0123456789AB" becomes ten digits plus the mark, and
    // "<b>0123</b>456789AB" keeps the element plus nine characters. A maxBytes of 16, below the
    // input's size, flattens the markup to text first, escaping a lone < and &.
    for (const auto& c : cases) {
        html::MarkupLimits limits;
        limits.maxBytes = c.maxBytes;
        limits.maxUnits = 10;
        EXPECT_EQ(html::guardMarkup(c.markup, limits), c.expected) << c.name;
    }
}

TEST(MarkupGuard, ChatPaneCutsAHugeLineAndKeepsItsBlockSmall) {
    html::ChatPane pane;
    ASSERT_TRUE(pane.setPage("<html><body></body></html>"));
    // A 5.5 MB line of words, then a line of 100000 open <i> tags followed by 5 MB of text; each
    // must come out cut and ending with the mark.
    ASSERT_TRUE(pane.append("<b>" + repeated("0123456789 ", 500000) + "</b>"));
    ASSERT_TRUE(pane.append(repeated("<i>", 100000) + repeated("x", 5000000)));
    const std::string text = pane.text();
    const size_t newline = text.find('\n');
    ASSERT_NE(newline, std::string::npos);
    for (const std::string& line : {text.substr(0, newline), text.substr(newline + 1)}) {
        EXPECT_LT(line.size(), 4000u);
        // kCutMark is compared as three bytes, the UTF-8 length of the ellipsis the guard appends.
        EXPECT_TRUE(line.size() >= 3 && line.compare(line.size() - 3, 3, html::kCutMark) == 0) << line.substr(0, 40);
    }
    // The laid-out height stays under 4000 pixels as well, not just the extracted text.
    EXPECT_LT(pane.contentHeight(), 4000);
}

TEST(MarkupGuard, ChatPaneShowsTheTextOfALineTooDeepToLayOut) {
    html::ChatPane pane;
    ASSERT_TRUE(pane.setPage("<html><body></body></html>"));
    ASSERT_TRUE(pane.append(repeated("<table><tr><td>", 40) + "still readable"));
    ASSERT_TRUE(pane.append(repeated("<b>", 100000) + "and this"));
    // Lines too deep to lay out still keep their text: one line per append, joined by a newline.
    EXPECT_EQ(pane.text(), "still readable\nand this");
}

}  // namespace
