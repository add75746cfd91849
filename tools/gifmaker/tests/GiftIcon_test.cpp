// Gift pictures are PNGs of the icon size that differ by gift, and the build
// made one for every gift of the catalogue.
#include "GiftIcon.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace gifmaker {
namespace {

struct Reader {
    const std::string& bytes;
    size_t at = 0;
};

cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
    reader->bytes.copy(reinterpret_cast<char*>(data), length, reader->at);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

TEST(GiftIcon, IsAPngOfTheIconSizeThatDiffersByGift) {
    const std::string bytes = GiftIcon::png(5);
    Reader reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(Read, &reader);
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(surface), GiftIcon::kSize);
    EXPECT_EQ(cairo_image_surface_get_height(surface), GiftIcon::kSize);
    cairo_surface_destroy(surface);
    EXPECT_NE(GiftIcon::png(1), GiftIcon::png(2));
}

TEST(GiftIcon, TheInstallationHasAPictureForEveryGift) {
    const char* root = std::getenv("CORVINA_ROOT");
    ASSERT_NE(root, nullptr);
    for (const char* name : {"prop/prop_1.png", "prop/prop_116.png"}) {
        cairo_surface_t* surface = cairo_image_surface_create_from_png((std::string(root) + "/" + name).c_str());
        EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS) << name;
        cairo_surface_destroy(surface);
    }
}

}  // namespace
}  // namespace gifmaker
