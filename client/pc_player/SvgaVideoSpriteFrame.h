/*
 * Declares the frame type that the renderer reads for each sprite on each frame. Opacity and the
 * affine transform go through the interface; the layout rectangle and the clip path can be read
 * only on the concrete type.
 */
#pragma once

#include <memory>

#include "SvgPath.h"
#include "SvgaVideo.h"

namespace SvgaLib {

struct FrameLayout {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// One frame of a sprite: opacity, placement and an optional clip path.
class SvgaVideoSpriteFrameImpl_t : public ISvgaVideoSpriteFrame_t {
public:
    SvgaVideoSpriteFrameImpl_t(float alpha, FrameLayout layout, FrameTransform transform,
                               std::unique_ptr<ClipPath> clipPath);

    // Clips anti-aliased, even-odd.
    void applyClip(cairo_t* cr) const override;
    float alpha() const override { return alpha_; }
    FrameTransform transform() const override { return transform_; }

    FrameLayout layout() const { return layout_; }
    const ClipPath* clipPath() const { return clipPath_.get(); }

private:
    float alpha_;
    FrameLayout layout_;
    FrameTransform transform_;
    // Sole owner of the clip path, where null means no clipping; clipPath() returns a non-owning
    // pointer that lives only as long as the frame.
    std::unique_ptr<ClipPath> clipPath_;
};

}  // namespace SvgaLib
