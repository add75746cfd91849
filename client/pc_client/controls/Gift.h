// The process-wide cache of GIF files shown by GIF animation controls: each
// file is decoded once, with its frame count and each frame's delay, and
// shared by every control that shows it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIBase.h"

namespace picture {
class GifImage;
}

namespace ui {

class CGift {
public:
    // A frame without a delay of its own stays this long.
    static constexpr uint32_t kDefaultDelayMs = 100;

    struct _Gif {
        int frameCount = 0;
        // Milliseconds per frame, one per frame.
        std::vector<uint32_t> delays;
        std::shared_ptr<const picture::GifImage> image;
    };

    static CGift& instance();

    // Decodes the file unless it is cached. Returns the file name's key (a
    // 33-multiplier hash of its UTF-16 code units), 0 when the file cannot be
    // read as a GIF. Entries are kept by the whole file name, so files with
    // equal keys stay apart.
    uint32_t load(const std::wstring& fileName);
    int getFrameCount(const std::wstring& fileName) const;
    // Copies the file's delays into `delays`; leaves it unchanged when the
    // file is not cached.
    void getDelays(const std::wstring& fileName, std::vector<uint32_t>& delays) const;
    // Draws the frame stretched into the rectangle; nothing when the file is
    // not cached or the frame does not exist.
    void draw(const std::wstring& fileName, int frameIndex, cairo_t* cr, const Rect& rc) const;
    // The whole frame at its own size; null when the file is not cached or
    // the frame does not exist.
    cairo_surface_t* frame(const std::wstring& fileName, int frameIndex) const;

    static uint32_t keyOf(const std::wstring& fileName);

private:
    CGift() = default;
    std::map<std::wstring, std::shared_ptr<_Gif>> m_gifs;
};

}  // namespace ui
