// A picture of the gift track: a GIF (with its frames, one shown at a time)
// or any other picture cairo reads (PNG). A file that cannot be read leaves
// an empty picture of zero size, which draws nothing.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace picture {
class GifImage;
}

class CGdiplusAnimImage {
public:
    CGdiplusAnimImage();
    ~CGdiplusAnimImage();
    CGdiplusAnimImage(const CGdiplusAnimImage&) = delete;
    CGdiplusAnimImage& operator=(const CGdiplusAnimImage&) = delete;

    // False without a file name; true otherwise, also when the file could
    // not be read.
    bool load(const std::wstring& file);
    // Scaled into the rectangle; -1 without a picture, else 0.
    int draw(cairo_t* cr, double x, double y, double width, double height) const;
    void nextFrame();
    void reset();
    // False without a name; a name ending in ".gif" (any case) marks the
    // picture a GIF, one without "." leaves the mark.
    bool checkExtension(const std::wstring& file);

    int width() const;
    int height() const;
    bool isGif() const { return m_isGif; }
    int frameIndex() const { return m_frameIndex; }
    int frameCount() const { return m_frameCount; }

private:
    std::unique_ptr<picture::GifImage> m_gif;
    cairo_surface_t* m_still = nullptr;
    bool m_isGif = false;
    int m_frameIndex = 0;
    int m_frameCount = 0;
};
