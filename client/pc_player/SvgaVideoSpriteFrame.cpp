/*
 * Stores one sprite frame's values and, when it has a clip path, narrows a cairo context's clip to
 * that path.
 */
#include "SvgaVideoSpriteFrame.h"

namespace SvgaLib {

SvgaVideoSpriteFrameImpl_t::SvgaVideoSpriteFrameImpl_t(float alpha, FrameLayout layout, FrameTransform transform,
                                                       std::unique_ptr<ClipPath> clipPath)
    : alpha_(alpha), layout_(layout), transform_(transform), clipPath_(std::move(clipPath)) {}

void SvgaVideoSpriteFrameImpl_t::applyClip(cairo_t* cr) const {
    if (!clipPath_) {
        return;
    }
    // Any path already on the context is dropped first, so only the clip path's own segments reach
    // cairo_clip.
    cairo_new_path(cr);
    clipPath_->appendTo(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    // cairo_clip intersects with the existing clip and consumes the path; the narrowing lasts
    // until the caller's cairo_restore.
    cairo_clip(cr);
}

}  // namespace SvgaLib
