#pragma once

#include <string>

#include <cairo.h>
#include <gtest/gtest.h>

namespace SvgaLib::test {

// Compares an image with the golden PNG `name` in the test data folder,
// allowing each channel to differ by `tolerance`. On a mismatch (or a missing
// golden) the actual image is written beside it as <name>.actual.png.
testing::AssertionResult MatchesGolden(cairo_surface_t* actual, const std::string& name, int tolerance = 2);

}  // namespace SvgaLib::test
