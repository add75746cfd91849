/*
 * Checks ParseInlineMarkup, which turns brace-tagged text into plain text and a list of spans, and
 * EscapeInlineMarkup, whose output parses back to exactly the text it was given.
 */
#include "platform/uikit/InlineMarkup.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(InlineMarkup, TextsAsWindowsWriteThem) {
    // The cases show {n} becoming a newline with no span, unknown tags and a lone brace kept as
    // text, an unclosed {b} still counted as a span, and "{{" writing one brace before a tag that
    // then stays as text.
    struct Case {
        const wchar_t* source;
        const wchar_t* text;
        size_t spans;
    } cases[] = {
        {L"百公里油耗 {b}{c #00FF0000}8{/c}{/b} 升", L"百公里油耗 8 升", 2},
        {L"{c #002295DA}3{/c} 页", L"3 页", 1},
        {L"{a}{c #0096531D}详情{/c}{/a}", L"详情", 2},
        {L"one{n}two", L"one\ntwo", 0},
        {L"{a http://x/}link{/a}", L"link", 1},
        {L"{x} and {", L"{x} and {", 0},
        {L"{b}unclosed", L"unclosed", 1},
        {L"{{c #00FF0000}x{/c}", L"{c #00FF0000}x", 0},
    };
    for (const Case& c : cases) {
        ParsedMarkup parsed = ParseInlineMarkup(c.source);
        EXPECT_EQ(parsed.text, c.text);
        EXPECT_EQ(parsed.spans.size(), c.spans) << parsed.text.size();
    }
}

TEST(InlineMarkup, ColourIgnoresAlphaAndLinkKeepsUrl) {
    ParsedMarkup parsed = ParseInlineMarkup(L"a{c #00FF0000}red{/c}{a http://h/p}go{/a}");
    ASSERT_EQ(parsed.spans.size(), 2u);
    EXPECT_EQ(parsed.spans[0].kind, MarkupSpan::Colour);
    EXPECT_EQ(parsed.spans[0].color, 0xFFFF0000u);
    // Span offsets count plain-text characters, with the end excluded: "a" is at 0, so "red" runs
    // from 1 to 4.
    EXPECT_EQ(parsed.spans[0].begin, 1u);
    EXPECT_EQ(parsed.spans[0].end, 4u);
    EXPECT_EQ(parsed.spans[1].kind, MarkupSpan::Link);
    EXPECT_EQ(parsed.spans[1].url, L"http://h/p");
}

// Escaped text shows as it was, whatever braces it holds, inside markup.
TEST(InlineMarkup, EscapedTextAddsNoMarkup) {
    for (const wchar_t* text : {L"2026-12-12", L"{c #00FF0000}red{/c}", L"{b}{n}{{", L"{", L"}{a x}"}) {
        ParsedMarkup parsed = ParseInlineMarkup(L"({c #00F97A7A}" + EscapeInlineMarkup(text) + L"{/c})");
        EXPECT_EQ(parsed.text, std::wstring(L"(") + text + L")");
        ASSERT_EQ(parsed.spans.size(), 1u);
        EXPECT_EQ(parsed.spans[0].kind, MarkupSpan::Colour);
    }
}

}  // namespace
}  // namespace ui
