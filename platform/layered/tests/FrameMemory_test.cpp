// The frame copies' memory: reused while frames flow, given back once
// nothing is shown.
#include "platform/layered/FrameMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

unsigned char* pixels(cairo_surface_t* image) { return cairo_image_surface_get_data(image); }

TEST(FrameMemory, AnImageOfTheSameSizeTakesTheMemoryOfOneDestroyedBefore) {
    auto memory = std::make_shared<layered::FrameMemory>();
    cairo_surface_t* first = memory->image(64, 32);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(first), 64);
    EXPECT_EQ(cairo_image_surface_get_height(first), 32);
    unsigned char* firstPixels = pixels(first);
    cairo_surface_t* held = memory->image(64, 32);
    EXPECT_NE(pixels(held), firstPixels) << "an image still held keeps its memory";
    cairo_surface_destroy(first);
    // Destroying first returns its block to the spares because image() marked the memory as
    // flowing.
    EXPECT_EQ(memory->spareBlocks(), 1u);

    // A 32x16 block is 2048 bytes and the spare 8192, so this image mallocs and the spare stays.
    cairo_surface_t* other = memory->image(32, 16);
    EXPECT_EQ(memory->spareBlocks(), 1u) << "blocks of another size wait for their size";
    cairo_surface_t* again = memory->image(64, 32);
    EXPECT_EQ(pixels(again), firstPixels);
    EXPECT_EQ(memory->spareBlocks(), 0u);
    for (cairo_surface_t* image : {held, other, again}) {
        cairo_surface_destroy(image);
    }

    // The three blocks just returned (8192, 2048 and 8192 bytes) already fill the spares, so all
    // six 16x16 blocks are freed as they come back.
    std::vector<cairo_surface_t*> many;
    for (int i = 0; i < 6; ++i) {
        many.push_back(memory->image(16, 16));
    }
    for (cairo_surface_t* image : many) {
        cairo_surface_destroy(image);
    }
    EXPECT_LE(memory->spareBlocks(), 3u) << "only a few blocks are kept";
}

TEST(FrameMemory, OnceIdleTheMemoryGoesBackUntilTheNextImage) {
    auto memory = std::make_shared<layered::FrameMemory>();
    cairo_surface_t* shown = memory->image(8, 8);
    cairo_surface_t* spare = memory->image(8, 8);
    cairo_surface_destroy(spare);
    ASSERT_EQ(memory->spareBlocks(), 1u);
    // idle frees the spare and turns flowing off, so the block of shown is freed in giveBack
    // rather than kept.
    memory->idle();
    EXPECT_EQ(memory->spareBlocks(), 0u);
    cairo_surface_destroy(shown);
    EXPECT_EQ(memory->spareBlocks(), 0u) << "an image destroyed after the end is freed";

    // image() turns flowing back on, so this block is kept though it is destroyed on another
    // thread.
    cairo_surface_t* next = memory->image(8, 8);
    std::thread([next] { cairo_surface_destroy(next); }).join();
    EXPECT_EQ(memory->spareBlocks(), 1u) << "destroyed on another thread, kept for the next";
}

TEST(FrameMemory, NoImageForAnEmptySize) {
    auto memory = std::make_shared<layered::FrameMemory>();
    EXPECT_EQ(memory->image(0, 10), nullptr);
    EXPECT_EQ(memory->image(10, -1), nullptr);
}

TEST(FrameMemory, ImagesOutliveTheirMemorysOwner) {
    auto memory = std::make_shared<layered::FrameMemory>();
    cairo_surface_t* image = memory->image(4, 4);
    // The lease inside the image still holds a shared_ptr, so the FrameMemory lives until the
    // image is destroyed and giveBack runs on a live object.
    memory.reset();
    cairo_t* cr = cairo_create(image);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
}

}  // namespace
