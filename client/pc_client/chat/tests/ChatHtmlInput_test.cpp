// Saved chat HTML back into an input box and into one display line.
#include "chat/ChatHtmlInput.h"

#include <gtest/gtest.h>

#include "platform/uikit/RichEditUI.h"

namespace {

// The cases decode &lt; &gt; &amp; &quot; &#39; and &nbsp; (as a space). An unknown reference or a
// bare & stays. Tags are dropped, and so are emoticons when no catalogue is given. An unclosed tag
// ends the text.
const struct {
    const char* name;
    std::wstring html;
    std::wstring typed;
} kCases[] = {
    {"plain text", L"大家好", L"大家好"},
    {"references read back", L"a &lt;b&gt; &amp; &quot;c&quot; &#39;d&#39;&nbsp;e", L"a <b> & \"c\" 'd' e"},
    {"an unknown reference stays", L"&copy; &", L"&copy; &"},
    {"markup and emoticons without a catalogue are left out",
     L"<font style=\"x\"><b>粗</b></font><img src='{FACE}1.gif'/>", L"粗"},
    {"an unclosed tag ends the text", L"前<img src='x", L"前"},
};

TEST(ChatHtmlInput, TextGoesBackAsTypedAndMarkupIsLeftOut) {
    for (const auto& c : kCases) {
        ui::CRichEditUI input;
        // Prefilled, so the check shows the box is replaced, not appended to.
        input.SetText(L"旧的");
        PutChatHtml(input, c.html, nullptr, nullptr);
        EXPECT_EQ(input.GetText(), c.typed) << c.name;
        EXPECT_EQ(ChatHtmlToPlain(c.html), c.typed) << c.name;
    }
}

}  // namespace
