/*
 * Each fragment goes through html::keepLineBreaksApart and must come back exactly as listed. A CJK
 * character and the closing marks after it are wrapped in a kept-together inline-block, and so is
 * the text of an a element, even an unclosed one. ASCII text, references, comments, other
 * elements, an unfinished tag and the contents of style and script pass through unchanged.
 */
#include "platform/html/LineBreaks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the wrapper the function is expected to insert; display:inline-block stops a line from
// breaking inside it.
std::string kept(const std::string& inner) {
    return "<kept-together style=\"display:inline-block\">" + inner + "</kept-together>";
}

TEST(LineBreaks, KeepsLinksAndClosingMarksWithWhatTheyFollow) {
    struct Case {
        std::string fragment;
        std::string expected;
    };
    const Case cases[] = {
        {"共获得10金币！", "共获得10金" + kept("币！")},
        {"中了大奖！！下次", "中了大" + kept("奖！！") + "下次"},
        {"好，", kept("好，")},
        {"abc！ done.", "abc！ done."},
        {"&lt;！", "&lt;！"},
        {"<a href=\"forwarduser://1\">[分享]</a>！", "<a href=\"forwarduser://1\">" + kept("[分享]") + "</a>！"},
        {"<A HREF='x>y'>名字</A>", "<A HREF='x>y'>" + kept("名字") + "</A>"},
        {"<abbr>好</abbr><b>好</b>", "<abbr>好</abbr><b>好</b>"},
        {"<!-- 好！ --><br/>", "<!-- 好！ --><br/>"},
        {"<a href=\"x\">不关", "<a href=\"x\">" + kept("不关")},
        {"<b", "<b"},
        {"<style>b{font-family:微软雅黑,sans}</style>好，",
         "<style>b{font-family:微软雅黑,sans}</style>" + kept("好，")},
        {"<SCRIPT>var a='好，';</Script>", "<SCRIPT>var a='好，';</Script>"},
    };
    for (const Case& c : cases) EXPECT_EQ(html::keepLineBreaksApart(c.fragment), c.expected) << c.fragment;
}

}  // namespace
