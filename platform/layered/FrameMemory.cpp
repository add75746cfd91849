/*
 * Recycles pixel blocks for ARGB32 cairo images: image() takes a spare block of the exact byte
 * size or mallocs one, and attaches a Lease whose destroy callback calls giveBack. giveBack keeps
 * the block while frames flow and fewer than kMaxSpare are spare, and frees it otherwise; idle()
 * stops the flow and frees every spare until the next image() restarts it. Each Lease holds a
 * shared_ptr, which keeps the owner alive while any image it made exists.
 */
#include "FrameMemory.h"

#include <algorithm>
#include <cstdlib>

namespace layered {

namespace {

// What an image carries to give its memory back when cairo destroys it.
struct Lease {
    std::shared_ptr<FrameMemory> owner;
    unsigned char* data;
    std::size_t size;
};

// Only its address matters: it tags the Lease among the surface's user data.
cairo_user_data_key_t g_leaseKey;

}  // namespace

FrameMemory::~FrameMemory() {
    for (const Block& block : spare_) {
        std::free(block.data);
    }
}

cairo_surface_t* FrameMemory::image(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (width <= 0 || height <= 0 || stride <= 0) {
        return nullptr;
    }
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    unsigned char* data = nullptr;
    {
        std::lock_guard lock(mutex_);
        flowing_ = true;
        // Matched by byte size, so a 64x32 image (stride 256, 8192 bytes) can take the block of
        // any image whose stride times height is also 8192.
        auto it = std::find_if(spare_.begin(), spare_.end(), [&](const Block& b) { return b.size == size; });
        if (it != spare_.end()) {
            data = it->data;
            spare_.erase(it);
        }
    }
    if (!data) {
        data = static_cast<unsigned char*>(std::malloc(size));
        if (!data) {
            return nullptr;
        }
    }
    cairo_surface_t* image = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride);
    auto* lease = new Lease{shared_from_this(), data, size};
    const cairo_status_t attached = cairo_surface_set_user_data(image, &g_leaseKey, lease, [](void* p) {
        auto* ended = static_cast<Lease*>(p);
        ended->owner->giveBack({ended->data, ended->size});
        delete ended;
    });
    if (attached != CAIRO_STATUS_SUCCESS) {
        delete lease;
        cairo_surface_destroy(image);
        std::free(data);
        return nullptr;
    }
    return image;
}

void FrameMemory::idle() {
    std::vector<Block> freed;
    {
        std::lock_guard lock(mutex_);
        flowing_ = false;
        freed.swap(spare_);
    }
    for (const Block& block : freed) {
        std::free(block.data);
    }
}

std::size_t FrameMemory::spareBlocks() const {
    std::lock_guard lock(mutex_);
    return spare_.size();
}

void FrameMemory::giveBack(Block block) {
    {
        std::lock_guard lock(mutex_);
        if (flowing_ && spare_.size() < kMaxSpare) {
            spare_.push_back(block);
            return;
        }
    }
    std::free(block.data);
}

}  // namespace layered
