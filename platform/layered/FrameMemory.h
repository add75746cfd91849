// Pixel memory for the frame copies a sink hands to the UI thread.
//
// Frames come a few dozen a second, each as large as the window they float
// over: a fresh block per copy would be mapped and cleared page by page
// every time. While frames flow, the memory of a copy the UI thread is done
// with goes to the next copy of the same size; once nothing is shown, it all
// goes back to the system.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace layered {

// Made with std::make_shared: the images it hands out keep it alive.
class FrameMemory : public std::enable_shared_from_this<FrameMemory> {
public:
    FrameMemory() = default;
    ~FrameMemory();
    FrameMemory(const FrameMemory&) = delete;
    FrameMemory& operator=(const FrameMemory&) = delete;

    // An ARGB32 image of that size whose memory returns here when the image
    // is destroyed, on whichever thread; null when there is no memory.
    cairo_surface_t* image(int width, int height);
    // Nothing is shown any more: the spare memory is freed, and so is the
    // memory of images destroyed from now on, until the next image.
    void idle();
    // Blocks kept for the next images.
    std::size_t spareBlocks() const;

private:
    struct Block {
        unsigned char* data;
        std::size_t size;
    };
    void giveBack(Block block);

    // Two copies are in use while frames flow (the one shown, the one
    // waiting); a third spare covers the one being copied.
    static constexpr std::size_t kMaxSpare = 3;

    mutable std::mutex mutex_;
    std::vector<Block> spare_;
    bool flowing_ = false;
};

}  // namespace layered
