#include "ChatPictures.h"

#include <vector>

#include "platform/picture/GifWriter.h"

namespace gifmaker {
namespace {

enum : uint8_t { kClear, kFill, kLine, kMark };

struct Canvas {
    int size;
    std::vector<uint8_t> pixels;
    explicit Canvas(int side) : size(side), pixels(static_cast<size_t>(side * side), kClear) {}
    void set(int x, int y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < size && y < size) pixels[static_cast<size_t>(y * size + x)] = colour;
    }
    void disc(double cx, double cy, double r, uint8_t colour) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy <= r * r) set(x, y, colour);
            }
    }
};

// A hue for the face from the id, bright enough for the dark line.
uint32_t FaceColour(int id) {
    static const uint32_t kColours[] = {0xFFD23F, 0xFFB347, 0x9BE15D, 0x7FD1FF, 0xFF9AA2, 0xC3A6FF, 0xF9F871};
    return kColours[static_cast<unsigned>(id) % (sizeof kColours / sizeof kColours[0])];
}

}  // namespace

std::string ChatPictures::emoticon(int id) {
    const int n = kEmoticonSize;
    std::vector<picture::GifWriterFrame> frames;
    for (int frameIndex = 0; frameIndex < 2; ++frameIndex) {
        Canvas canvas(n);
        canvas.disc(n / 2.0, n / 2.0, n / 2.0 - 0.5, kLine);
        canvas.disc(n / 2.0, n / 2.0, n / 2.0 - 1.5, kFill);
        // Eyes: open dots, or lines on the blinking frame.
        for (int side : {-1, 1}) {
            const int ex = n / 2 + side * 4;
            if (frameIndex == 0) {
                canvas.disc(ex, 9, 1.6, kLine);
            } else {
                for (int dx = -2; dx <= 1; ++dx) canvas.set(ex + dx, 9, kLine);
            }
        }
        // The mouth: a smile, a straight line or an open mouth, by the id.
        const int mood = id % 3;
        for (int x = 7; x <= n - 8; ++x) {
            const int offset = x - n / 2;
            const int y = mood == 0 ? 15 + (36 - offset * offset) / 12 : 16;
            canvas.set(x, y, kLine);
        }
        if (mood == 2) canvas.disc(n / 2.0, 17, 2.2, kMark);
        picture::GifWriterFrame frame;
        frame.width = frame.height = n;
        frame.pixels = std::move(canvas.pixels);
        frame.transparent = kClear;
        frame.disposal = 2;
        frame.delayCs = frameIndex == 0 ? 180 : 15;
        frames.push_back(std::move(frame));
    }
    return picture::GifWriter::write(n, n, {0xFFFFFF, FaceColour(id), 0x3A2A1A, 0xD9435E}, frames);
}

std::string ChatPictures::dice(int number) {
    const int n = kDiceSize;
    Canvas canvas(n);
    for (int y = 1; y < n - 1; ++y)
        for (int x = 1; x < n - 1; ++x) {
            const bool edge = x == 1 || y == 1 || x == n - 2 || y == n - 2;
            canvas.set(x, y, edge ? kLine : kFill);
        }
    // Pip places on a 3 x 3 grid, as a die shows them.
    static const std::vector<std::pair<int, int>> kPips[7] = {
        {},
        {{1, 1}},
        {{0, 0}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
    };
    const int pips = number >= 1 && number <= 6 ? number : 0;
    for (auto [col, row] : kPips[pips]) canvas.disc(6.5 + col * 5.5, 6.5 + row * 5.5, 2.0, pips == 1 ? kMark : kLine);
    picture::GifWriterFrame frame;
    frame.width = frame.height = n;
    frame.pixels = std::move(canvas.pixels);
    frame.transparent = kClear;
    frame.delayCs = -1;
    return picture::GifWriter::write(n, n, {0xFFFFFF, 0xFAFAFA, 0x333333, 0xD92B2B}, {frame}, false);
}

}  // namespace gifmaker
