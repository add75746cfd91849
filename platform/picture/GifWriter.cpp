/*
 * Encodes palette-indexed frames into GIF bytes held in memory using giflib's encoder, with
 * appendBytes as the output function and the result string passed as its user data. write opens
 * the encoder and writes the screen descriptor with an optional global table. For more than one
 * frame with loop set, it then adds a repeat-forever application extension. Each frame goes
 * through putFrame, which writes an optional graphic control block, the image descriptor with an
 * optional local table built by makeMap, and the pixel rows in interlace pass order when asked. A
 * failure stops later frames, but the file is still closed, and any failure yields an empty
 * string.
 */
#include "platform/picture/GifWriter.h"

#include <gif_lib.h>

#include <memory>

namespace picture {
namespace {

// giflib output function: UserData is the std::string given to EGifOpen, and returning length
// tells giflib every byte was taken.
int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    return length;
}

// Lets ColourMap free giflib tables with giflib's own function on every return path.
struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// A giflib colour table, padded to a power of two; null for an empty or too
// large palette.
ColourMap makeMap(const std::vector<uint32_t>& palette) {
    if (palette.empty() || palette.size() > 256) return nullptr;
    // Sizes start at 2, so one colour gets 2 entries, 3 get 4 and 5 get 8; padding entries are
    // black.
    int size = 2;
    while (size < static_cast<int>(palette.size())) size *= 2;
    ColourMap map(GifMakeMapObject(size, nullptr));
    if (!map) return nullptr;
    for (int i = 0; i < size; ++i) {
        uint32_t c = i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : 0;
        // Red, green and blue come from bits 16-23, 8-15 and 0-7; any top byte is dropped by the
        // narrowing.
        map->Colors[i] = GifColorType{GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    }
    return map;
}

bool putFrame(GifFileType* gif, const GifWriterFrame& frame) {
    // Checked before anything of the frame is written, so a bad size adds no partial frame to the
    // output.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height))
        return false;
    // With a negative delay, disposal and transparent are not written either, since they live only
    // in this block.
    if (frame.delayCs >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = frame.disposal;
        gcb.DelayTime = frame.delayCs;
        // The header's default of -1 is giflib's value for no transparent colour.
        gcb.TransparentColor = frame.transparent;
        GifByteType block[4];
        size_t length = EGifGCBToExtension(&gcb, block);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block) == GIF_ERROR) return false;
    }
    ColourMap local;
    // An empty palette writes no local table, so the global one applies; a palette over 256
    // colours fails the frame.
    if (!frame.palette.empty() && !(local = makeMap(frame.palette))) return false;
    if (EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlace, local.get()) ==
        GIF_ERROR)
        return false;
    // Interlaced rows go in four passes. For a height of 9, the rows are 0,8 then 4 then 2,6 then
    // 1,3,5,7.
    static constexpr int kPassStart[4] = {0, 4, 2, 1};
    static constexpr int kPassStep[4] = {8, 8, 4, 2};
    const int passes = frame.interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = frame.interlace ? kPassStart[pass] : 0;
        const int step = frame.interlace ? kPassStep[pass] : 1;
        for (int row = start; row < frame.height; row += step) {
            // EGifPutLine takes a non-const pointer, so the const frame's row is cast.
            auto* line = const_cast<GifPixelType*>(frame.pixels.data() + static_cast<size_t>(row) * frame.width);
            if (EGifPutLine(gif, line, frame.width) == GIF_ERROR) return false;
        }
    }
    return true;
}

}  // namespace

std::string GifWriter::write(int screenWidth, int screenHeight, const std::vector<uint32_t>& palette,
                             const std::vector<GifWriterFrame>& frames, bool loop) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendBytes, &error);
    if (!gif) return {};
    ColourMap global;
    // An empty palette means no global table; a too-large one sets ok false, and the
    // short-circuits below then skip every write.
    bool ok = palette.empty() || (global = makeMap(palette)) != nullptr;
    // Marks the file GIF89a, the version that defines the extensions written below.
    EGifSetGifVersion(gif, true);
    // Colour resolution 8 and background index 0.
    ok = ok && EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, global.get()) != GIF_ERROR;
    if (ok && loop && frames.size() > 1) {
        // NETSCAPE2.0: repeat for ever.
        static const GifByteType kApp[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        // Sub-block id 1, then a little-endian loop count of 0, which means repeat for ever.
        static const GifByteType kRepeat[] = {1, 0, 0};
        ok = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
             EGifPutExtensionBlock(gif, sizeof kApp, kApp) != GIF_ERROR &&
             EGifPutExtensionBlock(gif, sizeof kRepeat, kRepeat) != GIF_ERROR &&
             EGifPutExtensionTrailer(gif) != GIF_ERROR;
    }
    for (const GifWriterFrame& frame : frames) {
        if (!ok) break;
        ok = putFrame(gif, frame);
    }
    // Closing runs even after a failure so the handle is freed; a failed close also empties the
    // result.
    if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
    return ok ? out : std::string();
}

}  // namespace picture
