// mp4maker <out.mp4>: writes the demo's mp4 gift effect (DemoEffect.h).
#include <cairo.h>

#include <cstdio>
#include <exception>
#include <vector>

#include "DemoEffect.h"
#include "EffectVideo.h"

// Draws the demo effect and writes it as an mp4 at the demo's frame rate to the one path given.
// The pictures are destroyed whether or not writing succeeds. Exit status is 2 on a wrong call, 1
// when drawing throws or writing fails, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mp4maker <out.mp4>\n");
        return 2;
    }
    std::vector<cairo_surface_t*> pictures;
    try {
        pictures = kinetta::DemoEffect::draw();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mp4maker: %s\n", e.what());
        return 1;
    }
    const std::string error = kinetta::WriteEffect(argv[1], pictures, kinetta::DemoEffect::kFps);
    for (cairo_surface_t* picture : pictures) cairo_surface_destroy(picture);
    if (!error.empty()) {
        std::fprintf(stderr, "mp4maker: cannot write %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
