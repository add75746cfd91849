#include "platform/html/ImageDecoder.h"

#include <gif_lib.h>
#include <stb_image.h>

#include <cstring>
#include <vector>

namespace html {
namespace {

constexpr int kMaxImageSide = 8192;

struct GifReader {
    std::string_view bytes;
    size_t offset = 0;
};

int readGifBytes(GifFileType* gif, GifByteType* out, int wanted)
{
    auto* reader = static_cast<GifReader*>(gif->UserData);
    size_t n = std::min<size_t>(static_cast<size_t>(wanted), reader->bytes.size() - reader->offset);
    std::memcpy(out, reader->bytes.data() + reader->offset, n);
    reader->offset += n;
    return static_cast<int>(n);
}

Surface makeSurface(int width, int height)
{
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return surface;
}

void putPixel(unsigned char* row, int x, unsigned r, unsigned g, unsigned b, unsigned a)
{
    uint32_t pixel = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
    std::memcpy(row + x * 4, &pixel, 4);
}

Surface decodeGif(std::string_view bytes)
{
    GifReader reader{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readGifBytes, &error);
    if (!gif)
        return nullptr;
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> guard(gif, [](GifFileType* g) {
        int closeError = 0;
        DGifCloseFile(g, &closeError);
    });
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1)
        return nullptr;
    int width = gif->SWidth, height = gif->SHeight;
    const SavedImage& frame = gif->SavedImages[0];
    if (width <= 0 || height <= 0) {
        width = frame.ImageDesc.Width;
        height = frame.ImageDesc.Height;
    }
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return nullptr;
    const ColorMapObject* colours = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    if (!colours)
        return nullptr;
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, 0, &control);

    Surface surface = makeSurface(width, height);
    if (!surface)
        return nullptr;
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    std::memset(data, 0, static_cast<size_t>(stride) * height);
    const GifImageDesc& desc = frame.ImageDesc;
    for (int y = 0; y < desc.Height; ++y) {
        int destY = desc.Top + y;
        if (destY < 0 || destY >= height)
            continue;
        for (int x = 0; x < desc.Width; ++x) {
            int destX = desc.Left + x;
            if (destX < 0 || destX >= width)
                continue;
            int index = frame.RasterBits[static_cast<size_t>(y) * desc.Width + x];
            if (index == control.TransparentColor || index >= colours->ColorCount)
                continue;
            const GifColorType& c = colours->Colors[index];
            putPixel(data + static_cast<size_t>(destY) * stride, destX, c.Red, c.Green, c.Blue, 255);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

Surface decodeWithStb(std::string_view bytes)
{
    int width = 0, height = 0, channels = 0;
    auto* raw = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (!stbi_info_from_memory(raw, static_cast<int>(bytes.size()), &width, &height, &channels) ||
        width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
        return nullptr;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(raw, static_cast<int>(bytes.size()), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels)
        return nullptr;
    Surface surface = makeSurface(width, height);
    if (!surface)
        return nullptr;
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        const stbi_uc* src = pixels.get() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x)
            putPixel(data + static_cast<size_t>(y) * stride, x, src[x * 4], src[x * 4 + 1], src[x * 4 + 2], src[x * 4 + 3]);
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

}  // namespace

Surface decodeImage(std::string_view bytes)
{
    if (bytes.size() < 6 || bytes.size() > static_cast<size_t>(INT32_MAX))
        return nullptr;
    if (bytes.substr(0, 4) == "GIF8")
        return decodeGif(bytes);
    return decodeWithStb(bytes);
}

}  // namespace html
