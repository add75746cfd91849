/*
 * Compares a rendered cairo image with a golden PNG from the test data folder by the largest
 * difference in any channel over all pixels. On a failure the actual image is written beside the
 * golden; on a match any stale actual file is deleted.
 */
#include "GoldenImage.h"

#include <cstdlib>
#include <filesystem>

#include "TestMovies.h"

namespace SvgaLib::test {

testing::AssertionResult MatchesGolden(cairo_surface_t* actual, const std::string& name, int tolerance) {
    const std::filesystem::path golden = std::filesystem::path(TEST_DATA_DIR) / (name + ".png");
    const std::filesystem::path written = std::filesystem::path(TEST_DATA_DIR) / (name + ".actual.png");
    // Every failure path goes through this lambda, so the actual image is on disk whenever the
    // assertion fails.
    const auto mismatch = [&](const std::string& why) {
        cairo_surface_write_to_png(actual, written.c_str());
        return testing::AssertionFailure() << why << "; actual image written to " << written;
    };

    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    // A missing or unreadable PNG still yields an error surface, which has to be destroyed like
    // any other.
    if (cairo_surface_status(expected) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(expected);
        return mismatch("no golden image " + golden.string());
    }
    const int width = cairo_image_surface_get_width(actual);
    const int height = cairo_image_surface_get_height(actual);
    if (cairo_image_surface_get_width(expected) != width || cairo_image_surface_get_height(expected) != height) {
        cairo_surface_destroy(expected);
        return mismatch("size differs from " + golden.string());
    }
    // Largest absolute difference in any channel at any pixel. For example, actual alpha 200
    // against expected 197 gives 3, which fails the default tolerance of 2.
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Argb a = Channels(PixelAt(actual, x, y));
            const Argb e = Channels(PixelAt(expected, x, y));
            worst =
                std::max({worst, std::abs(a.a - e.a), std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)});
        }
    }
    cairo_surface_destroy(expected);
    if (worst > tolerance) {
        return mismatch("a channel differs by " + std::to_string(worst) + " from " + golden.string());
    }
    std::filesystem::remove(written);
    return testing::AssertionSuccess();
}

}  // namespace SvgaLib::test
