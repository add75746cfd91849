// The chat input's text as HTML, and emoticons put into it.
#include "core/AppEncode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <filesystem>
#include <fstream>

#include "config/tests/AppConfigTestHost.h"
#include "config/AppConfig.h"
#include "config/CatalogueItems.h"
#include "platform/uikit/RichEditText.h"

namespace {

// A rich edit's text with pictures, typed at the end.
class FakeRichEdit : public ui::IRichEditText {
public:
    // Typing always goes to the end, so tests build the text in order.
    void ReplaceSel(const std::wstring& typed) { text += typed; }
    int GetTextLength() const override { return static_cast<int>(text.size()); }
    std::wstring GetTextRange(int start, int end) const override {
        // Both ends are clamped into the text, with end never below start, so an out-of-range
        // request gives a shorter or empty string instead of an exception from substr.
        start = std::clamp(start, 0, GetTextLength());
        end = std::clamp(end, start, GetTextLength());
        return text.substr(start, end - start);
    }
    const ui::InlinePicture* GetPictureAt(int cp) const override {
        auto it = pictures.find(cp);
        return it == pictures.end() ? nullptr : &it->second;
    }
    // The picture is keyed by the position its object character takes, which is how GetPictureAt
    // finds it later.
    bool InsertPicture(const ui::InlinePicture& picture) override {
        pictures[GetTextLength()] = picture;
        text += ui::kObjectChar;
        return true;
    }
    void ShowEndWithFocus() override { focused = true; }

    std::wstring text;
    std::map<int, ui::InlinePicture> pictures;
    bool focused = false;
};

// A catalogue of two emotions and a fixed room font.
class FixedConfig : public CAppConfig {
public:
    using CAppConfig::CAppConfig;
    // Emotion 7's picture file is created by the fixture, while 8's file never exists; any other
    // id gives an empty item.
    _tagEmotionItems findEmotion(int emotionId) override {
        if (emotionId == 7) return {7, 1, L"smile", L"smile.gif"};
        if (emotionId == 8) return {8, 1, L"odd", L"a'b.gif"};
        return {};
    }
    // Only kind 1 has a font: size 10, colour 0x000000FF, which as a COLORREF is red and is
    // written #FF0000, and effects 1 and 4, which come out as bold and underline.
    CHARFORMATW loadFont(int kind) override {
        CHARFORMATW font;
        if (kind != 1) return font;
        font.cbSize = 10;
        font.crTextColor = 0x000000FF;
        font.dwEffects = 1 | 4;
        std::wcscpy(font.szFaceName, m_face.c_str());
        return font;
    }
    std::wstring m_face = L"SimSun";
};

class AppEncodeRichEditTest : public ConfigFilesTest {
protected:
    AppEncodeRichEditTest() {
        std::filesystem::create_directories(m_root / "emotion");
        std::ofstream(m_root / "emotion" / "smile.gif") << "GIF89a";
        // The encoder reads emotions and fonts from the fixed config.
        m_encode.setConfig(&m_config);
    }
    std::wstring html(int type, int kind = 1) const { return m_encode.chatToHtml(type, kind, &m_edit); }

    TestConfigHost m_host{m_root};
    FixedConfig m_config{m_host};
    CAppEncode m_encode{m_host.getRoute()};
    FakeRichEdit m_edit;
};

TEST_F(AppEncodeRichEditTest, EmoticonsBecomeFaceImagesBetweenTheText) {
    m_edit.ReplaceSel(L" hi");
    ASSERT_TRUE(m_encode.insertEmotion(&m_edit, 7));
    m_edit.ReplaceSel(L"yo ");
    // " hi" fills positions 0 to 2, so the emoticon sits at 3.
    EXPECT_EQ(m_edit.GetPictureAt(3)->path, m_host.getRoute().getEmotionPath() + L"smile.gif");
    // Leading and trailing spaces are trimmed, and type 3 gives nothing. The length of 7 is three
    // characters, the picture's object character and three more.
    EXPECT_EQ(html(1), L"hi<img src='{FACE}smile.gif'/>yo");
    EXPECT_EQ(html(3), L"");
    EXPECT_EQ(m_encode.getRichEditLength(&m_edit), 7);
    EXPECT_TRUE(m_edit.focused);
}

TEST_F(AppEncodeRichEditTest, FontWrapsTheTextWithNestedEffectTags) {
    m_edit.ReplaceSel(L"hi");
    EXPECT_EQ(html(2), L"<font style=\"font-family:SimSun;font-size:10pt;color:#FF0000\"><b><u>hi</u></b></font>");
    // A face name containing markup is escaped inside the style attribute.
    m_config.m_face = L"x\"><script>";
    EXPECT_EQ(
        html(2),
        L"<font style=\"font-family:x&quot;&gt;&lt;script&gt;;font-size:10pt;color:#FF0000\"><b><u>hi</u></b></font>");
}

TEST_F(AppEncodeRichEditTest, TypedMarkupIsEscaped) {
    m_edit.ReplaceSel(L"<b onclick='x'>&");
    EXPECT_EQ(html(1), L"&lt;b onclick=&#39;x&#39;&gt;&amp;");
}

TEST_F(AppEncodeRichEditTest, PicturesThatAreNoEmoticonLeaveNothing) {
    m_edit.InsertPicture({99, L"other.png"});
    EXPECT_EQ(html(1), L"");
    EXPECT_EQ(m_encode.chatToHtml(1, 1, nullptr), L"");
}

TEST_F(AppEncodeRichEditTest, InsertEmotionRefusesUnknownIdsAndMissingPictures) {
    m_edit.ReplaceSel(L"ab");
    EXPECT_FALSE(m_encode.insertEmotion(&m_edit, 5));  // not in the catalogue
    EXPECT_FALSE(m_encode.insertEmotion(&m_edit, 8));  // no picture file
    EXPECT_FALSE(m_encode.insertEmotion(nullptr, 7));
    EXPECT_EQ(m_edit.text, L"ab");
}

TEST_F(AppEncodeRichEditTest, RangesAreCopiedOnlyWhenTheyAreInOrder) {
    m_edit.ReplaceSel(L"hello");
    std::wstring out = L"old";
    CHARRANGE range{1, 3};
    // {1,3} copies characters 1 and 2 and returns the count. An empty range clears out and returns
    // 0, and a null range also returns 0.
    EXPECT_EQ(m_encode.getRichEditRange(&m_edit, &range, out), 2);
    EXPECT_EQ(out, L"el");
    range = {3, 3};
    EXPECT_EQ(m_encode.getRichEditRange(&m_edit, &range, out), 0);
    EXPECT_EQ(out, L"");
    EXPECT_EQ(m_encode.getRichEditRange(&m_edit, nullptr, out), 0);
    EXPECT_EQ(m_encode.getRichEditOle(&m_edit), &m_edit);
}

}  // namespace
