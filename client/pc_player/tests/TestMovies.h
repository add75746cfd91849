#pragma once

#include <cstdint>
#include <string>

#include <cairo.h>

#include "MovieBuilder.h"

namespace SvgaLib::test {

// A PNG of width x height in one colour (straight RGBA, 0..1).
std::string SolidPng(int width, int height, double red, double green, double blue, double alpha = 1.0);

// A PNG split into four coloured quadrants: red, green / blue, white.
std::string QuadrantPng(int size);

// The ARGB32 pixel at (x, y), premultiplied as cairo keeps it.
uint32_t PixelAt(cairo_surface_t* surface, int x, int y);

struct Argb {
    int a, r, g, b;
};
Argb Channels(uint32_t pixel);

}  // namespace SvgaLib::test
