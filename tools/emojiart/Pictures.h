// Picture files from cairo surfaces: PNG bytes, and animated GIF bytes whose
// colour table the frames share.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace emojiart {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A clear ARGB32 surface.
Surface NewSurface(int width, int height);

// The PNG bytes of `surface`; empty when cairo cannot encode it.
std::string Png(cairo_surface_t* surface);

// The GIF bytes of `frames` (ARGB32 surfaces of one size), each shown for
// `delayCs` hundredths of a second, looping. A pixel less than half opaque
// is transparent; the others take the nearest of the 255 colours the frames
// use most.
std::string Gif(const std::vector<Surface>& frames, int delayCs);

}  // namespace emojiart
