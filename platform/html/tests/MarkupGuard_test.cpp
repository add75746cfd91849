#include "platform/html/MarkupGuard.h"

#include "platform/html/ChatPane.h"

#include <gtest/gtest.h>

namespace {

std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(MarkupGuard, KeepsOrdinaryMarkupAndFlattensWhatTheLayoutCannotBear)
{
    struct Case {
        std::string markup;
        std::string expected;
    };
    const std::string line = "<font color=\"#ff0000\"><b>hi</b></font> <a href=\"chatid://1\">x</a>";
    const std::string tables = repeated("<table><tr><td>", 3);
    const Case cases[] = {
        {line, line},
        {tables + "three tables", tables + "three tables"},
        {repeated("<table><tr><td>", 20) + "deep tables", "deep tables"},
        {repeated("<div style=\"display:table\">", 20) + "styled tables", "styled tables"},
        {repeated("<div>", 50000) + "a <b> &amp; <script>evil()</script>", "a  &amp; "},
        {repeated("<div>", 200) + repeated("</p>", 5000) + "noisy", "noisy"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(html::guardMarkup(c.markup), c.expected) << c.markup.substr(0, 60);
}

TEST(MarkupGuard, ChatPaneShowsTheTextOfALineTooDeepToLayOut)
{
    html::ChatPane pane;
    ASSERT_TRUE(pane.setPage("<html><body></body></html>"));
    ASSERT_TRUE(pane.append(repeated("<table><tr><td>", 40) + "still readable"));
    ASSERT_TRUE(pane.append(repeated("<b>", 100000) + "and this"));
    EXPECT_EQ(pane.text(), "still readable\nand this");
}

}  // namespace
