#include "SvgaVideoImpl.h"

#include <cmath>

#include "CanvasPool.h"

namespace SvgaLib {
namespace {

// Below this the image shrinks to far less than a pixel; cairo also refuses
// singular matrices, which would end all drawing on the canvas.
constexpr double kMinimumDeterminant = 1e-9;

bool usableTransform(const FrameTransform& t) {
    const double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty) && std::isfinite(det) && std::fabs(det) >= kMinimumDeterminant;
}

}  // namespace

SvgaVideoImpl_t::SvgaVideoImpl_t(CanvasPool& pool, std::shared_ptr<FrameClock> clock)
    : pool_(pool), clock_(clock ? std::move(clock) : std::make_shared<SteadyFrameClock>()) {}

SvgaVideoImpl_t::~SvgaVideoImpl_t() {
    stop();
    if (renderThread_.joinable()) {
        renderThread_.detach();
    }
}

void SvgaVideoImpl_t::setViewBox(float width, float height) {
    viewBoxWidth_ = width;
    viewBoxHeight_ = height;
}

void SvgaVideoImpl_t::addImage(const std::string& key, SurfacePtr image) { images_[key] = std::move(image); }

void SvgaVideoImpl_t::addSprite(std::shared_ptr<ISvgaVideoSprite_t> sprite) { sprites_.push_back(std::move(sprite)); }

bool SvgaVideoImpl_t::hasImage(const std::string& key) const {
    const auto found = images_.find(key);
    return found != images_.end() && found->second;
}

void SvgaVideoImpl_t::play(FrameCallback callback) {
    if (renderThread_.joinable()) {
        return;
    }
    playing_.store(true);
    callback_ = std::move(callback);
    renderThread_ = std::thread(&SvgaVideoImpl_t::renderLoop, this);
}

void SvgaVideoImpl_t::stop() {
    if (playing_.exchange(false)) {
        clock_->wake();
    }
    // A loop that ended by itself may still be returning from its last
    // callback: wait for it too, so the callback's world can go.
    if (renderThread_.joinable() && renderThread_.get_id() != std::this_thread::get_id()) {
        renderThread_.join();
    }
}

void SvgaVideoImpl_t::renderLoop() {
    const FrameClock::TimePoint start = clock_->now();
    int64_t index = 0;
    while (playing_.load()) {
        cairo_surface_t* canvas = pool_.acquireCanvas(width(), height());
        if (canvas) {
            renderFrame(index, canvas);
        }
        if (index + 1 >= frameCount_) {
            playing_.exchange(false);
        }
        const bool moreFramesFollow = playing_.load();
        if (canvas) {
            if (callback_) {
                callback_(canvas, moreFramesFollow);
            }
            pool_.releaseCanvas(canvas);
        }
        ++index;
        if (moreFramesFollow && fps_ > 0) {
            clock_->sleepUntil(start + std::chrono::milliseconds(index * 1000 / fps_));
        }
    }
}

void SvgaVideoImpl_t::renderFrame(int64_t index, cairo_surface_t* target) const {
    ClearCanvas(target);
    cairo_t* cr = cairo_create(target);
    for (const auto& sprite : sprites_) {
        drawSprite(cr, *sprite, index);
    }
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

void SvgaVideoImpl_t::drawSprite(cairo_t* cr, const ISvgaVideoSprite_t& sprite, int64_t index) const {
    const int frameCount = sprite.frameCount();
    if (frameCount <= 0) {
        return;
    }
    const auto image = images_.find(sprite.imageKey());
    if (image == images_.end() || !image->second) {
        return;
    }
    const auto frame = sprite.frame(static_cast<int>(index % frameCount));
    const float alpha = frame->alpha();
    const FrameTransform t = frame->transform();
    if (alpha <= 0 || !usableTransform(t)) {
        return;
    }
    cairo_save(cr);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_set_matrix(cr, &matrix);
    // The clip path is in the image's pixels, so it goes through the same
    // transform as the image and cuts it straight on the canvas.
    frame->applyClip(cr);
    cairo_set_source_surface(cr, image->second.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    if (alpha < 1) {
        cairo_paint_with_alpha(cr, alpha);
    } else {
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

}  // namespace SvgaLib
