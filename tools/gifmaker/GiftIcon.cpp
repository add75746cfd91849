#include "GiftIcon.h"

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/picture/GifWriter.h"

namespace gifmaker {
namespace {

struct Rgb {
    double r, g, b;
};

Rgb Colour(int id, int shift) {
    static const Rgb kColours[] = {{0.93, 0.27, 0.35}, {0.99, 0.62, 0.18}, {0.35, 0.72, 0.38}, {0.27, 0.56, 0.93},
                                   {0.65, 0.40, 0.90}, {0.98, 0.80, 0.20}, {0.20, 0.75, 0.80}, {0.95, 0.45, 0.70}};
    constexpr unsigned count = sizeof kColours / sizeof kColours[0];
    return kColours[(static_cast<unsigned>(id) + static_cast<unsigned>(shift)) % count];
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void Draw(cairo_t* cr, int id, int n) {
    const Rgb box = Colour(id, 0);
    const Rgb ribbon = Colour(id / 8, 3);

    cairo_set_source_rgb(cr, box.r, box.g, box.b);
    cairo_rectangle(cr, 4, 12, n - 8, n - 15);
    cairo_fill(cr);
    cairo_rectangle(cr, 2, 8, n - 4, 6);
    cairo_fill(cr);

    cairo_set_source_rgb(cr, ribbon.r, ribbon.g, ribbon.b);
    cairo_rectangle(cr, n / 2 - 2, 8, 4, n - 11);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_arc(cr, n / 2 - 5, 6, 4, 0, 6.2832);
    cairo_stroke(cr);
    cairo_arc(cr, n / 2 + 5, 6, 4, 0, 6.2832);
    cairo_stroke(cr);

    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 4.5, 12.5, n - 9, n - 16);
    cairo_stroke(cr);
}

void DrawSeal(cairo_t* cr, int id, int n) {
    const Rgb ink = Colour(id, 0);
    cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
    cairo_set_line_width(cr, 2.5);
    cairo_arc(cr, n / 2.0, n / 2.0, n / 2.0 - 2, 0, 6.2832);
    cairo_stroke(cr);
    cairo_arc(cr, n / 2.0, n / 2.0, n / 2.0 - 7, 0, 6.2832);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, n / 2.0 - 5, n / 2.0 - 1.5, 10, 3);
    cairo_fill(cr);
}

std::string PngOf(int id, void (*draw)(cairo_t*, int, int)) {
    const int n = GiftIcon::kSize;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
    cairo_t* cr = cairo_create(surface);
    draw(cr, id, n);
    std::string bytes;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, Append, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return bytes;
}

}  // namespace

std::string GiftIcon::seal(int id) { return PngOf(id, DrawSeal); }

std::string GiftIcon::png(int id) { return PngOf(id, Draw); }

// The same picture as a GIF: transparent where it is mostly clear, each
// other colour in the table (the nearest one once the table is full).
std::string GiftIcon::gif(int id) {
    const int n = kSize;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
    cairo_t* cr = cairo_create(surface);
    Draw(cr, id, n);
    cairo_surface_flush(surface);
    std::vector<uint32_t> palette{0xFFFFFF};
    picture::GifWriterFrame frame;
    frame.width = n;
    frame.height = n;
    frame.transparent = 0;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            const uint32_t alpha = argb >> 24;
            if (alpha < 128) {
                frame.pixels.push_back(0);
                continue;
            }
            // Premultiplied: undo it for the table.
            auto channel = [&](int shift) { return ((argb >> shift) & 0xFF) * 255 / alpha; };
            const uint32_t rgb = (channel(16) << 16) | (channel(8) << 8) | channel(0);
            size_t best = 1;
            long bestDistance = -1;
            for (size_t i = 1; i < palette.size(); ++i) {
                const long dr = static_cast<long>((palette[i] >> 16) & 0xFF) - static_cast<long>((rgb >> 16) & 0xFF);
                const long dg = static_cast<long>((palette[i] >> 8) & 0xFF) - static_cast<long>((rgb >> 8) & 0xFF);
                const long db = static_cast<long>(palette[i] & 0xFF) - static_cast<long>(rgb & 0xFF);
                const long distance = dr * dr + dg * dg + db * db;
                if (bestDistance < 0 || distance < bestDistance) {
                    best = i;
                    bestDistance = distance;
                }
            }
            if (bestDistance != 0 && palette.size() < 256) {
                best = palette.size();
                palette.push_back(rgb);
            }
            frame.pixels.push_back(static_cast<uint8_t>(best));
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return picture::GifWriter::write(n, n, palette, {frame});
}

}  // namespace gifmaker
