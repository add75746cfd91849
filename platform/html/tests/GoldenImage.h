#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Compares a rendered surface with a PNG kept in the test data folder. Small differences
// (antialiasing of a different cairo or pango build) are tolerated; on a mismatch the
// actual image is written next to the expected one as <name>.actual.png. With
// CORVINA_UPDATE_GOLDEN set, a missing or differing golden image is (re)written instead.
inline ::testing::AssertionResult matchesGolden(cairo_surface_t* actual, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path expectedPath = fs::path(TEST_DATA_DIR) / name;
    const fs::path actualPath = fs::path(TEST_DATA_DIR) / (fs::path(name).stem().string() + ".actual.png");
    const bool update = std::getenv("CORVINA_UPDATE_GOLDEN") != nullptr;
    cairo_surface_flush(actual);

    cairo_surface_t* expected = cairo_image_surface_create_from_png(expectedPath.c_str());
    bool readable = cairo_surface_status(expected) == CAIRO_STATUS_SUCCESS;
    std::string problem;
    if (!readable) {
        problem = "no golden image " + expectedPath.string();
    } else if (cairo_image_surface_get_width(expected) != cairo_image_surface_get_width(actual) ||
               cairo_image_surface_get_height(expected) != cairo_image_surface_get_height(actual)) {
        problem = "size differs from " + expectedPath.string();
    } else {
        int width = cairo_image_surface_get_width(actual), height = cairo_image_surface_get_height(actual);
        const unsigned char* a = cairo_image_surface_get_data(actual);
        const unsigned char* e = cairo_image_surface_get_data(expected);
        int strideA = cairo_image_surface_get_stride(actual), strideE = cairo_image_surface_get_stride(expected);
        long differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width * 4; x += 4) {
                int worst = 0;
                for (int c = 0; c < 4; ++c)
                    worst = std::max(worst, std::abs(int(a[y * strideA + x + c]) - int(e[y * strideE + x + c])));
                if (worst > 64) ++differing;
            }
        if (differing * 1000 > long(width) * height * 5)  // more than 0.5% of the pixels
            problem = std::to_string(differing) + " pixels differ from " + expectedPath.string();
    }
    cairo_surface_destroy(expected);
    if (problem.empty()) {
        fs::remove(actualPath);
        return ::testing::AssertionSuccess();
    }
    if (update) {
        cairo_surface_write_to_png(actual, expectedPath.c_str());
        return ::testing::AssertionSuccess() << "golden image written: " << expectedPath;
    }
    cairo_surface_write_to_png(actual, actualPath.c_str());
    return ::testing::AssertionFailure() << problem << "; actual image written to " << actualPath;
}
