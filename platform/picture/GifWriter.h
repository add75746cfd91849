// Writes animated GIF files: frames of palette indices with their delays,
// disposal and transparent colour. Used to make test pictures and the
// installation's animated badges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picture {

struct GifWriterFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // width x height palette indices, row by row.
    std::vector<uint8_t> pixels;
    // 0xRRGGBB colours of the frame's own table; empty: the global table.
    std::vector<uint32_t> palette;
    // Hundredths of a second; negative: the frame gets no graphic control block.
    int delayCs = 10;
    // 0 unspecified, 1 keep, 2 clear to background, 3 restore the previous screen.
    int disposal = 0;
    int transparent = -1;
    bool interlace = false;
};

class GifWriter {
public:
    // The file's bytes; empty when a frame's pixels do not match its size or
    // a table has more than 256 colours. `palette` is the global table.
    static std::string write(int screenWidth, int screenHeight, const std::vector<uint32_t>& palette,
                             const std::vector<GifWriterFrame>& frames, bool loop = true);
};

}  // namespace picture
