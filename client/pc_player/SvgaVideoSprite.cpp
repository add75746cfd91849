/*
 * Stores a sprite's image key and its frames, both taken by move, and serves the frames by index.
 */
#include "SvgaVideoSprite.h"

namespace SvgaLib {

SvgaVideoSpriteImpl_t::SvgaVideoSpriteImpl_t(std::string imageKey,
                                             std::vector<std::shared_ptr<ISvgaVideoSpriteFrame_t>> frames)
    : imageKey_(std::move(imageKey)), frames_(std::move(frames)) {}

int SvgaVideoSpriteImpl_t::frameCount() const { return static_cast<int>(frames_.size()); }

std::shared_ptr<ISvgaVideoSpriteFrame_t> SvgaVideoSpriteImpl_t::frame(int index) const {
    // at() checks the bound, so a negative index, which becomes a huge size_t, throws
    // std::out_of_range.
    return frames_.at(static_cast<size_t>(index));
}

}  // namespace SvgaLib
