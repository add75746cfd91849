/*
 * These tests check that decoded pictures are shared between paint managers. Two managers asking
 * for the same file get the same cairo surface, and it is freed only when the last holder lets go.
 * A file rewritten on disk is decoded again for a manager that asks afterwards, while earlier
 * holders keep their copy. A manager can take a mark and give back together every picture it
 * looked up after that mark. Freeing is observed through cairo user data whose destroy callback
 * sets a flag.
 */
#include "platform/uikit/SharedImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/uikit/PaintManagerUI.h"

namespace ui {
namespace {

// Writes a plain picture of that size and returns its folder's path.
std::wstring WritePicture(const std::string& name, int width, int height) {
    // Pictures go into the test framework's temporary folder; the returned wide path is built byte
    // by byte from the narrow one, with a trailing slash so names can be appended.
    const std::string folder = ::testing::TempDir();
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_EQ(cairo_surface_write_to_png(picture, (folder + "/" + name).c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(picture);
    // Callers pass this as the resource path, so a later GetImage(L"name.png") resolves to the
    // file just written.
    return std::wstring(folder.begin(), folder.end()) + L"/";
}

// Sets `*freed` when the picture is finally freed.
void WatchFreeing(cairo_surface_t* image, bool* freed) {
    // Cairo matches user data by the key's address, so a static gives every call the same key. The
    // lambda runs when cairo destroys the surface and sets the flag it was given.
    static cairo_user_data_key_t key;
    cairo_surface_set_user_data(image, &key, freed, [](void* flag) { *static_cast<bool*>(flag) = true; });
}

class SharedImages : public ::testing::Test {
protected:
    // Clears the resource path so the next test does not resolve picture names against this test's
    // folder.
    void TearDown() override { CPaintManagerUI::SetResourcePath(L""); }
};

TEST_F(SharedImages, WindowsShowingOnePictureHoldOneDecodedCopyUntilTheLastCloses) {
    CPaintManagerUI::SetResourcePath(WritePicture("backdrop.png", 64, 32));
    auto first = std::make_unique<CPaintManagerUI>();
    auto second = std::make_unique<CPaintManagerUI>();
    cairo_surface_t* image = first->GetImage(L"backdrop.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(second->GetImage(L"backdrop.png"), image);
    bool freed = false;
    WatchFreeing(image, &freed);
    // The second manager still holds the picture, so dropping the first must not free it.
    first.reset();
    EXPECT_FALSE(freed);
    EXPECT_EQ(cairo_image_surface_get_width(second->GetImage(L"backdrop.png")), 64);
    second.reset();
    // Dropping the last holder frees the surface, and the destroy callback sets `freed`.
    EXPECT_TRUE(freed);
}

TEST_F(SharedImages, AFileRewrittenInPlaceIsDecodedAgainForTheNextWindow) {
    CPaintManagerUI::SetResourcePath(WritePicture("changing.png", 10, 10));
    CPaintManagerUI before;
    ASSERT_NE(before.GetImage(L"changing.png"), nullptr);
    // The file is rewritten as 20x5 while `before` still holds the 10x10 copy.
    WritePicture("changing.png", 20, 5);
    CPaintManagerUI after;
    cairo_surface_t* image = after.GetImage(L"changing.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(image), 20);
    // The earlier manager keeps the picture it already decoded, 10 pixels wide.
    EXPECT_EQ(cairo_image_surface_get_width(before.GetImage(L"changing.png")), 10);
}

TEST_F(SharedImages, AMissingFileGivesNothing) {
    CPaintManagerUI::SetResourcePath(WritePicture("present.png", 4, 4));
    CPaintManagerUI manager;
    EXPECT_EQ(manager.GetImage(L"absent.png"), nullptr);
    // The shared lookup is asked directly for a full path that does not exist.
    EXPECT_EQ(AcquireSharedImage(L"/nonexistent/absent.png"), nullptr);
}

TEST_F(SharedImages, PicturesLookedUpAfterAMarkAreGivenBackTogether) {
    const std::wstring folder = WritePicture("hall.png", 8, 8);
    WritePicture("room.png", 6, 6);
    WritePicture("both.png", 4, 4);
    CPaintManagerUI::SetResourcePath(folder);
    // Before the windows: their end frees the pictures still watched.
    bool hallFreed = false, roomFreed = false, bothFreed = false;
    CPaintManagerUI window;
    CPaintManagerUI other;
    cairo_surface_t* hall = window.GetImage(L"hall.png");
    ASSERT_NE(hall, nullptr);
    // The mark is taken after hall.png, so only room.png and both.png count as looked up since it.
    const std::size_t mark = window.ImageMark();
    cairo_surface_t* room = window.GetImage(L"room.png");
    cairo_surface_t* both = window.GetImage(L"both.png");
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(other.GetImage(L"both.png"), both);
    // Asking again for a picture the manager already holds returns the same surface.
    EXPECT_EQ(window.GetImage(L"hall.png"), hall);
    EXPECT_EQ(window.GetImage(L"missing.png"), nullptr);
    WatchFreeing(hall, &hallFreed);
    WatchFreeing(room, &roomFreed);
    WatchFreeing(both, &bothFreed);

    // room.png was held only by `window` after the mark, so giving it back frees it. hall.png
    // predates the mark, and both.png is still held by `other`.
    window.ReleaseImagesSince(mark);
    EXPECT_FALSE(hallFreed);
    EXPECT_TRUE(roomFreed);
    EXPECT_FALSE(bothFreed) << "another window still shows it";
    // Releasing brings the mark count back to where the mark was taken.
    EXPECT_EQ(window.ImageMark(), mark);
    EXPECT_EQ(window.GetImage(L"hall.png"), hall);
    EXPECT_EQ(window.GetImage(L"both.png"), both);
    WritePicture("room.png", 3, 3);
    cairo_surface_t* again = window.GetImage(L"room.png");
    ASSERT_NE(again, nullptr);
    // room.png was rewritten as 3x3 after its old copy was freed, so the lookup decodes the new
    // file.
    EXPECT_EQ(cairo_image_surface_get_width(again), 3) << "decoded afresh";
    // Nothing has been looked up since the current mark, so nothing is given back and room.png
    // stays.
    window.ReleaseImagesSince(window.ImageMark());
    EXPECT_NE(window.GetImage(L"room.png"), nullptr);
}

}  // namespace
}  // namespace ui
