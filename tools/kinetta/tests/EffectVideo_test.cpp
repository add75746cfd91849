// An effect that declares frames larger than the bound is refused before a
// single frame is decoded, whether its container or its H.264 stream says
// so; one at the bound plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EffectVideo.h"

namespace kinetta {
namespace {

// Each test gets its own fresh folder under the system's temporary directory, which TearDown
// removes with everything in it.
class EffectSize : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kinetta_size.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // An effect of three frames, each `width` wide (colour and mask) and `height` high.
    std::string write(const std::string& name, int width, int height) {
        std::vector<cairo_surface_t*> pictures;
        for (int i = 0; i < 3; ++i) {
            // WriteEffect puts colour and mask side by side, so a frame `width` wide comes from
            // pictures half as wide: a width of 8000 draws 4000-wide pictures.
            cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width / 2, height);
            cairo_t* cr = cairo_create(picture);
            cairo_set_source_rgba(cr, 1, 0.5, 0, 1);
            cairo_paint(cr);
            cairo_destroy(cr);
            pictures.push_back(picture);
        }
        const std::string path = (folder_ / name).string();
        const std::string error = WriteEffect(path, pictures, 25);
        for (cairo_surface_t* picture : pictures) cairo_surface_destroy(picture);
        EXPECT_EQ(error, "");
        return path;
    }

    std::filesystem::path folder_;
};

// Writes the frame size the container declares into the file's H.264 sample
// entry (its width and height follow 24 bytes after the entry's type).
void DeclareSize(const std::string& path, int width, int height) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Searching for avc1 only after stsd finds the sample entry's type and not an earlier match.
    // If stsd is missing, the search starts at npos and fails the assertion below.
    const size_t entry = bytes.find("avc1", bytes.find("stsd"));
    ASSERT_NE(entry, std::string::npos);
    // The two 16-bit fields occupy bytes entry+28 to entry+31, four plus the 24 bytes after the
    // type, so these must lie inside the file.
    ASSERT_LT(entry + 32, bytes.size());
    const uint16_t values[] = {static_cast<uint16_t>(width), static_cast<uint16_t>(height)};
    for (size_t i = 0; i < 2; ++i) {
        // The fields are big-endian: 8000 is 0x1F40 and becomes the bytes 0x1F then 0x40.
        bytes[entry + 28 + 2 * i] = static_cast<char>(values[i] >> 8);
        bytes[entry + 29 + 2 * i] = static_cast<char>(values[i] & 0xFF);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(FrameSize, BoundIsFourThousandNinetySixASideAndH264sLargestLevelFrame) {
    const struct {
        int width, height;
        bool allowed;
    } cases[] = {
        {32, 16, true},    {4096, 2304, true},  {2304, 4096, true},  {3840, 1080, true},  {4097, 16, false},
        {16, 4097, false}, {4096, 2305, false}, {3200, 3200, false}, {8000, 8000, false},
    };
    for (const auto& c : cases) EXPECT_EQ(FrameSizeAllowed(c.width, c.height), c.allowed) << c.width << "x" << c.height;
}

TEST_F(EffectSize, DeclaredFramesBeyondTheBoundAreRefusedBeforeAnyIsDecoded) {
    const struct {
        const char* what;
        int encodedWidth, encodedHeight;
        int declaredWidth, declaredHeight;  // 0: as encoded
        const char* says;
    } cases[] = {
        {"the container declares 8000x8000", 32, 16, 8000, 8000, "8000x8000"},
        {"the container declares too many pixels", 32, 16, 3200, 3200, "3200x3200"},
        {"the stream is 8000 wide", 8000, 16, 0, 0, "8000x16"},
        {"the stream is 8000 wide behind a small container size", 8000, 16, 32, 16, "8000x16"},
    };
    for (const auto& c : cases) {
        // The last two cases encode a real 8000-wide stream, drawn from 4000x16 pictures. The
        // first two keep a small stream and only rewrite the container's size.
        const std::string path = write("hostile.mp4", c.encodedWidth, c.encodedHeight);
        if (c.declaredWidth) DeclareSize(path, c.declaredWidth, c.declaredHeight);
        int frames = 0;
        const std::string error = ReadEffect(path, false, [&](cairo_surface_t* picture) {
            ++frames;
            cairo_surface_destroy(picture);
        });
        // Zero frames shows the refusal came before any frame was decoded and handed over.
        EXPECT_EQ(frames, 0) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("more than an effect may have"), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(EffectSize, AnEffectDeclaringTheLargestAllowedFramePlays) {
    const std::string path = write("largest.mp4", 32, 16);
    // The container declares 4096x2304, exactly the pixel bound, over a 32x16 stream. All three
    // frames must play, so the bound itself is allowed.
    DeclareSize(path, kMaxFrameSide, static_cast<int>(kMaxFramePixels / kMaxFrameSide));
    int frames = 0;
    const std::string error = ReadEffect(path, false, [&](cairo_surface_t* picture) {
        ++frames;
        cairo_surface_destroy(picture);
    });
    EXPECT_EQ(error, "");
    EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace kinetta
