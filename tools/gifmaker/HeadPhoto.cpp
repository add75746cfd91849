/*
 * Draws a head photo as PNG bytes: a pastel background whose hue depends on the id, with the face
 * emoji chosen by the id placed near the bottom middle.
 */
#include "HeadPhoto.h"

#include <cmath>
#include <iterator>

#include "EmojiFont.h"
#include "Pictures.h"

namespace gifmaker {
namespace {

constexpr char32_t kFaces[] = {
    // Men.
    0x1F468,
    0x1F466,
    0x1F9D4,
    0x1F474,
    0x1F471,
    0x1F472,
    0x1F46E,
    0x1F477,
    0x1F934,
    0x1F575,
    0x1F482,
    0x1F9D1,
    // Women.
    0x1F469,
    0x1F467,
    0x1F475,
    0x1F478,
    0x1F470,
    0x1F9D5,
    0x1F481,
    0x1F64B,
    0x1F646,
    0x1F937,
    0x1F486,
    0x1F9DA,
    // Animals.
    0x1F431,
    0x1F436,
    0x1F43C,
    0x1F98A,
    0x1F42F,
    0x1F428,
    0x1F430,
    0x1F438,
    0x1F435,
    0x1F981,
    0x1F437,
    0x1F43B,
};

// A soft colour whose hue turns by the id.
void Background(cairo_t* cr, int id) {
    // The hue is the fractional part of id * 0.137 times 6, which picks one of six wheel segments
    // between levels 0.78 and 0.97. Id 3 gives 2.466, which is segment 2 with f 0.466.
    const double hue = std::fmod(id * 0.137, 1.0) * 6;
    const double f = hue - std::floor(hue);
    const double high = 0.97, low = 0.78, rising = low + (high - low) * f, falling = high - (high - low) * f;
    const double rgb[6][3] = {{high, rising, low},  {falling, high, low}, {low, high, rising},
                              {low, falling, high}, {rising, low, high},  {high, low, falling}};
    const double* c = rgb[static_cast<int>(hue) % 6];
    cairo_set_source_rgb(cr, c[0], c[1], c[2]);
    cairo_paint(cr);
}

}  // namespace

char32_t HeadPhoto::emoji(int id) {
    const unsigned count = std::size(kFaces);
    // Id 1 maps to the first of the 36 faces, and so do ids 0 and below. Id 37 wraps back to the
    // first.
    return kFaces[static_cast<unsigned>(id > 0 ? id - 1 : 0) % count];
}

std::string HeadPhoto::png(int id, int size) {
    emojiart::Surface photo = emojiart::NewSurface(size, size);
    cairo_t* cr = cairo_create(photo.get());
    Background(cr, id);
    const double face = size * 0.8;
    // For size 100, the 80-pixel face sits at x 10 and y 16, 4 pixels above the bottom.
    emojiart::EmojiFont::get().draw(cr, emoji(id), (size - face) / 2, size - face - size * 0.04, face, face);
    cairo_destroy(cr);
    return emojiart::Png(photo.get());
}

}  // namespace gifmaker
