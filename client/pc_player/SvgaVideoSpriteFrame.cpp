#include "SvgaVideoSpriteFrame.h"

#include "CanvasPool.h"

namespace SvgaLib {

SvgaVideoSpriteFrameImpl_t::SvgaVideoSpriteFrameImpl_t(float alpha, FrameLayout layout, FrameTransform transform,
                                                       std::unique_ptr<ClipPath> clipPath)
    : alpha_(alpha), layout_(layout), transform_(transform), clipPath_(std::move(clipPath))
{
}

ClipResult SvgaVideoSpriteFrameImpl_t::applyClip(cairo_surface_t* image, CanvasPool& pool) const
{
    if (!clipPath_) {
        return {image, false};
    }
    if (!image) {
        return {};
    }
    cairo_surface_t* canvas =
        pool.acquireCanvas(cairo_image_surface_get_width(image), cairo_image_surface_get_height(image));
    if (!canvas) {
        return {};
    }
    cairo_t* cr = cairo_create(canvas);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    clipPath_->appendTo(cr);
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return {canvas, true};
}

} // namespace SvgaLib
