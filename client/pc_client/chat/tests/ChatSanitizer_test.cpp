/*
 * Checks SanitizeChatHtml against tables of input and expected output, and for every case also
 * feeds that output back in, where it must come out unchanged, so a sanitised line is a fixed
 * point of the function. The main table runs under the default markup kind. The fuzz findings run
 * under both EChatMarkup::Chat and EChatMarkup::Horn and expect the same result from each.
 * Separate tests cover the room links that only horns keep, the wide-string overload, and the
 * bounds on tag count, nesting depth and input size.
 */
#include "chat/ChatSanitizer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

struct Case {
    const char* name;
    std::string input;
    std::string expected;
};

// Makes gtest print a failing parameter as its name, not as the raw bytes of its strings.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Allowed markup is rewritten into one form. An img keeps only src, in single quotes, and is
// self-closed. A font keeps family, size and colour in that order, with the colour upper-cased and
// the size clamped to 6 to 36 pt. A family containing punctuation drops the whole font tag, while
// a bad colour drops only itself. Other tags lose their markup but keep their text, except script
// and style, which lose their content as well.
const Case kSanitizerCases[] = {
    {"plain text", "hello", "hello"},
    {"client font wrapper",
     "<font style=\"font-family:WenQuanYi Micro Hei;font-size:12pt;color:#FF0000\"><b><i>hi</i></b></font>",
     "<font style=\"font-family:WenQuanYi Micro Hei;font-size:12pt;color:#FF0000\"><b><i>hi</i></b></font>"},
    {"emoticons of both folders", "<img src='{FACE}1.gif'/><img src=\"{EMOTION_PATH}w_2.png\">",
     "<img src='{FACE}1.gif'/><img src='{EMOTION_PATH}w_2.png'/>"},
    {"character references re-escaped", "a &lt;b&gt; &amp; &quot;c&#39; &nbsp;",
     "a &lt;b&gt; &amp; &quot;c&#39; \xC2\xA0"},
    {"script with its content", "x<script>alert(1)</script>y", "xy"},
    {"style with its content", "<style>body{display:none}</style>ok", "ok"},
    {"other tags keep their text", "<div><span class=\"x\">a</span><p>b</p></div>", "ab"},
    {"event handlers dropped", "<b onclick=\"evil()\">x</b>", "<b>x</b>"},
    {"style elsewhere dropped", "<b style=\"position:fixed\">x</b>", "<b>x</b>"},
    {"remote picture", "<img src='http://evil/x.gif'>t", "t"},
    {"data picture", "<img src=\"data:image/png;base64,AAAA\">", ""},
    {"file picture", "<img src='file:///etc/passwd'>", ""},
    {"picture up a folder", "<img src='{FACE}../../x.gif'>", ""},
    {"picture in a sub folder", "<img src='{FACE}a/x.gif'>", ""},
    {"picture not a picture", "<img src='{FACE}x.html'>", ""},
    {"picture with a quote", "<img src=\"{FACE}x'.gif\">", ""},
    {"picture with extra attributes", "<img src='{FACE}1.gif' onerror='x()' width=9>", "<img src='{FACE}1.gif'/>"},
    {"action link", "<a href=\"chatid://5\">me</a>", "me"},
    {"thank-you link", "<a href='thankyouuser://1,2,3/'>free</a>", "free"},
    {"room link outside horns", "<a href=\"tryroom://8001\">go</a>", "go"},
    {"comment", "a<!-- <script> -->b", "ab"},
    {"unclosed tags are closed", "<b><i>open", "<b><i>open</i></b>"},
    {"stray end tags cannot close the line", "</span></div><b>x</b></div>", "<b>x</b>"},
    {"font declarations kept in order", "<font style=\"color:#00ff00; FONT-SIZE:10pt;font-family:Sans;x:y\">t</font>",
     "<font style=\"font-family:Sans;font-size:10pt;color:#00FF00\">t</font>"},
    {"font size clamped up", "<font style=\"font-size:1pt\">t</font>", "<font style=\"font-size:6pt\">t</font>"},
    {"font size clamped down", "<font style=\"font-size:99999999999pt\">t</font>",
     "<font style=\"font-size:36pt\">t</font>"},
    {"font family injection", "<font style=\"font-family:x;background:url(http://e/);color:red\">t</font>",
     "<font style=\"font-family:x\">t</font>"},
    {"font family with punctuation", "<font style=\"font-family:a(b)\">t</font>", "t"},
    {"font without style", "<font color=red face=x>t</font>", "t"},
    {"svg script", "<svg><script>x</script><style>y</style>z</svg>", "z"},
    {"template content", "<template><b>t</b></template>", "<b>t</b>"},
    {"iframe", "<iframe src='http://e/'>no</iframe>", "no"},
    {"control characters and carriage returns", "a&#x2;b&#13;c\rd",
     "a\xEF\xBF\xBD"
     "b\nc\nd"},
    {"bad colour keeps the rest", "<font style=\"font-size:12pt;color:#FF000:\">t</font>",
     "<font style=\"font-size:12pt\">t</font>"},
    {"placeholder text stays text", "<{MSG_CHAT_TIME}>", "&lt;{MSG_CHAT_TIME}&gt;"},
};

class ChatSanitizerTable : public ::testing::TestWithParam<Case> {};

// Each case is checked twice: the first pass must give expected exactly, and a second pass over
// that output must change nothing.
TEST_P(ChatSanitizerTable, RewritesToTheAllowList) {
    const Case& c = GetParam();
    const std::string once = SanitizeChatHtml(c.input);
    EXPECT_EQ(once, c.expected);
    EXPECT_EQ(SanitizeChatHtml(once), once);
}

// Case names become gtest test names, which may hold only letters, digits and underscores, so
// every other character turns into '_'; for example "thank-you link" becomes "thank_you_link".
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Chat, ChatSanitizerTable, ::testing::ValuesIn(kSanitizerCases), CaseName);

// What fuzzing found, reduced: characters a reference makes that would not
// come back the same from the result, and emoticons that would leave their
// folder. Horns and chat lines give the same here.
const Case kFoundByFuzzing[] = {
    {"decimal reference past 32 bits", "a&#6666666666b",
     "a\xEF\xBF\xBD"
     "b"},
    {"hex reference past 31 bits", "a&#x800000C3;b",
     "a\xEF\xBF\xBD"
     "b"},
    {"references wrapping to markup", "&#x8000003C;b&#x8000003E;", "&lt;b&gt;"},
    {"noncharacter references", "a&#xFFFE;b&#x10FFFF;c&#xFDD0;",
     "a\xEF\xBF\xBD"
     "b\xEF\xBF\xBD"
     "c\xEF\xBF\xBD"},
    {"control bytes",
     "a\x01"
     "b\x7F"
     "c&#x7F;",
     "a\xEF\xBF\xBD"
     "b\xEF\xBF\xBD"
     "c\xEF\xBF\xBD"},
    {"font family with a reference past 31 bits", "<font style=\"font-family:a&#x800000C3;\">t</font>", "t"},
    {"font family with a noncharacter", "<font style=\"font-family:a&#xFDEF;;font-size:9pt\">t</font>",
     "<font style=\"font-size:9pt\">t</font>"},
    {"control byte in a picture name", "<img src='{EMOTION_PATH}\x01x.gif'>", ""},
    {"nul inside the placeholder", std::string("<img src='{FA\0CE}x.gif'>", 24), ""},
    {"placeholder inside the placeholder", "<img src='{FACE}{EMOTION_PATH}1.gif'>", ""},
    {"word picture up a folder", "<img src='{EMOTION_PATH}../w_1.png'>", ""},
    {"picture up a folder by references", "<img src='{FACE}&#46;&#46;&#47;x.gif'>", ""},
    {"picture name of dots only", "<img src='{FACE}.gif'>", ""},
    {"placeholder and path in text stay text", "{FACE}../x.gif", "{FACE}../x.gif"},
};

class ChatSanitizerFuzzFindings : public ::testing::TestWithParam<Case> {};

TEST_P(ChatSanitizerFuzzFindings, ComeBackTheSame) {
    const Case& c = GetParam();
    // Both markup kinds must give the same result for these cases, and each must leave its own
    // output unchanged.
    for (EChatMarkup kind : {EChatMarkup::Chat, EChatMarkup::Horn}) {
        const std::string once = SanitizeChatHtml(c.input, kind);
        EXPECT_EQ(once, c.expected);
        EXPECT_EQ(SanitizeChatHtml(once, kind), once);
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, ChatSanitizerFuzzFindings, ::testing::ValuesIn(kFoundByFuzzing), CaseName);

// Horns keep a tryroom link only when its id is all digits and not too large to accept. The link
// is rebuilt with double quotes and nothing but href. Any other link, and every link in chat mode,
// leaves just the text "go". An anchor inside template content does not nest in the outer one;
// only the outer link survives.
TEST(ChatSanitizer, HornsKeepOnlyNumericRoomLinks) {
    struct HornCase {
        std::string input;
        std::string expected;
    };
    const HornCase cases[] = {
        {"<a href=\"tryroom://8001\">go</a>", "<a href=\"tryroom://8001\">go</a>"},
        {"<a href='tryroom://8001' onclick='x()' target=_blank>go</a>", "<a href=\"tryroom://8001\">go</a>"},
        {"<a href=\"tryroom://80a1\">go</a>", "go"},
        {"<a href=\"tryroom://99999999999\">go</a>", "go"},
        {"<a href=\"chatid://1\">go</a>", "go"},
        {"<a href=\"javascript:alert(1)\">go</a>", "go"},
        {"<a href=\"tryroom://1\"><template><a href=\"tryroom://2\">go</a></template></a>",
         "<a href=\"tryroom://1\">go</a>"},
    };
    for (const HornCase& c : cases) {
        EXPECT_EQ(SanitizeChatHtml(c.input, EChatMarkup::Horn), c.expected) << c.input;
        EXPECT_EQ(SanitizeChatHtml(c.input, EChatMarkup::Chat), "go") << c.input;
    }
}

TEST(ChatSanitizer, WideTextPassesThroughUnchanged) {
    const std::wstring chinese =
        L"<font style=\"font-family:微软雅黑;font-size:9pt;color:#000000\">你好<img src='{FACE}3.gif'/></font>";
    // Markup that is already allowed, with Chinese text and an emoticon, comes back identical
    // through the wide overload.
    EXPECT_EQ(SanitizeChatHtml(chinese), chinese);
}

TEST(ChatSanitizer, HugeAndDeepContentStaysBounded) {
    // More tags than any chat input makes: shown as text, not parsed.
    std::string deep;
    std::string shown;
    for (int i = 0; i < 100000; ++i) {
        deep += "<b>";
        shown += "&lt;b&gt;";
    }
    EXPECT_EQ(SanitizeChatHtml(deep), shown);
    // Broken UTF-8 in it is replaced as the parser replaces it, so the text
    // sanitises to itself.
    const std::string broken = SanitizeChatHtml(deep + "\xFF>x");
    // The invalid byte after the tags becomes the replacement sequence, and the > after it is
    // escaped as text.
    EXPECT_EQ(broken, shown + "\xEF\xBF\xBD&gt;x");
    EXPECT_EQ(SanitizeChatHtml(broken), broken);

    std::string kept;
    std::string nested;
    // Of 40 nested <i> tags only the first 32 are kept before the x, and no further <i> follows
    // them.
    for (int i = 0; i < 40; ++i) nested += "<i>";
    for (int i = 0; i < 32; ++i) kept += "<i>";
    const std::string out = SanitizeChatHtml(nested + "x");
    EXPECT_EQ(out.substr(0, kept.size() + 1), kept + "x");
    EXPECT_EQ(out.find("<i>", kept.size()), std::string::npos);

    // A 1 MiB text after one open <i> comes back with only that tag and its added close: 3 + 4 = 7
    // characters more than the text.
    const std::string big(1 << 20, 'a');
    EXPECT_EQ(SanitizeChatHtml("<i>" + big).size(), big.size() + 7);
}

TEST(ChatSanitizer, FormattingReopenedPastTheTagLimitIsShownAsText) {
    // Bold, italic and underline left open in a paragraph open again in each
    // following one: six tags out of every "<p>" in.
    const auto paragraphs = [](int count) {
        std::string html = "<p><b><i><u>x";
        for (int i = 0; i < count; ++i) html += "<p>y";
        return html;
    };
    std::string reopened = "<b><i><u>x</u></i></b>";
    for (int i = 0; i < 300; ++i) reopened += "<b><i><u>y</u></i></b>";
    EXPECT_EQ(SanitizeChatHtml(paragraphs(300)), reopened);

    const std::string past = paragraphs(400);
    std::string text;
    // The input holds no & or quotes, so escaping only < and > yields the expected text.
    for (char c : past) text += c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    const std::string shown = SanitizeChatHtml(past);
    EXPECT_EQ(shown, text);
    EXPECT_EQ(SanitizeChatHtml(shown), shown);
}

}  // namespace
