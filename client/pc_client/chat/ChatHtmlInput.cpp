/*
 * Turns saved chat HTML back into the contents of an input box, or into plain text. WalkHtml
 * splits the HTML into whole tags and single characters, resolving a fixed set of named
 * references. PutChatHtml gathers the characters into a run and flushes that run into the box
 * before each emoticon and at the end, so text and pictures keep their order. Only img tags whose
 * src begins with {FACE} and names a catalogued icon become emoticons; ChatHtmlToPlain drops every
 * tag.
 */
#include "chat/ChatHtmlInput.h"

#include <cwctype>
#include <string_view>
#include <utility>

#include "config/AppConfig.h"
#include "core/AppEncode.h"
#include "platform/uikit/RichEditUI.h"

namespace {

constexpr std::wstring_view kFace = L"{FACE}";

std::wstring Lower(std::wstring text) {
    for (wchar_t& ch : text) ch = static_cast<wchar_t>(std::towlower(ch));
    return text;
}

// The value of the tag's src attribute, in single or double quotes.
std::wstring SourceOf(const std::wstring& tag) {
    // The search runs on a lowercased copy, and towlower maps each character to one character, so
    // its offsets hold in `tag`; the value is cut from the original and keeps its case, e.g. <IMG
    // SRC='{FACE}Smile'/> gives {FACE}Smile.
    const size_t at = Lower(tag).find(L"src=");
    // No character after "src=", or an unquoted value, gives an empty source.
    if (at == std::wstring::npos || at + 4 >= tag.size()) return {};
    const wchar_t quote = tag[at + 4];
    if (quote != L'\'' && quote != L'"') return {};
    const size_t end = tag.find(quote, at + 5);
    return end == std::wstring::npos ? std::wstring() : tag.substr(at + 5, end - at - 5);
}

// The first match in the order of the catalogue's classes wins; -1 when no emoticon uses that
// icon.
int EmotionIdOf(CAppConfig& config, const std::wstring& icon) {
    for (const _tagEmotionClass& group : config.getEmotionClassList()) {
        for (const _tagEmotionItems& emotion : config.getEmotionListByClass(group.nClassId)) {
            if (emotion.nIcon == icon) return emotion.nId;
        }
    }
    return -1;
}

// The character a reference at `at` stands for, and how long it is; 0
// length when there is no reference there.
std::pair<wchar_t, size_t> Reference(const std::wstring& html, size_t at) {
    // Only these names are read; any other reference, numeric ones included, passes through as a
    // literal '&' and the characters after it. &nbsp; becomes a plain space.
    static const std::pair<std::wstring_view, wchar_t> kNamed[] = {
        {L"&amp;", L'&'},  {L"&lt;", L'<'},    {L"&gt;", L'>'},  {L"&quot;", L'"'},
        {L"&#39;", L'\''}, {L"&apos;", L'\''}, {L"&nbsp;", L' '}};
    const std::wstring_view rest(html.data() + at, html.size() - at);
    for (const auto& [name, ch] : kNamed) {
        if (rest.starts_with(name)) return {ch, name.size()};
    }
    return {0, 0};
}

// Hands each whole tag to `onTag` and each character of the text between,
// references resolved, to `onChar`; an unclosed tag ends the walk.
template <class OnTag, class OnChar>
void WalkHtml(const std::wstring& html, OnTag onTag, OnChar onChar) {
    for (size_t i = 0; i < html.size();) {
        if (html[i] == L'<') {
            const size_t end = html.find(L'>', i);
            // Everything from an unclosed '<' to the end is dropped, text included.
            if (end == std::wstring::npos) return;
            onTag(html.substr(i, end - i + 1));
            i = end + 1;
            continue;
        }
        if (html[i] == L'&') {
            const auto [ch, length] = Reference(html, i);
            if (length > 0) {
                onChar(ch);
                i += length;
                continue;
            }
        }
        onChar(html[i++]);
    }
}

}  // namespace

void PutChatHtml(ui::CRichEditUI& input, const std::wstring& html, CAppConfig* config, const CAppEncode* encode) {
    // Clearing first makes each ReplaceSel append at the caret instead of mixing with old
    // contents.
    input.SetText(L"");
    std::wstring text;
    auto flush = [&] {
        if (!text.empty()) input.ReplaceSel(text);
        text.clear();
    };
    WalkHtml(
        html,
        [&](const std::wstring& tag) {
            // Without config or encode, every picture is left out and only the text is kept.
            if (!Lower(tag).starts_with(L"<img") || !config || !encode) return;
            const std::wstring source = SourceOf(tag);
            if (!source.starts_with(kFace)) return;
            const int id = EmotionIdOf(*config, source.substr(kFace.size()));
            if (id < 0) return;
            // The text before the picture must be in the box before the picture is inserted, or it
            // would land after it.
            flush();
            encode->insertEmotion(&input, id);
        },
        [&](wchar_t ch) { text += ch; });
    // Text after the last emoticon, or all of it when there is none.
    flush();
}

std::wstring ChatHtmlToPlain(const std::wstring& html) {
    std::wstring text;
    WalkHtml(
        html, [](const std::wstring&) {}, [&](wchar_t ch) { text += ch; });
    return text;
}
