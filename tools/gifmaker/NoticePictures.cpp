/*
 * Draws the room-notice pictures and returns their encoded bytes. Noble tips and entry effects are
 * painted on a small Canvas that holds one palette index per pixel, then passed to
 * GifWriter::write with a four-colour palette in the order of the index enum. Cars are drawn as
 * emoji through EmojiFont onto emojiart surfaces and encoded by emojiart::Gif or Png. The red
 * envelope is painted with cairo and streamed out as a PNG. Each function builds all its frames
 * first and only then encodes them.
 */
#include "NoticePictures.h"

#include <cairo.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "EmojiFont.h"
#include "Pictures.h"
#include "platform/picture/GifWriter.h"

namespace gifmaker {
namespace {

// Palette indices into the colour list each GifWriter::write call passes: kClear picks the first
// colour, kBody the second, kLine the third and kShine the fourth.
enum : uint8_t { kClear, kBody, kLine, kShine };

struct Canvas {
    int width;
    int height;
    std::vector<uint8_t> pixels;
    // Every pixel starts as kClear, the index each frame marks as transparent.
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), kClear) {}
    void set(int x, int y, uint8_t colour) {
        // Writes outside the canvas are dropped, so box, disc and star may overhang the edges
        // without bounds checks of their own.
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y * width + x)] = colour;
    }
    // Both corners are inclusive: box(3, 11, 14, 14) fills 12 columns by 4 rows, which is 48
    // pixels.
    void box(int x0, int y0, int x1, int y1, uint8_t colour) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set(x, y, colour);
    }
    // Tests each pixel's centre against the circle over the whole canvas. disc(3.5, 3.5, 1.5)
    // covers pixel (3, 3), whose centre is at distance 0.5, but not pixel (1, 3), whose centre is
    // at distance 1.5 horizontally and so lies on the edge only at y 3.5.
    void disc(double cx, double cy, double r, uint8_t colour) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy <= r * r) set(x, y, colour);
            }
    }
    // Draws a plus sign whose arms run `arm` pixels each way. arm 1 gives 5 pixels, because the
    // centre is set twice.
    void star(int cx, int cy, int arm, uint8_t colour) {
        for (int d = -arm; d <= arm; ++d) {
            set(cx + d, cy, colour);
            set(cx, cy + d, colour);
        }
    }
    // Copies the pixels. Disposal 2 clears the frame's area back to the background before the next
    // frame is drawn, so no frame shows through another. delayCs is in hundredths of a second.
    picture::GifWriterFrame frame(int delayCs) {
        picture::GifWriterFrame out;
        out.width = width;
        out.height = height;
        out.pixels = pixels;
        out.transparent = kClear;
        out.disposal = 2;
        out.delayCs = delayCs;
        return out;
    }
};

// Wraps the index into the list. seed 5 over four colours gives index 1, and -1 becomes 4294967295
// as unsigned, which gives index 3.
uint32_t Pick(const std::vector<uint32_t>& colours, int index) {
    return colours[static_cast<unsigned>(index) % colours.size()];
}

}  // namespace

// Builds two frames, a plain crown and the same crown with a glint.
std::string NoticePictures::nobleTip(int kind) {
    const int n = kTipSize;
    std::vector<picture::GifWriterFrame> frames;
    for (int glint = 0; glint < 2; ++glint) {
        Canvas canvas(n, n);
        // The crown's band fills rows 11 to 14.
        canvas.box(3, 11, n - 4, 14, kBody);
        // With n = 18 the three peaks stand at x = 3, 9 and 14.
        for (int peak : {3, n / 2, n - 4}) {
            for (int y = 4; y <= 11; ++y) {
                // The half-width grows every two rows. Row 4 is a single pixel, and row 11 spans 7
                // pixels (half = 3).
                const int half = (y - 4) / 2;
                canvas.box(peak - half, y, peak + half, y, kBody);
            }
            // Puts a line-coloured ball on top of each peak.
            canvas.disc(peak + 0.5, 3.5, 1.5, kLine);
        }
        canvas.box(3, 15, n - 4, 15, kLine);
        if (glint == 1) canvas.star(n / 2, 12, 1, kShine);
        // The plain frame is held for 1.2 s and the glint for 0.2 s.
        frames.push_back(canvas.frame(glint == 0 ? 120 : 20));
    }
    // Kind 2 is purple and any other kind is gold.
    const uint32_t body = kind == 2 ? 0x9B30D9 : 0xF2B705;
    // The palette order matches the index enum. The first entry's colour never shows, because that
    // index is transparent.
    return picture::GifWriter::write(n, n, {0xFFFFFF, body, 0x7A3E00, 0xFFFFFF}, frames);
}

char32_t NoticePictures::carEmoji(int id) {
    static constexpr char32_t kCarEmoji[] = {0x1F3CE, 0x1F699, 0x1F697, 0x1F695, 0x1F693};
    // Id 1 maps to the first emoji. Ids wrap modulo 5, so id 6 shows the same car as id 1.
    return kCarEmoji[static_cast<unsigned>(id - 1) % std::size(kCarEmoji)];
}

std::string NoticePictures::car(int id) {
    std::vector<emojiart::Surface> frames;
    // Draws four frames. Even bumps put the car 1 px lower, so the car bobs on every other frame.
    for (int bump = 0; bump < 4; ++bump) {
        emojiart::Surface frame = emojiart::NewSurface(kCarWidth, kCarHeight);
        cairo_t* cr = cairo_create(frame.get());
        // The body rides a little up and down as the car goes.
        emojiart::EmojiFont::get().draw(cr, carEmoji(id), 0, bump % 2 ? 0 : 1, kCarWidth, kCarHeight - 1);
        cairo_destroy(cr);
        frames.push_back(std::move(frame));
    }
    return emojiart::Gif(frames, 12);
}

std::string NoticePictures::carView(int id) {
    emojiart::Surface view = emojiart::NewSurface(kCarViewWidth, kCarViewHeight);
    cairo_t* cr = cairo_create(view.get());
    // Leaves a margin of 4 px at the left and right and 2 px at the top and bottom.
    emojiart::EmojiFont::get().draw(cr, carEmoji(id), 4, 2, kCarViewWidth - 8, kCarViewHeight - 4);
    cairo_destroy(cr);
    return emojiart::Png(view.get());
}

std::string NoticePictures::redEnvelope(bool prompt) {
    // The prompt is a 16×16 square, while the envelope itself is 22×28.
    const int width = prompt ? kPromptSize : kEnvelopeWidth;
    const int height = prompt ? kPromptSize : kEnvelopeHeight;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.85, 0.13, 0.13);
    // The 1 px inset leaves a transparent border around the body.
    cairo_rectangle(cr, 1, 1, width - 2, height - 2);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.65, 0.05, 0.05);
    cairo_move_to(cr, 1, 1);
    // The flap is a darker triangle that reaches down to 35% of the height at the centre.
    cairo_line_to(cr, width / 2.0, height * 0.35);
    cairo_line_to(cr, width - 1, 1);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.98, 0.78, 0.2);
    // Draws a gold seal centred at 42% of the height, with a radius of a sixth of the width.
    cairo_arc(cr, width / 2.0, height * 0.42, width / 6.0, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Appends each chunk to the string handed in as the closure, and reports success every
            // time.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

std::string NoticePictures::effect(int seed) {
    std::vector<picture::GifWriterFrame> frames;
    // Builds three frames, each showing the same six stars.
    for (int twinkle = 0; twinkle < 3; ++twinkle) {
        Canvas canvas(kEffectWidth, kEffectHeight);
        for (int i = 0; i < 6; ++i) {
            // Columns are 11 px apart, at x = 5, 16, 27, 38, 49 and 60, all inside the 64 px
            // width.
            const int x = 5 + i * 11;
            // The seed shifts each star's row within 6 to 17. For seed 3 and i = 2 the row is 6 +
            // 17 % 12, which is 11.
            const int y = 6 + (i * 7 + seed) % 12;
            // Every third star has the long arm, and that role moves along by one each frame.
            // Colours alternate between kBody and kShine, so the stars twinkle.
            canvas.star(x, y, (i + twinkle) % 3 == 0 ? 3 : 1, (i + twinkle) % 2 ? kBody : kShine);
        }
        frames.push_back(canvas.frame(25));
    }
    // The seed also picks the body colour, modulo 4.
    const uint32_t body = Pick({0xFF4FA3, 0x4FC3FF, 0xFFC94F, 0x7CFF6B}, seed);
    return picture::GifWriter::write(kEffectWidth, kEffectHeight, {0xFFFFFF, body, 0x222222, 0xFFFFFF}, frames);
}

}  // namespace gifmaker
