#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FrameClock.h"
#include "Surface.h"
#include "SvgaVideo.h"

namespace SvgaLib {

class CanvasPool;

// A loaded movie that plays itself on a render thread: at the movie's frame
// rate it composes each frame on a pool canvas and hands it to the frame
// callback, and stops after the last frame.
class SvgaVideoImpl_t : public ISvgaVideo_t {
public:
    explicit SvgaVideoImpl_t(CanvasPool& pool, std::shared_ptr<FrameClock> clock = nullptr);
    ~SvgaVideoImpl_t() override;
    SvgaVideoImpl_t(const SvgaVideoImpl_t&) = delete;
    SvgaVideoImpl_t& operator=(const SvgaVideoImpl_t&) = delete;

    // Movie data, set while loading.
    void setVersion(std::string version) { version_ = std::move(version); }
    void setViewBox(float width, float height);
    void setFrameRate(int32_t fps) { fps_ = fps; }
    void setFrameCount(int32_t frames) { frameCount_ = frames; }
    void addImage(const std::string& key, SurfacePtr image);
    void addSprite(std::shared_ptr<ISvgaVideoSprite_t> sprite);
    void reserveSprites(size_t count) { sprites_.reserve(count); }
    // Replaces the clock; only before play.
    void setClock(std::shared_ptr<FrameClock> clock) { clock_ = std::move(clock); }

    const std::string& version() const { return version_; }
    int32_t frameRate() const { return fps_; }
    int32_t frameCount() const { return frameCount_; }
    const std::vector<std::shared_ptr<ISvgaVideoSprite_t>>& sprites() const { return sprites_; }
    bool hasImage(const std::string& key) const;

    // Composes frame `index` of the movie into target, which is cleared first.
    void renderFrame(int64_t index, cairo_surface_t* target) const;

    bool isPlaying() const override { return playing_.load(); }
    std::pair<float, float> size() const override { return {viewBoxHeight_, viewBoxWidth_}; }
    int width() const override { return static_cast<int>(viewBoxWidth_); }
    int height() const override { return static_cast<int>(viewBoxHeight_); }
    void play(FrameCallback callback) override;
    void stop() override;

private:
    void renderLoop();
    void drawSprite(cairo_t* cr, const ISvgaVideoSprite_t& sprite, int64_t index) const;

    CanvasPool& pool_;
    std::shared_ptr<FrameClock> clock_;
    std::string version_;
    float viewBoxWidth_ = 0;
    float viewBoxHeight_ = 0;
    int32_t fps_ = 0;
    int32_t frameCount_ = 0;
    std::map<std::string, SurfacePtr> images_;
    std::vector<std::shared_ptr<ISvgaVideoSprite_t>> sprites_;

    std::atomic<bool> playing_{false};
    FrameCallback callback_;
    std::thread renderThread_;
};

}  // namespace SvgaLib
