/*
 * Turns litehtml's font requests into Pango fonts and measures and draws text with them. The
 * constructor fixes one Pango context (grey antialiasing, no hinting, 96 dpi) and records the
 * system's family names. create builds a Font per request, with a layout bound to that context,
 * and gives litehtml the Font's address as its handle; textWidth, drawText and release turn that
 * handle back into the Font. Metrics are cached per font description, and long text is handled in
 * pieces so Pango's fixed-point positions stay in range.
 */
#include "platform/html/FontSet.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <string_view>

namespace html {

// Owns its description and layout and frees them when fonts_ drops it. The metric fields are
// copied from the cached Metrics, so drawText needs no lookup.
struct FontSet::Font {
    PangoFontDescription* description = nullptr;
    PangoLayout* layout = nullptr;
    int ascent = 0;
    int descent = 0;
    int underlinePosition = 0;
    int underlineThickness = 1;
    int strikePosition = 0;
    unsigned decoration = 0;

    ~Font() {
        if (layout) g_object_unref(layout);
        if (description) pango_font_description_free(description);
    }
};

namespace {

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Strips blanks and one pair of matching quotes: "  'DejaVu Sans' " gives DejaVu Sans, while a
// quote without its partner stays in the name.
std::string trimmedFamily(std::string s) {
    litehtml::trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    litehtml::trim(s);
    return s;
}

// Rounds to the nearest pixel: 13824 units (13.5 px) become (13824 + 512) / 1024 = 14.
int pixels(int pangoUnits) { return (pangoUnits + PANGO_SCALE / 2) / PANGO_SCALE; }

// Pango keeps positions in 1/1024 pixel in an int, which overflows past about two million
// pixels: the glyphs of a longer word would be drawn over each other. Long text is
// measured and drawn in pieces of this many bytes at most.
constexpr size_t kPieceBytes = 4096;

// The next piece of text: split on a character boundary, before a plain ASCII character
// where one is near, so that marks stay with the letter they go on.
std::string_view nextPiece(std::string_view text) {
    if (text.size() <= kPieceBytes) return text;
    // First looks back up to 64 bytes from the limit for an ASCII byte to cut before. If all of
    // them are non-ASCII, it cuts at the nearest UTF-8 lead byte at or before the limit, skipping
    // continuation bytes (10xxxxxx). With 3-byte characters only, byte 4096 is a continuation byte
    // and byte 4095 a lead byte, so the piece is 4095 bytes: 1365 whole characters.
    size_t cut = kPieceBytes;
    while (cut > kPieceBytes - 64 && static_cast<unsigned char>(text[cut]) >= 0x80) --cut;
    if (static_cast<unsigned char>(text[cut]) >= 0x80)
        for (cut = kPieceBytes; cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80;) --cut;
    // A cut of 0 would give an empty piece, and the callers' loops would not advance, so the full
    // limit is used instead.
    return text.substr(0, cut > 0 ? cut : kPieceBytes);
}

// The logical width of text in Pango units.
int64_t pangoWidth(PangoLayout* layout, std::string_view text) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical.width;
}

}  // namespace

FontSet::FontSet(std::string defaultFamily) : defaultFamily_(std::move(defaultFamily)) {
    // The thread's shared map: the panes share the fonts they load rather
    // than each keeping its own copy of the same faces.
    fontMap_ = PANGO_FONT_MAP(g_object_ref(pango_cairo_font_map_get_default()));
    context_ = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context_, 96.0);

    PangoFontFamily** families = nullptr;
    int count = 0;
    // Family names are collected once, in lower case. A default family the map does not list is
    // replaced by sans-serif, and familyList always ends with the default family.
    pango_font_map_list_families(fontMap_, &families, &count);
    for (int i = 0; i < count; ++i) knownFamilies_.insert(lowerCase(pango_font_family_get_name(families[i])));
    g_free(families);
    if (!knownFamilies_.count(lowerCase(defaultFamily_))) defaultFamily_ = "sans-serif";
}

FontSet::~FontSet() {
    fonts_.clear();
    g_object_unref(context_);
    g_object_unref(fontMap_);
}

// Keeps the requested families the map knows, in their order, then appends the default. For
// "'Foo', Bar" with only Bar installed, the result is Bar, a comma, then the default family. A
// null or empty name gives the default alone.
std::string FontSet::familyList(const char* faceName) const {
    std::string list;
    litehtml::string_vector names;
    litehtml::split_string(faceName ? faceName : "", names, ",");
    for (auto& raw : names) {
        std::string name = trimmedFamily(raw);
        if (name.empty() || !knownFamilies_.count(lowerCase(name))) continue;
        list += name + ",";
    }
    return list + defaultFamily_;
}

litehtml::uint_ptr FontSet::create(const char* faceName, int sizePx, int weight, litehtml::font_style style,
                                   unsigned decoration, litehtml::font_metrics* metrics) {
    auto font = std::make_unique<Font>();
    font->description = pango_font_description_new();
    pango_font_description_set_family(font->description, familyList(faceName).c_str());
    // Sizes are absolute pixels, at least 1. Weights are clamped to 100–1000, the range
    // PangoWeight values cover.
    pango_font_description_set_absolute_size(font->description, std::max(1, sizePx) * PANGO_SCALE);
    pango_font_description_set_weight(font->description, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(font->description,
                                     style == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    font->decoration = decoration;
    font->layout = pango_layout_new(context_);
    pango_layout_set_font_description(font->layout, font->description);

    // The description's string form keys the metrics cache, so fonts with the same family list,
    // size, weight and style share one metrics query whatever their decoration.
    char* key = pango_font_description_to_string(font->description);
    const Metrics& m = metricsFor(key, font->description);
    g_free(key);
    font->ascent = m.ascent;
    font->descent = m.descent;
    font->underlinePosition = m.underlinePosition;
    font->underlineThickness = m.underlineThickness;
    font->strikePosition = m.strikePosition;
    if (metrics) {
        metrics->ascent = m.ascent;
        metrics->descent = m.descent;
        metrics->height = m.ascent + m.descent;
        metrics->x_height = m.xHeight;
        // Spaces are requested only when underline or line-through is on, so the line runs
        // unbroken under the gaps between words.
        metrics->draw_spaces =
            (decoration & (litehtml::font_decoration_underline | litehtml::font_decoration_linethrough)) != 0;
    }
    // The map owns the Font and is keyed by its address, which also serves as the handle. release
    // erases that entry and so frees the Font; a handle must not be used after release.
    Font* raw = font.get();
    fonts_.emplace(raw, std::move(font));
    return reinterpret_cast<litehtml::uint_ptr>(raw);
}

const FontSet::Metrics& FontSet::metricsFor(const std::string& key, PangoFontDescription* description) {
    auto found = metricsCache_.find(key);
    if (found != metricsCache_.end()) return found->second;
    PangoFontMetrics* fm = pango_context_get_metrics(context_, description, nullptr);
    Metrics m{};
    m.ascent = pixels(pango_font_metrics_get_ascent(fm));
    m.descent = pixels(pango_font_metrics_get_descent(fm));
    m.underlinePosition = pixels(pango_font_metrics_get_underline_position(fm));
    m.underlineThickness = std::max(1, pixels(pango_font_metrics_get_underline_thickness(fm)));
    m.strikePosition = pixels(pango_font_metrics_get_strikethrough_position(fm));
    pango_font_metrics_unref(fm);
    PangoLayout* probe = pango_layout_new(context_);
    pango_layout_set_font_description(probe, description);
    pango_layout_set_text(probe, "x", 1);
    PangoRectangle ink{};
    pango_layout_get_pixel_extents(probe, &ink, nullptr);
    g_object_unref(probe);
    m.xHeight = ink.height > 0 ? ink.height : m.ascent / 2;
    return metricsCache_.emplace(key, m).first->second;
}

void FontSet::release(litehtml::uint_ptr handle) { fonts_.erase(reinterpret_cast<Font*>(handle)); }

int FontSet::textWidth(const char* text, litehtml::uint_ptr handle) {
    auto* font = reinterpret_cast<Font*>(handle);
    if (!font || !text) return 0;
    // Widths are summed in 64 bits, and the rounded total is capped at INT_MAX, so a very long
    // text reports the largest int width.
    int64_t width = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view piece = nextPiece(rest);
        width += pangoWidth(font->layout, piece);
        rest.remove_prefix(piece.size());
    }
    return static_cast<int>(std::min<int64_t>(INT_MAX, (width + PANGO_SCALE / 2) / PANGO_SCALE));
}

void FontSet::drawText(cairo_t* cr, const char* text, litehtml::uint_ptr handle, litehtml::web_color colour,
                       const litehtml::position& pos) {
    auto* font = reinterpret_cast<Font*>(handle);
    if (!font || !text || !cr) return;
    // The baseline sits descent pixels above the box's bottom. Moving to it less the layout's own
    // baseline puts the layout's top where its baseline lands on that line.
    int baselineY = pos.bottom() - font->descent;
    double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    cairo_clip_extents(cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
    cairo_save(cr);
    cairo_set_source_rgba(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0);
    // Pieces left of the clip are only measured; drawing stops at its right edge.
    double left = pos.x;
    for (std::string_view rest = text; !rest.empty() && left < clipRight;) {
        const std::string_view piece = nextPiece(rest);
        const double width = static_cast<double>(pangoWidth(font->layout, piece)) / PANGO_SCALE;
        if (left + width >= clipLeft) {
            double layoutBaseline = static_cast<double>(pango_layout_get_baseline(font->layout)) / PANGO_SCALE;
            cairo_move_to(cr, left, baselineY - layoutBaseline);
            pango_cairo_show_layout(cr, font->layout);
        }
        left += width;
        rest.remove_prefix(piece.size());
    }

    const unsigned lines = litehtml::font_decoration_underline | litehtml::font_decoration_linethrough |
                           litehtml::font_decoration_overline;
    if (!(font->decoration & lines)) {
        cairo_restore(cr);
        return;
    }
    // The decoration lines span the whole text's width, cut to the clip. When none of the text
    // lies inside the clip, line draws nothing.
    const double lineLeft = std::max<double>(pos.x, clipLeft);
    const double lineRight = std::min<double>(pos.x + static_cast<double>(textWidth(text, handle)), clipRight);
    auto line = [&](int y, int thickness) {
        if (lineRight <= lineLeft) return;
        cairo_rectangle(cr, lineLeft, y, lineRight - lineLeft, thickness);
        cairo_fill(cr);
    };
    // Pango gives underline and strike positions as distances above the baseline, so they are
    // subtracted. All three lines use the underline thickness, and the overline sits at the box's
    // top.
    if (font->decoration & litehtml::font_decoration_underline)
        line(baselineY - font->underlinePosition, font->underlineThickness);
    if (font->decoration & litehtml::font_decoration_linethrough)
        line(baselineY - font->strikePosition, font->underlineThickness);
    if (font->decoration & litehtml::font_decoration_overline) line(pos.y, font->underlineThickness);
    cairo_restore(cr);
}

}  // namespace html
