/*
 * Decodes PNG bytes through libpng's simplified API straight into a new cairo ARGB32 surface,
 * after checking the size limits, then premultiplies each pixel by its alpha; each surface is
 * owned by a shared pointer that destroys it.
 */
#include "platform/sui/Image.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "platform/sui/Log.h"

namespace sui {

namespace {

ImagePtr Wrap(cairo_surface_t* surface) {
    // A surface in an error state is destroyed here, so callers see either null or a working
    // surface.
    if (!surface) return nullptr;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return ImagePtr(surface, cairo_surface_destroy);
}

}  // namespace

ImagePtr DecodePng(const std::string& bytes, const std::wstring& what) {
    png_image image;
    // The simplified API needs a zeroed structure with only the version set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        LogLine(L"picture is not a PNG: " + what);
        return nullptr;
    }
    if (image.width == 0 || image.height == 0 || image.width > static_cast<unsigned>(kMaxSide) ||
        image.height > static_cast<unsigned>(kMaxSide) ||
        static_cast<long>(image.width) * static_cast<long>(image.height) > kMaxPixels) {
        png_image_free(&image);
        LogLine(L"picture too large: " + what);
        return nullptr;
    }
    // Cairo's ARGB32 is B, G, R, A in memory on little-endian machines.
    image.format = PNG_FORMAT_BGRA;
    ImagePtr surface = MakeImage(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!surface) {
        png_image_free(&image);
        return nullptr;
    }
    // Flushed before the pixel memory is written directly; it is marked dirty afterwards so cairo
    // sees the change.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    if (!png_image_finish_read(&image, nullptr, data, stride, nullptr)) {
        LogLine(L"picture damaged: " + what);
        return nullptr;
    }
    for (unsigned y = 0; y < image.height; ++y) {
        unsigned char* row = data + static_cast<size_t>(y) * stride;
        for (unsigned x = 0; x < image.width; ++x) {
            unsigned char* p = row + x * 4;
            unsigned a = p[3];
            if (a == 255) continue;
            // Cairo wants premultiplied colour, rounded to nearest: channel 200 with alpha 128
            // becomes (200*128+127)/255 = 100. Opaque pixels are left as they are.
            p[0] = static_cast<unsigned char>((p[0] * a + 127) / 255);
            p[1] = static_cast<unsigned char>((p[1] * a + 127) / 255);
            p[2] = static_cast<unsigned char>((p[2] * a + 127) / 255);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

ImagePtr MakeImage(int width, int height) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    // A failed create gives null through Wrap.
    return Wrap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

CSize ImageSize(const ImagePtr& image) {
    if (!image) return {};
    return {cairo_image_surface_get_width(image.get()), cairo_image_surface_get_height(image.get())};
}

}  // namespace sui
