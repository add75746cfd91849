// The clip path interpreter: no input may crash it, yield a coordinate that
// is not a number, or break the drawing context it is replayed into.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "SvgPath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto path = SvgaLib::BuildClipPath(text, 1 << 16);
    if (!path) {
        return 0;
    }
    for (const SvgaLib::PathSegment& segment : path->segments()) {
        for (const float value : segment.values) {
            if (!std::isfinite(value)) {
                std::abort();
            }
        }
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* cr = cairo_create(surface);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    path->appendTo(cr);
    cairo_clip(cr);
    cairo_paint(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        std::abort();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
