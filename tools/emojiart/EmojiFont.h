// The colour emoji font the demo pictures are drawn from, read once with
// FreeType at build time; cairo scales its colour glyphs to any size.
#pragma once

#include <cairo.h>

namespace emojiart {

class EmojiFont {
public:
    // The build's font; throws std::runtime_error when it cannot be read.
    static const EmojiFont& get();

    bool has(char32_t emoji) const;
    // Draws `emoji` as large as fits in the box, centred in it; an emoji the
    // font lacks draws nothing.
    void draw(cairo_t* cr, char32_t emoji, double x, double y, double width, double height) const;

    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

private:
    EmojiFont();
    ~EmojiFont();

    struct Font;
    Font* m_font;
};

}  // namespace emojiart
