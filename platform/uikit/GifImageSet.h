// Every frame of one GIF picture, as the GIF controls show them.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>

namespace picture {
class GifImage;
}

namespace ui {

class CGifImageSet {
public:
    CGifImageSet();
    virtual ~CGifImageSet();
    CGifImageSet(const CGifImageSet&) = delete;
    CGifImageSet& operator=(const CGifImageSet&) = delete;

    // Replaces the frames by those of the GIF bytes (none when they are no GIF).
    void loadFrames(const unsigned char* bytes, size_t length);
    int getFrameCount() const { return m_frameCount; }
    // The whole frame, or null when the index is not below the frame count.
    cairo_surface_t* getFrame(int index) const;

private:
    std::unique_ptr<picture::GifImage> m_image;
    int m_frameCount = 0;
};

}  // namespace ui
