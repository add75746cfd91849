/*
 * Turns an image file held in memory into a premultiplied ARGB32 cairo surface. Input under 6
 * bytes or over INT32_MAX bytes is refused. Data starting with "GIF8" goes to the GIF decoder,
 * which is asked for one frame. Everything else goes to stb_image: its header is read first to
 * check the size, then it is decoded to RGBA and copied pixel by pixel into a new cairo surface.
 */
#include "platform/html/ImageDecoder.h"

#include "platform/picture/GifImage.h"

#include <stb_image.h>

#include <cstring>
#include <vector>

namespace html {
namespace {

// Read from the header before any pixels are decoded, so oversized images never get pixel memory.
constexpr int kMaxImageSide = 8192;

Surface makeSurface(int width, int height) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Null when cairo reports an error creating the surface, so callers see one failure value.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return surface;
}

void putPixel(unsigned char* row, int x, unsigned r, unsigned g, unsigned b, unsigned a) {
    // Cairo ARGB32 keeps colour premultiplied by alpha in a native-endian word. For example, r=200
    // with a=128 stores 200*128/255 = 100.
    uint32_t pixel = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
    std::memcpy(row + x * 4, &pixel, 4);
}

Surface decodeGif(std::string_view bytes) {
    auto image = picture::GifImage::decode(bytes, 1);
    if (!image) return nullptr;
    // The extra reference lets the frame outlive `image`; the Surface's deleter releases only that
    // reference.
    return Surface(cairo_surface_reference(image->frame(0)));
}

Surface decodeWithStb(std::string_view bytes) {
    int width = 0, height = 0, channels = 0;
    auto* raw = reinterpret_cast<const stbi_uc*>(bytes.data());
    // Only the header is parsed here, so non-images and sides over kMaxImageSide are refused
    // without decoding.
    if (!stbi_info_from_memory(raw, static_cast<int>(bytes.size()), &width, &height, &channels) || width <= 0 ||
        height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return nullptr;
    // Asking for 4 channels makes every source row width*4 bytes, whatever the file holds.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(raw, static_cast<int>(bytes.size()), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) return nullptr;
    Surface surface = makeSurface(width, height);
    if (!surface) return nullptr;
    // Direct writes to the pixel data must be bracketed by flush and, once done, mark_dirty.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // stb rows are packed; cairo rows advance by `stride`, which can be wider than width*4.
        const stbi_uc* src = pixels.get() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x)
            putPixel(data + static_cast<size_t>(y) * stride, x, src[x * 4], src[x * 4 + 1], src[x * 4 + 2],
                     src[x * 4 + 3]);
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

}  // namespace

Surface decodeImage(std::string_view bytes) {
    // The size is later cast to int for stb, so it must fit.
    if (bytes.size() < 6 || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    if (bytes.substr(0, 4) == "GIF8") return decodeGif(bytes);
    return decodeWithStb(bytes);
}

}  // namespace html
