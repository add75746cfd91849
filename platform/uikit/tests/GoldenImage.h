// Compares a rendered window with a kept picture of tests/data; on a
// mismatch the rendering is written beside it as <name>.actual.png.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace uitest {

struct GoldenResult {
    int worst = 0;    // largest channel difference
    int pixels = -1;  // channel values beyond the tolerance; -1: sizes differ or no picture
    std::string actualPath;
};

inline GoldenResult CompareWithGolden(cairo_surface_t* actual, const std::string& name, int tolerance = 8) {
    GoldenResult result;
    std::string expectedPath = std::string(TEST_DATA_DIR) + "/" + name + ".png";
    result.actualPath = std::string(TEST_DATA_DIR) + "/" + name + ".actual.png";
    cairo_surface_t* expected = cairo_image_surface_create_from_png(expectedPath.c_str());
    cairo_surface_flush(actual);
    int width = cairo_image_surface_get_width(actual);
    int height = cairo_image_surface_get_height(actual);
    if (cairo_surface_status(expected) == CAIRO_STATUS_SUCCESS && width == cairo_image_surface_get_width(expected) &&
        height == cairo_image_surface_get_height(expected)) {
        result.pixels = 0;
        const unsigned char* pa = cairo_image_surface_get_data(actual);
        const unsigned char* pb = cairo_image_surface_get_data(expected);
        int sa = cairo_image_surface_get_stride(actual);
        int sb = cairo_image_surface_get_stride(expected);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width * 4; ++x) {
                int d = std::abs(int(pa[y * sa + x]) - int(pb[y * sb + x]));
                result.worst = std::max(result.worst, d);
                if (d > tolerance) ++result.pixels;
            }
        }
    }
    cairo_surface_destroy(expected);
    if (result.pixels != 0) cairo_surface_write_to_png(actual, result.actualPath.c_str());
    return result;
}

}  // namespace uitest
