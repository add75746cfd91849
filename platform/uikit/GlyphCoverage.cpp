/*
 * Lists the characters of a text that Pango shows as unknown glyphs, and lays out each distinct
 * character at most once per process by caching the answer.
 */
#include "platform/uikit/GlyphCoverage.h"

#include <glib-object.h>
#include <pango/pangocairo.h>

#include <unordered_map>

#include "platform/uikit/TextLayout.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

bool Drawable(wchar_t ch) {
    // Answers per character last for the whole process and are shared by every call.
    static std::unordered_map<wchar_t, bool> known;
    if (auto it = known.find(ch); it != known.end()) return it->second;
    PangoLayout* layout = pango_layout_new(TextLayout::SharedContext());
    PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei");
    pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, win::WideToUtf8(std::wstring(1, ch)).c_str(), -1);
    // A character counts as drawable when its layout, with Pango's font fallback, holds no unknown
    // glyph.
    const bool drawable = pango_layout_get_unknown_glyphs_count(layout) == 0;
    pango_font_description_free(font);
    g_object_unref(layout);
    known.emplace(ch, drawable);
    return drawable;
}

}  // namespace

std::wstring UndrawableCharacters(const std::wstring& text) {
    std::wstring missing;
    for (wchar_t ch : text) {
        // C0 control characters (below 0x20) and DEL with the C1 range (0x7F to 0x9F) are skipped
        // before any layout.
        if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) continue;
        if (missing.find(ch) == std::wstring::npos && !Drawable(ch)) missing.push_back(ch);
    }
    return missing;
}

}  // namespace ui
