// What the chat input writes passes the sanitiser untouched: peers see the
// fonts and emoticons the sender chose.
#include "chat/ChatSanitizer.h"
#include "config/AppConfig.h"
#include "core/AppEncode.h"
#include "config/CatalogueItems.h"
#include "core/AppContext.h"
#include "platform/uikit/RichEditText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <map>

namespace {

// Input box held in memory. Each picture is one kObjectChar in text, and the map is keyed by that
// character's position.
class TypedInput : public ui::IRichEditText {
public:
    int GetTextLength() const override { return static_cast<int>(text.size()); }
    std::wstring GetTextRange(int start, int end) const override {
        // Both bounds are kept within the text, with end never before start.
        start = std::clamp(start, 0, GetTextLength());
        end = std::clamp(end, start, GetTextLength());
        return text.substr(start, end - start);
    }
    const ui::InlinePicture* GetPictureAt(int cp) const override {
        auto it = pictures.find(cp);
        return it == pictures.end() ? nullptr : &it->second;
    }
    bool InsertPicture(const ui::InlinePicture& picture) override {
        // The picture is always appended at the current end.
        pictures[GetTextLength()] = picture;
        text += ui::kObjectChar;
        return true;
    }
    void ShowEndWithFocus() override {}

    std::wstring text;
    std::map<int, ui::InlinePicture> pictures;
};

class InputConfig : public CAppConfig {
public:
    using CAppConfig::CAppConfig;
    // Emoticons 1 to 88 exist; any other id returns an empty item.
    _tagEmotionItems findEmotion(int id) override {
        return id >= 1 && id <= 88 ? _tagEmotionItems{id, 1, L"e", std::to_wstring(id) + L".gif"} : _tagEmotionItems{};
    }
    CHARFORMATW loadFont(int) override { return font; }
    CHARFORMATW font;
};

class InputContext : public CAppContext {
public:
    InputConfig* config = nullptr;

protected:
    // The config is kept so the test can set the font it returns.
    CAppConfig* createConfig() override { return config = new InputConfig(*this); }
};

TEST(ChatInputMarkup, TheInputsOwnMarkupIsKeptByteForByte) {
    InputContext context;
    context.init(L"/nonexistent/");
    struct Input {
        std::wstring face;
        uint32_t size;
        uint32_t effects;
        uint32_t colour;
        std::vector<std::wstring> pieces;  // text, or "#N" for emoticon N
    };
    // Inputs cover CJK and odd face names, effect bits, colours, and characters that need
    // escaping. They also cover a newline, script text, emoticons at the catalogue bounds 1 and
    // 88, and "{FACE}x.gif" typed as plain text.
    const Input inputs[] = {
        {L"WenQuanYi Micro Hei", 12, 0, 0x000000FF, {L"你好", L"#3", L"世界"}},
        {L"Sans", 9, 1 | 2 | 4, 0x00123456, {L"a < b & c > \"d\" 'e'"}},
        {L"DejaVu_Sans-Mono", 36, 2, 0, {L"#1", L"#88", L"{FACE}x.gif"}},
        {L"微软雅黑", 6, 4, 0x00FFFFFF, {L"line one\nline two"}},
        {L"Serif", 10, 1, 0x00ABCDEF, {L"<script>alert(1)</script>"}},
    };
    for (const Input& input : inputs) {
        CHARFORMATW& font = context.config->font;
        font = {};
        // The font is zeroed first and one slot is left, so the name stays terminated.
        std::wcsncpy(font.szFaceName, input.face.c_str(), CHARFORMATW::kFaceNameSize - 1);
        font.cbSize = input.size;
        font.dwEffects = input.effects;
        font.crTextColor = input.colour;
        TypedInput edit;
        for (const std::wstring& piece : input.pieces) {
            if (piece.starts_with(L"#"))
                edit.InsertPicture({std::stoi(piece.substr(1)), L"picture"});
            else
                edit.text += piece;
        }
        for (int type : {1, 2}) {
            const std::wstring html = context.m_pEncode->chatToHtml(type, 0, &edit);
            ASSERT_FALSE(html.empty());
            // For both chat types, the sanitiser must return the encoder's HTML unchanged.
            EXPECT_EQ(SanitizeChatHtml(html), html);
        }
    }
}

}  // namespace
