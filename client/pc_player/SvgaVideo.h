#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <cairo.h>

namespace SvgaLib {

// Affine transform from image pixels to canvas pixels:
// (x, y) -> (a x + c y + tx, b x + d y + ty).
struct FrameTransform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    bool operator==(const FrameTransform&) const = default;
};

class ISvgaVideoSpriteFrame_t {
public:
    virtual ~ISvgaVideoSpriteFrame_t() = default;
    // Narrows cr's clip to the frame's clip path, given in the current user
    // space (the image's pixels); nothing without a clip path.
    virtual void applyClip(cairo_t* cr) const = 0;
    virtual float alpha() const = 0;
    virtual FrameTransform transform() const = 0;
};

class ISvgaVideoSprite_t {
public:
    virtual ~ISvgaVideoSprite_t() = default;
    virtual int frameCount() const = 0;
    // index must lie in 0 .. frameCount() - 1.
    virtual std::shared_ptr<ISvgaVideoSpriteFrame_t> frame(int index) const = 0;
    virtual std::string imageKey() const = 0;
};

// Called on the render thread once per frame; the canvas is valid only
// during the call.
using FrameCallback = std::function<void(cairo_surface_t* canvas, bool moreFramesFollow)>;

class ISvgaVideo_t {
public:
    virtual ~ISvgaVideo_t() = default;
    virtual bool isPlaying() const = 0;
    // The view box as (height, width).
    virtual std::pair<float, float> size() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void play(FrameCallback callback) = 0;
    virtual void stop() = 0;
};

}  // namespace SvgaLib
