#include "platform/uikit/ColorSubstitutes.h"

#include <cstdint>

namespace ui {

namespace {

const cairo_user_data_key_t kSubstitutesKey{};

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
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // Only opaque pixels: their premultiplied value is the colour.
            if ((row[x] >> 24) != 0xFF) continue;
            const Color substitute = SubstituteColor(substitutes, row[x]);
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
