// An animated GIF picture as whole frames: each frame is the logical screen
// after that frame was composed onto it (with the previous frame's disposal
// and the transparent colour applied), as a premultiplied ARGB surface.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace picture {

// Limits that keep hostile files from taking unbounded memory or time.
struct GifLimits {
    // Largest screen and frame side in pixels.
    static constexpr int kMaxSide = 4096;
    // Most frames kept from one file.
    static constexpr int kMaxFrames = 1024;
    // Most decoded pixels (screen pixels x frames) kept from one file:
    // 256 MB of frames.
    static constexpr int64_t kMaxPixels = int64_t{64} << 20;
    // Largest file read by GifImage::load.
    static constexpr int64_t kMaxFileBytes = int64_t{32} << 20;
};

class GifImage {
public:
    struct Frame {
        cairo_surface_t* surface = nullptr;
        // Display time in milliseconds (the file's hundredths x 10); absent
        // when the frame has no graphic control block.
        bool hasDelay = false;
        uint32_t delayMs = 0;
    };

    ~GifImage();
    GifImage(const GifImage&) = delete;
    GifImage& operator=(const GifImage&) = delete;

    // Null unless the bytes are a GIF with at least one whole frame. A file
    // that breaks off keeps the frames before the break; at most `frameLimit`
    // frames are decoded.
    static std::unique_ptr<GifImage> decode(std::string_view bytes, int frameLimit = GifLimits::kMaxFrames);
    // Null also for a file larger than GifLimits::kMaxFileBytes.
    static std::unique_ptr<GifImage> load(const std::string& path, int frameLimit = GifLimits::kMaxFrames);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int frameCount() const { return static_cast<int>(m_frames.size()); }
    // The frame's surface (owned by the picture), or null when out of range.
    cairo_surface_t* frame(int index) const;
    const Frame* frameInfo(int index) const;

    // Draws a frame at its own size with its top-left corner at (x, y).
    void draw(cairo_t* cr, int index, double x, double y) const;
    // Draws a frame stretched into the rectangle.
    void drawStretched(cairo_t* cr, int index, double x, double y, double width, double height) const;

private:
    GifImage(int width, int height) : m_width(width), m_height(height) {}
    friend class GifComposer;

    int m_width;
    int m_height;
    std::vector<Frame> m_frames;
};

}  // namespace picture
