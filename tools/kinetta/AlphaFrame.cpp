/*
 * Converts between a video frame, with colour on its left half and a grey alpha mask on its right,
 * and a cairo ARGB32 picture with premultiplied alpha. JoinHalves reads BGRx rows, takes alpha
 * from the mask and premultiplies the colour. SplitHalves divides the colour back out and writes
 * alpha as a grey mask. Rounding makes a round trip inexact where alpha is small.
 */
#include "AlphaFrame.h"

#include <algorithm>
#include <cstring>

namespace kinetta {

cairo_surface_t* JoinHalves(const uint8_t* bgrx, int width, int height, int stride) {
    const int half = width / 2;
    // A frame under two pixels wide has no half and gives null. An odd width puts the mask at
    // column half and leaves the last column unread.
    if (half < 1 || height < 1) return nullptr;
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, half, height);
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(picture);
        return nullptr;
    }
    // Flush before writing the pixels directly and mark dirty afterwards, as cairo requires for
    // direct access to an image surface.
    cairo_surface_flush(picture);
    unsigned char* out = cairo_image_surface_get_data(picture);
    const int outStride = cairo_image_surface_get_stride(picture);
    for (int y = 0; y < height; ++y) {
        const uint8_t* colour = bgrx + static_cast<size_t>(y) * stride;
        const uint8_t* mask = colour + static_cast<size_t>(half) * 4;
        // The surface's stride may exceed half*4, so each row is located by outStride, not by
        // width.
        auto* row = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride);
        for (int x = 0; x < half; ++x) {
            // The mask is grey; its green channel carries the most of it after the codec.
            const uint32_t alpha = mask[x * 4 + 1];
            // Rounds to nearest: channel 200 at alpha 128 gives (25600+127)/255 = 100.
            auto premultiply = [&](uint8_t channel) { return (channel * alpha + 127) / 255; };
            // BGRx holds blue, green and red in bytes 0, 1 and 2. ARGB32 is a native 32-bit word
            // with alpha in the top byte and red at bit 16.
            row[x] = alpha << 24 | premultiply(colour[x * 4 + 2]) << 16 | premultiply(colour[x * 4 + 1]) << 8 |
                     premultiply(colour[x * 4]);
        }
    }
    cairo_surface_mark_dirty(picture);
    return picture;
}

std::vector<uint8_t> SplitHalves(cairo_surface_t* picture) {
    cairo_surface_flush(picture);
    const int half = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    std::vector<uint8_t> frame(static_cast<size_t>(half) * 2 * 4 * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Output rows have no padding: each is half*8 bytes, colour then mask.
        uint8_t* colour = frame.data() + static_cast<size_t>(y) * half * 8;
        uint8_t* mask = colour + static_cast<size_t>(half) * 4;
        for (int x = 0; x < half; ++x) {
            uint32_t argb;
            // memcpy reads the native word without relying on an aligned cast.
            std::memcpy(&argb, data + static_cast<size_t>(y) * stride + x * 4, sizeof argb);
            const uint32_t alpha = argb >> 24;
            auto straight = [&](int shift) {
                const uint32_t value = (argb >> shift) & 0xFF;
                // Premultiplied 100 at alpha 128 gives (25500+64)/128 = 199. The min keeps a
                // channel above its alpha from exceeding 255, and fully clear pixels become black.
                return static_cast<uint8_t>(alpha == 0 ? 0
                                                       : std::min<uint32_t>(255, (value * 255 + alpha / 2) / alpha));
            };
            colour[x * 4] = straight(0);
            colour[x * 4 + 1] = straight(8);
            colour[x * 4 + 2] = straight(16);
            colour[x * 4 + 3] = 255;
            mask[x * 4] = mask[x * 4 + 1] = mask[x * 4 + 2] = static_cast<uint8_t>(alpha);
            mask[x * 4 + 3] = 255;
        }
    }
    return frame;
}

}  // namespace kinetta
