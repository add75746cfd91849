// The notice pictures decode to their sizes and animate where they should;
// the cars and effects differ by their id.
#include "NoticePictures.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/picture/GifImage.h"

namespace gifmaker {
namespace {

// The expected frame counts (2, 4 and 3) match the frame loops of nobleTip, car and effect.
TEST(NoticePictures, GifsDecodeToTheirSizesAndFrames) {
    const struct {
        const char* name;
        std::string bytes;
        int width;
        int height;
        int frames;
    } cases[] = {
        {"noble tip 1", NoticePictures::nobleTip(1), NoticePictures::kTipSize, NoticePictures::kTipSize, 2},
        {"noble tip 2", NoticePictures::nobleTip(2), NoticePictures::kTipSize, NoticePictures::kTipSize, 2},
        {"car 1", NoticePictures::car(1), NoticePictures::kCarWidth, NoticePictures::kCarHeight, 4},
        {"effect 3", NoticePictures::effect(3), NoticePictures::kEffectWidth, NoticePictures::kEffectHeight, 3},
    };
    for (const auto& c : cases) {
        // Tags each failure with the case's name.
        SCOPED_TRACE(c.name);
        auto image = picture::GifImage::decode(c.bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), c.width);
        EXPECT_EQ(image->height(), c.height);
        EXPECT_EQ(image->frameCount(), c.frames);
    }
    // Different kinds, ids and seeds must give different bytes.
    EXPECT_NE(NoticePictures::nobleTip(1), NoticePictures::nobleTip(2));
    EXPECT_NE(NoticePictures::car(1), NoticePictures::car(2));
    EXPECT_NE(NoticePictures::effect(1), NoticePictures::effect(2));
}

// The envelopes and the car shop's cars are PNGs of their sizes.
TEST(NoticePictures, EnvelopesAndCarViewsArePngsOfTheirSizes) {
    const struct {
        const char* name;
        std::string bytes;
        int width, height;
    } cases[] = {
        {"envelope", NoticePictures::redEnvelope(false), NoticePictures::kEnvelopeWidth,
         NoticePictures::kEnvelopeHeight},
        {"prompt", NoticePictures::redEnvelope(true), NoticePictures::kPromptSize, NoticePictures::kPromptSize},
        {"car 2", NoticePictures::carView(2), NoticePictures::kCarViewWidth, NoticePictures::kCarViewHeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader refers to the case's bytes through a pointer and tracks the next offset.
        struct Reader {
            const std::string* bytes;
            size_t at = 0;
        } reader{&c.bytes};
        cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
            [](void* closure, unsigned char* data, unsigned int length) {
                auto* r = static_cast<Reader*>(closure);
                // Fails any read that would run past the end of the bytes.
                if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
                std::memcpy(data, r->bytes->data() + r->at, length);
                r->at += length;
                return CAIRO_STATUS_SUCCESS;
            },
            &reader);
        ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(surface), c.width);
        EXPECT_EQ(cairo_image_surface_get_height(surface), c.height);
        cairo_surface_destroy(surface);
    }
    // Car views must differ by id, just as the animated cars do.
    EXPECT_NE(NoticePictures::carView(1), NoticePictures::carView(2));
}

// The demo world's cars look like what they are called: 小跑车 a sports car,
// 越野车 an off-roader, 敞篷车 an open car; further ids take the others.
TEST(NoticePictures, EachDemoCarShowsTheKindItsNameSays) {
    const struct {
        int id;
        char32_t emoji;
    } cars[] = {{1, 0x1F3CE}, {2, 0x1F699}, {3, 0x1F697}, {4, 0x1F695}, {5, 0x1F693}, {6, 0x1F3CE}};
    for (const auto& car : cars) EXPECT_EQ(NoticePictures::carEmoji(car.id), car.emoji) << car.id;
}

}  // namespace
}  // namespace gifmaker
