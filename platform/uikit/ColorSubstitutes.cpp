#include "platform/uikit/ColorSubstitutes.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>
#include <cstdint>

namespace ui {

namespace {

const cairo_user_data_key_t kSubstitutesKey{};

int Channel(uint32_t pixel, int shift) { return static_cast<int>(pixel >> shift & 0xFF); }

bool Near(int a, int b) { return a - b <= 2 && b - a <= 2; }

// A listed colour, ready to be found in a picture's pixels.
struct Listed {
    int from[3];
    int to[3];
    // Its channels, the one closest to white first: a mix with white that
    // fails there is refused at once.
    int order[3];
};

std::vector<Listed> ListedOf(const ColorSubstitutes& substitutes) {
    std::vector<Listed> listed;
    for (const auto& [from, to] : substitutes) {
        Listed entry{};
        for (int i = 0; i < 3; ++i) {
            entry.from[i] = Channel(from, 16 - 8 * i);
            entry.to[i] = Channel(to, 16 - 8 * i);
            entry.order[i] = i;
        }
        std::sort(std::begin(entry.order), std::end(entry.order),
                  [&](int a, int b) { return entry.from[a] > entry.from[b]; });
        listed.push_back(entry);
    }
    return listed;
}

// A premultiplied pixel with a listed colour in it: the colour itself at any
// opacity (a picture's soft edge), or an opaque mix of it with white (the
// edge of a ring around a white face); the same share of the substitute.
uint32_t SubstitutePixel(const std::vector<Listed>& listed, uint32_t pixel) {
    const int alpha = Channel(pixel, 24);
    if (alpha == 0) return pixel;
    int colour[3];
    for (int i = 0; i < 3; ++i) {
        const int channel = Channel(pixel, 16 - 8 * i);
        colour[i] = alpha == 0xFF ? channel : (channel * 255 + alpha / 2) / alpha;
    }
    for (const Listed& entry : listed) {
        // Neither the colour nor a mix of it with white is darker there.
        if (colour[entry.order[0]] < entry.from[entry.order[0]] - 2) continue;
        if (Near(colour[0], entry.from[0]) && Near(colour[1], entry.from[1]) && Near(colour[2], entry.from[2])) {
            uint32_t out = static_cast<uint32_t>(alpha) << 24;
            for (int i = 0; i < 3; ++i) out |= static_cast<uint32_t>((entry.to[i] * alpha + 127) / 255) << (16 - 8 * i);
            return out;
        }
        if (alpha != 0xFF) continue;
        // How far from white towards the listed colour, the same on every channel.
        double share = -1;
        bool mixed = true;
        for (int k = 0; k < 3 && mixed; ++k) {
            const int i = entry.order[k];
            const int span = 255 - entry.from[i];
            if (colour[i] < 253 - span) {
                mixed = false;
            } else if (span < 32) {
                mixed = Near(colour[i], 255 - span);
            } else {
                const double channelShare = (255.0 - colour[i]) / span;
                mixed = share < 0 || std::abs(channelShare - share) < 0.04;
                if (share < 0) share = channelShare;
            }
        }
        if (!mixed || share <= 0.04 || share > 1.0) continue;
        uint32_t out = 0xFF000000;
        for (int i = 0; i < 3; ++i)
            out |= static_cast<uint32_t>(std::lround(255 - share * (255 - entry.to[i]))) << (16 - 8 * i);
        return out;
    }
    return pixel;
}

}  // namespace

Color SubstituteColor(const ColorSubstitutes& substitutes, Color color) {
    auto it = substitutes.find(color & 0xFFFFFF);
    return it == substitutes.end() ? color : (color & 0xFF000000) | (it->second & 0xFFFFFF);
}

const ColorSubstitutes* PaintedSubstitutes(cairo_t* cr) {
    return static_cast<const ColorSubstitutes*>(cairo_get_user_data(cr, &kSubstitutesKey));
}

ScopedColorSubstitutes::ScopedColorSubstitutes(cairo_t* cr, const ColorSubstitutes* substitutes)
    : m_cr(cr), m_before(PaintedSubstitutes(cr)) {
    cairo_set_user_data(m_cr, &kSubstitutesKey, const_cast<ColorSubstitutes*>(substitutes), nullptr);
}

ScopedColorSubstitutes::~ScopedColorSubstitutes() {
    cairo_set_user_data(m_cr, &kSubstitutesKey, const_cast<ColorSubstitutes*>(m_before), nullptr);
}

cairo_surface_t* SubstituteImageColors(cairo_surface_t* image, const ColorSubstitutes& substitutes) {
    if (cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) return cairo_surface_reference(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    cairo_surface_t* copy = nullptr;
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const std::vector<Listed> listed = ListedOf(substitutes);
    uint32_t lastIn = 0;
    uint32_t lastOut = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // Pictures repeat a pixel in runs: each run is worked out once.
            if (row[x] != lastIn) {
                lastIn = row[x];
                lastOut = SubstitutePixel(listed, row[x]);
            }
            const uint32_t substitute = lastOut;
            if (substitute == row[x]) continue;
            if (!copy) {
                copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
                cairo_t* cr = cairo_create(copy);
                cairo_set_source_surface(cr, image, 0, 0);
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                cairo_paint(cr);
                cairo_destroy(cr);
                cairo_surface_flush(copy);
            }
            auto* out = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(copy) +
                                                    y * cairo_image_surface_get_stride(copy));
            out[x] = substitute;
        }
    }
    if (!copy) return cairo_surface_reference(image);
    cairo_surface_mark_dirty(copy);
    return copy;
}

}  // namespace ui
