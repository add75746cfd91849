#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SvgaVideo.h"

namespace SvgaLib {

// A sprite: which image it draws and how, frame by frame.
class SvgaVideoSpriteImpl_t : public ISvgaVideoSprite_t {
public:
    SvgaVideoSpriteImpl_t(std::string imageKey, std::vector<std::shared_ptr<ISvgaVideoSpriteFrame_t>> frames);

    int frameCount() const override;
    std::shared_ptr<ISvgaVideoSpriteFrame_t> frame(int index) const override;
    std::string imageKey() const override { return imageKey_; }

private:
    std::string imageKey_;
    std::vector<std::shared_ptr<ISvgaVideoSpriteFrame_t>> frames_;
};

}  // namespace SvgaLib
