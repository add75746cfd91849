/*
 * Turns encoded image bytes into premultiplied ARGB32 cairo surfaces. DecodeImage sends bytes that
 * start with the PNG signature to libpng and all other bytes to stb_image. Both decoders read only
 * the header first and refuse sizes outside kMaxImageSide and kMaxImagePixels before allocating
 * any pixels. Both then hand their straight-alpha rows to surfaceFromStraightAlpha, which
 * premultiplies them into a new surface. Every failure returns null.
 */
#include "ImageDecoder.h"

#include <cstring>
#include <limits>
#include <vector>

#include <png.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#include <stb/stb_image.h>

namespace SvgaLib {
namespace {

// Sides are taken as 64-bit so the product cannot overflow. For example, 8192 × 8192 passes the
// side tests but is 67,108,864 pixels, which is over the 16,777,216-pixel cap, so it is refused.
bool acceptableSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

// Copies straight-alpha RGBA (or BGRA) rows into a new premultiplied surface.
SurfacePtr surfaceFromStraightAlpha(const uint8_t* pixels, int width, int height, bool bgra) {
    SurfacePtr surface = AdoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    uint8_t* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = pixels + static_cast<size_t>(y) * width * 4;
        // Cairo rows may be padded, so output rows step by the surface stride while input rows are
        // packed at width × 4 bytes.
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x, in += 4) {
            const uint32_t alpha = in[3];
            const uint32_t red = bgra ? in[2] : in[0];
            const uint32_t green = in[1];
            const uint32_t blue = bgra ? in[0] : in[2];
            // Rounds to the nearest value: red 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            const auto premultiply = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
            out[x] = (alpha << 24) | (premultiply(red) << 16) | (premultiply(green) << 8) | premultiply(blue);
        }
    }
    // Tells cairo that its pixel data was written directly.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

SurfacePtr decodePng(const uint8_t* bytes, size_t length) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, length)) {
        return nullptr;
    }
    if (!acceptableSize(image.width, image.height)) {
        png_image_free(&image);
        return nullptr;
    }
    // BGRA byte order in memory, which is why surfaceFromStraightAlpha is called with bgra true.
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return surfaceFromStraightAlpha(pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height), true);
}

SurfacePtr decodeOther(const uint8_t* bytes, size_t length) {
    // stb_image takes an int length, so larger buffers are refused rather than truncated.
    if (length > static_cast<size_t>(std::numeric_limits<int>::max())) {
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes);
    const int size = static_cast<int>(length);
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels) || !acceptableSize(width, height)) {
        return nullptr;
    }
    // Asks for four channels whatever the file holds, so the rows are RGBA.
    stbi_uc* pixels = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    if (!pixels) {
        return nullptr;
    }
    SurfacePtr surface = surfaceFromStraightAlpha(pixels, width, height, false);
    stbi_image_free(pixels);
    return surface;
}

}  // namespace

SurfacePtr DecodeImage(const uint8_t* bytes, size_t length) {
    static const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!bytes || length == 0) {
        return nullptr;
    }
    if (length >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0) {
        return decodePng(bytes, length);
    }
    return decodeOther(bytes, length);
}

}  // namespace SvgaLib
