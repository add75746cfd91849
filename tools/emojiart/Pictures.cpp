/*
 * Encodes cairo ARGB32 surfaces as PNG or animated GIF byte strings. The GIF path runs in four
 * passes. It counts each opaque pixel of every frame into one of 32768 colour boxes. It keeps the
 * 255 busiest boxes as a shared colour table, with index 0 kept for transparency. It maps each
 * pixel to its nearest table colour, caching the answer per box. Finally it hands the indexed
 * frames to the GIF writer.
 */
#include "Pictures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/picture/GifWriter.h"

namespace emojiart {
namespace {

// cairo's write callback: it appends each chunk to the std::string passed as the closure, and it
// always reports success.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The straight (not premultiplied) 0xRRGGBB colour of a pixel, or nothing
// when it counts as clear.
bool Opaque(uint32_t argb, uint32_t& rgb) {
    // cairo stores colours premultiplied by alpha, so each channel is scaled by 255 / alpha. For
    // 0x80400000 the alpha is 128 and red is 64 × 255 / 128 = 127.
    const uint32_t alpha = argb >> 24;
    if (alpha < 128) return false;
    auto channel = [&](int shift) { return std::min<uint32_t>(255, ((argb >> shift) & 0xFF) * 255 / alpha); };
    rgb = (channel(16) << 16) | (channel(8) << 8) | channel(0);
    return true;
}

// Colours counted in boxes of 5 bits a channel.
uint32_t Box(uint32_t rgb) { return ((rgb >> 19) & 0x1F) << 10 | ((rgb >> 11) & 0x1F) << 5 | ((rgb >> 3) & 0x1F); }

// ARGB32 pixels are native-endian 32-bit words, so copying four bytes into a uint32_t gives
// 0xAARRGGBB. Rows are stride bytes apart, which may be more than width × 4.
uint32_t Pixel(cairo_surface_t* surface, int x, int y) {
    uint32_t argb;
    std::memcpy(&argb, cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4,
                sizeof argb);
    return argb;
}

}  // namespace

Surface NewSurface(int width, int height) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

std::string Png(cairo_surface_t* surface) {
    std::string bytes;
    // Pending drawing must be flushed into the surface before cairo reads its pixels.
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, Append, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
    return bytes;
}

std::string Gif(const std::vector<Surface>& frames, int delayCs) {
    if (frames.empty()) return {};
    // Every frame is read at the first frame's size, so all frames must be at least that large.
    const int width = cairo_image_surface_get_width(frames.front().get());
    const int height = cairo_image_surface_get_height(frames.front().get());
    // The most used colour of each box becomes its mean colour.
    struct Tally {
        uint64_t count = 0, r = 0, g = 0, b = 0;
    };
    std::vector<Tally> boxes(1 << 15);
    for (const Surface& frame : frames) {
        cairo_surface_flush(frame.get());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint32_t rgb;
                if (!Opaque(Pixel(frame.get(), x, y), rgb)) continue;
                Tally& tally = boxes[Box(rgb)];
                ++tally.count;
                tally.r += rgb >> 16;
                tally.g += (rgb >> 8) & 0xFF;
                tally.b += rgb & 0xFF;
            }
    }
    std::vector<uint32_t> used;
    for (uint32_t box = 0; box < boxes.size(); ++box)
        if (boxes[box].count > 0) used.push_back(box);
    // Busiest boxes come first, and the stable sort keeps ties in box order, so the table is the
    // same on every run.
    std::stable_sort(used.begin(), used.end(), [&](uint32_t a, uint32_t b) { return boxes[a].count > boxes[b].count; });
    // At most 255 colours are kept, because index 0 of the 256-entry table is the transparent
    // slot.
    if (used.size() > 255) used.resize(255);
    // Entry 0 is the transparent index, and its colour is never chosen by indexOf.
    std::vector<uint32_t> palette{0xFFFFFF};
    for (uint32_t box : used) {
        const Tally& t = boxes[box];
        palette.push_back(static_cast<uint32_t>((t.r / t.count) << 16 | (t.g / t.count) << 8 | (t.b / t.count)));
    }
    // Each box maps once to its nearest table colour.
    std::vector<int16_t> nearest(boxes.size(), -1);
    // The search starts at 1 to skip the transparent slot and uses squared RGB distance; on a tie
    // the lower index wins. The result is cached per box, so all colours in one box share the
    // index found for the first of them.
    auto indexOf = [&](uint32_t rgb) {
        int16_t& cached = nearest[Box(rgb)];
        if (cached >= 0) return static_cast<uint8_t>(cached);
        long best = -1;
        for (size_t i = 1; i < palette.size(); ++i) {
            const long dr = static_cast<long>(palette[i] >> 16) - static_cast<long>(rgb >> 16);
            const long dg = static_cast<long>((palette[i] >> 8) & 0xFF) - static_cast<long>((rgb >> 8) & 0xFF);
            const long db = static_cast<long>(palette[i] & 0xFF) - static_cast<long>(rgb & 0xFF);
            const long distance = dr * dr + dg * dg + db * db;
            if (best < 0 || distance < best) {
                best = distance;
                cached = static_cast<int16_t>(i);
            }
        }
        return static_cast<uint8_t>(cached);
    };
    std::vector<picture::GifWriterFrame> written;
    for (const Surface& frame : frames) {
        picture::GifWriterFrame out;
        out.width = width;
        out.height = height;
        out.transparent = 0;
        // Disposal method 2 restores the frame's area to background before the next frame, so
        // transparent pixels do not show the previous frame through them.
        out.disposal = 2;
        out.delayCs = delayCs;
        out.pixels.reserve(static_cast<size_t>(width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint32_t rgb;
                // Pixels that count as clear take index 0, the transparent one. Only opaque pixels
                // go through indexOf, so a table with no colours is never searched.
                out.pixels.push_back(Opaque(Pixel(frame.get(), x, y), rgb) ? indexOf(rgb) : 0);
            }
        written.push_back(std::move(out));
    }
    return picture::GifWriter::write(width, height, palette, written);
}

}  // namespace emojiart
