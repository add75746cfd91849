// GIF files: any bytes either give whole frames of the screen's size within
// the limits, or nothing; drawing every frame stays inside the target.
#include "platform/picture/GifImage.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using picture::GifImage;
    using picture::GifLimits;
    auto image = GifImage::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!image) return 0;
    // An accepted image needs 1 to kMaxFrames frames, each side from 1 to kMaxSide, and frames
    // times width times height within kMaxPixels. The product is formed in int64_t so it cannot
    // overflow int.
    if (image->frameCount() < 1 || image->frameCount() > GifLimits::kMaxFrames || image->width() < 1 ||
        image->height() < 1 || image->width() > GifLimits::kMaxSide || image->height() > GifLimits::kMaxSide ||
        int64_t{image->frameCount()} * image->width() * image->height() > GifLimits::kMaxPixels)
        std::abort();
    // The target is only 8 by 8. Drawing at -1,-1 and stretching into a 5 by 3 box at 1,1 put
    // frames partly outside it.
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(target);
    for (int i = 0; i < image->frameCount(); ++i) {
        cairo_surface_t* frame = image->frame(i);
        // Each frame's surface must have the screen's width and height.
        if (cairo_image_surface_get_width(frame) != image->width() ||
            cairo_image_surface_get_height(frame) != image->height())
            std::abort();
        image->draw(cr, i, -1, -1);
        image->drawStretched(cr, i, 1, 1, 5, 3);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    return 0;
}
