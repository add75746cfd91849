// The frame-list skin.
#include "EngineFixture.h"

#include <cairo.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "anim_engine/SkinImgList.h"
#include "platform/sui/PackageWriter.h"
#include "platform/sui/ResProviderZip.h"
#include "platform/win/TextCodec.h"

namespace pageant::test {
namespace {

namespace fs = std::filesystem;

// A cairo PNG stream callback that appends each chunk to the std::string passed as its closure.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A PNG whose left `leftWidth` columns have `left` and the rest `right`.
std::string Png(int w, int h, std::uint32_t left, std::uint32_t right, int leftWidth) {
    // Writes 32-bit ARGB words straight into the pixel buffer. Each row starts at its stride, and
    // leftWidth splits each row between the two colours. With left 0 and leftWidth 5, the left
    // half is transparent and the right half is opaque black.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    auto* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] =
                x < leftWidth ? left : right;
    // mark_dirty tells cairo that the buffer was changed directly, before the PNG is encoded.
    cairo_surface_mark_dirty(s);
    std::string bytes;
    cairo_surface_write_to_png_stream(s, Append, &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

// Flushes the surface, then reads the 32-bit ARGB word at (x, y) through the row stride.
std::uint32_t Pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
}

class SkinImgListTest : public EngineTest {
protected:
    // The install root is a per-process temporary folder with a Bin subfolder. The tests create
    // their frame folders under the root and name them as "../<name>". An in-memory zip provider
    // then serves five images: red, blue, the half mask, a 10 x 200 strip, and "broken", which is
    // not a PNG.
    SkinImgListTest() {
        root = fs::temp_directory_path() / ("pageant-skin-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Bin");
        app.SetInstallRoot(win::Utf8ToWide(root.string()));
        sui::SPackageWriter writer;
        writer.AddResource("img", "red", "red.png", Png(10, 8, 0xFFFF0000, 0xFFFF0000, 0));
        writer.AddResource("img", "blue", "blue.png", Png(10, 8, 0xFF0000FF, 0xFF0000FF, 0));
        writer.AddResource("img", "halfmask", "mask.png", Png(10, 8, 0, 0xFF000000, 5));
        writer.AddResource("img", "strip", "strip.png", Png(10, 200, 0xFF00FF00, 0xFF00FF00, 0));
        writer.AddResource("img", "broken", "broken.png", "not a png");
        auto provider = std::make_shared<sui::SResProviderZip>();
        EXPECT_TRUE(provider->InitFromMemory(writer.WriteToMemory(""), ""));
        app.AddResProvider(provider);
    }
    ~SkinImgListTest() override { fs::remove_all(root); }

    // Writes 0.png through <count−1>.png. Frame i is (4 + i) x 4, and its blue byte is i, so
    // frames can be told apart. Frame 0 is opaque black.
    void Folder(const std::string& name, int count) {
        fs::create_directories(root / name);
        for (int i = 0; i < count; ++i)
            std::ofstream(root / name / (std::to_string(i) + ".png"), std::ios::binary)
                << Png(4 + i, 4, 0xFF000000u | static_cast<std::uint32_t>(i), 0xFF000000u, 0);
    }

    fs::path root;
    GSSkinImgList skin;
};

TEST_F(SkinImgListTest, FolderFramesAreNumberedPngsUpTo200) {
    struct Case {
        int files;
        int states;
    } cases[] = {{12, 12}, {250, 200}, {0, 0}};
    // 12 files give 12 states, 250 files are capped at 200, and an empty folder gives none.
    for (const auto& c : cases) {
        std::string name = "frames" + std::to_string(c.files);
        Folder(name, c.files);
        GSSkinImgList list;
        list.SetAttribute(L"imgpath", win::Utf8ToWide("../" + name), sui::AttrMode::Loading);
        EXPECT_EQ(list.GetStates(), c.states) << c.files;
    }
}

// Twelve frames use indices 0 to 11. Index 12 draws frame 0, which is 4 x 4 and black, and that
// frame also sets the skin's size.
TEST_F(SkinImgListTest, AnIndexPastTheEndDrawsTheFirstFrame) {
    Folder("twelve", 12);
    skin.SetAttribute(L"imgpath", L"../twelve", sui::AttrMode::Loading);
    EXPECT_EQ(skin.GetSkinSize(), (sui::CSize{4, 4}));
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(target);
    skin.Draw(cr, {0, 0, 4, 4}, 12, 255);
    cairo_destroy(cr);
    EXPECT_EQ(Pixel(target, 0, 0), 0xFF000000u);
    cairo_surface_destroy(target);
}

// Removing 2.png stops the numbering after 0 and 1, which gives 2 states. A path that climbs two
// levels gets no frames, and a file: mask is refused with E_FAIL.
TEST_F(SkinImgListTest, AGapEndsTheFolderAndFoldersOutsideAreRefused) {
    Folder("gap", 5);
    fs::remove(root / "gap" / "2.png");
    skin.SetAttribute(L"imgpath", L"../gap", sui::AttrMode::Loading);
    EXPECT_EQ(skin.GetStates(), 2);
    GSSkinImgList outside;
    outside.SetAttribute(L"imgpath", L"../../", sui::AttrMode::Loading);
    EXPECT_EQ(outside.GetStates(), 0);
    EXPECT_EQ(outside.SetAttribute(L"mask", L"file:/etc/passwd", sui::AttrMode::Loading), sui::E_FAIL);
}

// The broken entry is dropped, so the three names yield two frames and two states.
TEST_F(SkinImgListTest, ListSkipsWhatDoesNotLoad) {
    skin.SetAttribute(L"imglist", L"img:red;img:broken;img:blue", sui::AttrMode::Loading);
    ASSERT_EQ(skin.frameCount(), 2u);
    EXPECT_EQ(skin.GetStates(), 2);
}

// The mask's left five columns are transparent. Drawing frame 1 (blue) therefore leaves (2, 4)
// empty and keeps blue at (8, 4), and the cached masked frame carries the same hole.
TEST_F(SkinImgListTest, MaskCutsHolesInEveryFrame) {
    skin.SetAttribute(L"imglist", L"img:red;img:blue", sui::AttrMode::Loading);
    ASSERT_EQ(skin.SetAttribute(L"mask", L"img:halfmask", sui::AttrMode::Loading), sui::S_OK);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 8);
    cairo_t* cr = cairo_create(target);
    skin.Draw(cr, {0, 0, 10, 8}, 1, 255);
    cairo_destroy(cr);
    EXPECT_EQ(Pixel(target, 2, 4), 0u);
    EXPECT_EQ(Pixel(target, 8, 4), 0xFF0000FFu);
    EXPECT_EQ(Pixel(skin.maskedFrame().get(), 2, 4), 0u);
    cairo_surface_destroy(target);
}

// A 200-pixel-tall strip cut into 4 vertical states gives frames of 10 x 50, and setting size-y to
// 50 leaves that size unchanged. The offset attribute is rejected.
TEST_F(SkinImgListTest, StripFrameSize) {
    skin.SetAttribute(L"src", L"img:strip", sui::AttrMode::Loading);
    skin.SetAttribute(L"states", L"4", sui::AttrMode::Loading);
    skin.SetAttribute(L"vertical", L"1", sui::AttrMode::Loading);
    EXPECT_EQ(skin.GetSkinSize(), (sui::CSize{10, 50}));
    skin.SetAttribute(L"size-y", L"50", sui::AttrMode::Loading);
    EXPECT_EQ(skin.GetSkinSize(), (sui::CSize{10, 50}));
    EXPECT_EQ(skin.GetStates(), 4);
    EXPECT_EQ(skin.SetAttribute(L"offset", L"1", sui::AttrMode::Loading), sui::E_FAIL);
}

// A skin with no image source reports zero states.
TEST_F(SkinImgListTest, NoPictureNoStates) { EXPECT_EQ(skin.GetStates(), 0); }

}  // namespace
}  // namespace pageant::test
