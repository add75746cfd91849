/*
 * Loads one colour emoji font with FreeType and keeps it in a single shared instance created on
 * first use. The font is handed to cairo so its glyphs can be drawn. The FreeType library, the
 * face and the cairo face built on it are owned together in Font. They are released in reverse
 * order of creation.
 */
#include "EmojiFont.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>
#include <string>

namespace emojiart {

// The FreeType and cairo handles, kept here so the header needs no FreeType include.
struct EmojiFont::Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
};

EmojiFont::EmojiFont() : m_font(new Font) {
    // CORVINA_EMOJI_FONT is a path set when the program is built.
    const std::string path = CORVINA_EMOJI_FONT;
    if (FT_Init_FreeType(&m_font->library) != 0 || FT_New_Face(m_font->library, path.c_str(), 0, &m_font->face) != 0)
        throw std::runtime_error("cannot read the emoji font " + path + " (scripts/deps.sh installs it)");
    // FT_LOAD_COLOR makes cairo load the font's colour glyphs rather than outlines only.
    m_font->cairoFace = cairo_ft_font_face_create_for_ft_face(m_font->face, FT_LOAD_COLOR);
}

EmojiFont::~EmojiFont() {
    if (m_font->cairoFace) cairo_font_face_destroy(m_font->cairoFace);
    if (m_font->face) FT_Done_Face(m_font->face);
    if (m_font->library) FT_Done_FreeType(m_font->library);
    delete m_font;
}

const EmojiFont& EmojiFont::get() {
    // A function-local static is built once on first call, and C++ makes that thread-safe. If
    // construction throws, the next call tries again.
    static const EmojiFont font;
    return font;
}

// A glyph index of 0 means the font has no glyph for this code point.
bool EmojiFont::has(char32_t emoji) const { return FT_Get_Char_Index(m_font->face, emoji) != 0; }

void EmojiFont::draw(cairo_t* cr, char32_t emoji, double x, double y, double width, double height) const {
    const FT_UInt index = FT_Get_Char_Index(m_font->face, emoji);
    // A missing glyph or an empty box draws nothing.
    if (index == 0 || width <= 0 || height <= 0) return;
    // The glyph's box at a reference size, then the scale that fits it.
    constexpr double kReference = 100;
    cairo_save(cr);
    cairo_set_font_face(cr, m_font->cairoFace);
    cairo_set_font_size(cr, kReference);
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t extents;
    cairo_glyph_extents(cr, &glyph, 1, &extents);
    if (extents.width > 0 && extents.height > 0) {
        // The glyph is measured once at size 100 and then scaled to fit. For a 50×40 box and an
        // 80×100 glyph, scale = min(0.625, 0.4) = 0.4, giving 32×40 ink moved right by (50 − 32) /
        // 2 = 9.
        const double scale = std::min(width / extents.width, height / extents.height);
        cairo_translate(cr, x + (width - extents.width * scale) / 2, y + (height - extents.height * scale) / 2);
        cairo_scale(cr, scale, scale);
        // Shifting by minus the bearings puts the top-left of the glyph's ink at the translated
        // origin.
        glyph.x = -extents.x_bearing;
        glyph.y = -extents.y_bearing;
        cairo_show_glyphs(cr, &glyph, 1);
    }
    // The save and restore leave the caller's font face, size and transform as they were.
    cairo_restore(cr);
}

}  // namespace emojiart
