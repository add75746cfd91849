/*
 * Builds an animated level badge as indexed-colour GIF frames. A base grid marks the plate with
 * notched corners and stamps the level's digits at double size. Each of the kFrames copies then
 * paints a slanted shine band further right. GifWriter encodes the frames with a palette of four
 * colours, the given one and its lighter shade among them, with index kClear transparent.
 */
#include "LevelBadge.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/picture/GifWriter.h"

namespace gifmaker {
namespace {

enum : uint8_t { kClear, kPlate, kShine, kText };

// 3 x 5 pixel digits, one row of three bits per line.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Only the four corner pixels fall outside the plate.
bool InPlate(int x, int y) {
    const int w = LevelBadge::kWidth, h = LevelBadge::kHeight;
    // Corners cut by one pixel on each side.
    const bool cornerX = x == 0 || x == w - 1;
    const bool cornerY = y == 0 || y == h - 1;
    return !(cornerX && cornerY);
}

// Each channel moves halfway to 255, so 0x808080 becomes 0xBFBFBF.
uint32_t Lighter(uint32_t colour) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t c = (colour >> shift) & 0xFF;
        out |= ((c + 0xFF) / 2) << shift;
    }
    return out;
}

}  // namespace

uint32_t LevelBadge::parseColour(const std::string& text) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    char* end = nullptr;
    unsigned long value = std::strtoul(hex.c_str(), &end, 16);
    // The text must be exactly six hex digits, all consumed by strtoul.
    if (hex.size() != 6 || end != hex.c_str() + hex.size()) return 0x808080;
    return static_cast<uint32_t>(value);
}

std::string LevelBadge::make(int level, uint32_t colour) {
    std::vector<uint8_t> base(static_cast<size_t>(kWidth * kHeight), kClear);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (InPlate(x, y)) base[static_cast<size_t>(y * kWidth + x)] = kPlate;

    // The number, twice the digit size, centred.
    const std::string number = std::to_string(std::clamp(level, 0, 999));
    const int scale = 2;
    // Each digit takes 4 cells including its gap, and the last gap is dropped. Three digits are 22
    // pixels wide, so left is 7 and top is 3.
    const int textWidth = static_cast<int>(number.size()) * 4 * scale - scale;
    const int left = (kWidth - textWidth) / 2;
    const int top = (kHeight - 5 * scale) / 2;
    for (size_t d = 0; d < number.size(); ++d) {
        const uint8_t* glyph = kDigits[number[d] - '0'];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) {
                // Bit 4 of a row is the left column and bit 1 the right.
                if (!(glyph[row] & (4 >> col))) continue;
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx) {
                        int x = left + (static_cast<int>(d) * 4 + col) * scale + sx;
                        int y = top + row * scale + sy;
                        base[static_cast<size_t>(y * kWidth + x)] = kText;
                    }
            }
    }

    std::vector<picture::GifWriterFrame> frames;
    for (int i = 0; i < kFrames; ++i) {
        picture::GifWriterFrame frame;
        frame.width = kWidth;
        frame.height = kHeight;
        frame.pixels = base;
        frame.transparent = kClear;
        // Disposal 2 clears each frame's area before the next is shown.
        frame.disposal = 2;
        // The sweep: a slanted band four pixels wide moving left to right;
        // the last frame rests longer.
        frame.delayCs = i == kFrames - 1 ? 120 : 8;
        // band runs from -16 on frame 0 to 36 on frame 7 in integer steps of 52/7, so it crosses
        // the whole plate.
        const int band = -kHeight + i * (kWidth + kHeight) / (kFrames - 1);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint8_t& pixel = frame.pixels[static_cast<size_t>(y * kWidth + x)];
                int along = x + y - kHeight;
                // Only plate pixels shine, so digits and clear corners keep their colour. The last
                // frame has no band.
                if (pixel == kPlate && along >= band && along < band + 4 && i != kFrames - 1) pixel = kShine;
            }
        frames.push_back(std::move(frame));
    }
    return picture::GifWriter::write(kWidth, kHeight, {0x000000, colour, Lighter(colour), 0xFFFFFF}, frames);
}

}  // namespace gifmaker
