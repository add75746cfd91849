// Head photos come in the three sizes, each head a face of its own, and the
// build made them for every head of the catalogue.
#include "HeadPhoto.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "EmojiFont.h"

namespace gifmaker {
namespace {

TEST(HeadPhoto, EveryHeadIsAFaceOfItsOwn) {
    std::set<char32_t> faces;
    for (int id = 1; id <= 36; ++id) {
        EXPECT_TRUE(emojiart::EmojiFont::get().has(HeadPhoto::emoji(id))) << id;
        faces.insert(HeadPhoto::emoji(id));
    }
    EXPECT_EQ(faces.size(), 36u);
}

TEST(HeadPhoto, TheInstallationHasTheThreeSizesOfEveryHead) {
    const char* root = std::getenv("CORVINA_ROOT");
    ASSERT_NE(root, nullptr);
    for (int id : {1, 13, 36})
        for (int number = 1; number <= 3; ++number) {
            const std::string path =
                std::string(root) + "/photo/" + std::to_string(id) + "_" + std::to_string(number) + ".png";
            cairo_surface_t* photo = cairo_image_surface_create_from_png(path.c_str());
            ASSERT_EQ(cairo_surface_status(photo), CAIRO_STATUS_SUCCESS) << path;
            EXPECT_EQ(cairo_image_surface_get_width(photo), HeadPhoto::kSizes[number - 1]) << path;
            EXPECT_EQ(cairo_image_surface_get_height(photo), HeadPhoto::kSizes[number - 1]) << path;
            cairo_surface_destroy(photo);
        }
}

}  // namespace
}  // namespace gifmaker
