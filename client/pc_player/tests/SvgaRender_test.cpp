/*
 * Renders movies built in memory and checks pixels of the result: alpha scaling and clamping,
 * placement by the frame transform, sprites that must draw nothing, stacking order, clip paths in
 * image space, clearing of the target, and a composed scene compared with stored reference images.
 * Each test loads through ParseSvgaData and renders one frame into a surface owned by the
 * RenderTest fixture.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "CanvasPool.h"
#include "GoldenImage.h"
#include "MovieBuilder.h"
#include "SvgaLoader.h"
#include "TestMovies.h"

namespace SvgaLib {
namespace {

using svgamaker::AddFrame;
using svgamaker::Compression;
using svgamaker::MovieBuilder;
using test::Channels;
using test::PixelAt;

class RenderTest : public testing::Test {
protected:
    std::shared_ptr<SvgaVideoImpl_t> load(const MovieBuilder& builder) {
        const std::string bytes = builder.build(Compression::Zlib);
        auto video = ParseSvgaData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pool_);
        // A gtest ASSERT needs a void function, so a failed load is only recorded here and the
        // null pointer is returned.
        EXPECT_NE(video, nullptr);
        return video;
    }

    // Renders one frame into a surface the test owns.
    cairo_surface_t* render(const SvgaVideoImpl_t& video, int64_t frame) {
        // Each call frees the surface from the previous call, so a pointer returned earlier is
        // invalid once render is called again; the last one is freed in TearDown.
        if (target_) {
            cairo_surface_destroy(target_);
        }
        // The surface matches the movie's width and height, so pixel coordinates in the tests are
        // canvas coordinates.
        target_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, video.width(), video.height());
        video.renderFrame(frame, target_);
        return target_;
    }

    void TearDown() override {
        if (target_) {
            cairo_surface_destroy(target_);
        }
    }

    CanvasPool pool_;
    cairo_surface_t* target_ = nullptr;
};

TEST_F(RenderTest, AlphaScalesTheImagesOpacity) {
    const struct {
        float alpha;
        int expected;
    } cases[] = {{1.0f, 255}, {0.5f, 128}, {0.0f, 0}, {2.0f, 255}, {-1.0f, 0}};
    for (const auto& c : cases) {
        MovieBuilder builder(10, 10, 10, 1);
        builder.addImage("red", test::SolidPng(10, 10, 1, 0, 0));
        AddFrame(builder.addSprite("red"), c.alpha);
        const auto video = load(builder);
        const test::Argb pixel = Channels(PixelAt(render(*video, 0), 5, 5));
        EXPECT_NEAR(pixel.a, c.expected, 1) << c.alpha;
        EXPECT_NEAR(pixel.r, c.expected, 1) << c.alpha;
        EXPECT_EQ(pixel.g, 0);
    }
}

TEST_F(RenderTest, TransformPlacesTheImageOnTheCanvas) {
    MovieBuilder builder(20, 20, 10, 1);
    builder.addImage("red", test::SolidPng(4, 4, 1, 0, 0));
    AddFrame(builder.addSprite("red"), 1.0f, {2, 0, 0, 2, 10, 10});
    const auto video = load(builder);
    cairo_surface_t* frame = render(*video, 0);
    // The 4 by 4 image scaled by 2 and moved by (10, 10) covers pixels 10 to 17 in each direction,
    // so (14, 14) is inside and (5, 5) and (19, 19) are outside.
    EXPECT_EQ(Channels(PixelAt(frame, 5, 5)).a, 0);
    EXPECT_EQ(Channels(PixelAt(frame, 14, 14)).a, 255);
    EXPECT_EQ(Channels(PixelAt(frame, 19, 19)).a, 0);
}

TEST_F(RenderTest, SpritesWithoutAUsableImageOrTransformDrawNothingAndSpareTheOthers) {
    MovieBuilder builder(10, 10, 10, 1);
    builder.addImage("red", test::SolidPng(10, 10, 1, 0, 0));
    builder.addImage("blue", test::SolidPng(10, 10, 0, 0, 1));
    builder.addImage("broken", "no image");
    // Four sprites must draw nothing: one names no image, one names bytes that do not decode, one
    // has an all-zero transform and one has no frames; only blue, moved 5 to the right, draws.
    AddFrame(builder.addSprite("missing"), 1.0f);
    AddFrame(builder.addSprite("broken"), 1.0f);
    AddFrame(builder.addSprite("red"), 1.0f, {0, 0, 0, 0, 0, 0});
    builder.addSprite("red");
    AddFrame(builder.addSprite("blue"), 1.0f, {1, 0, 0, 1, 5, 0});
    const auto video = load(builder);
    cairo_surface_t* frame = render(*video, 0);
    // (2, 2) lies left of the blue sprite and must stay transparent; (7, 2) must be opaque blue,
    // 0xff0000ff in cairo's ARGB32 word with alpha in the top byte.
    EXPECT_EQ(Channels(PixelAt(frame, 2, 2)).a, 0);
    EXPECT_EQ(PixelAt(frame, 7, 2), 0xff0000ffu);
}

TEST_F(RenderTest, LaterSpritesLieAbove) {
    MovieBuilder builder(10, 10, 10, 1);
    builder.addImage("red", test::SolidPng(10, 10, 1, 0, 0));
    builder.addImage("blue", test::SolidPng(10, 10, 0, 0, 1));
    AddFrame(builder.addSprite("red"), 1.0f);
    AddFrame(builder.addSprite("blue"), 1.0f);
    const auto video = load(builder);
    // Blue is added after red, so it covers red where they overlap.
    EXPECT_EQ(PixelAt(render(*video, 0), 3, 3), 0xff0000ffu);
}

TEST_F(RenderTest, ClipPathCutsTheImageInItsOwnPixels) {
    MovieBuilder builder(20, 20, 10, 1);
    builder.addImage("red", test::SolidPng(10, 10, 1, 0, 0));
    // The left half of the image, then scaled 2x: the left half of the canvas.
    AddFrame(builder.addSprite("red"), 1.0f, {2, 0, 0, 2, 0, 0}, "M0 0 H5 V10 H0 Z");
    const auto video = load(builder);
    cairo_surface_t* frame = render(*video, 0);
    // The clip keeps image x 0 to 5, which the scale of 2 maps to canvas x 0 to 10, so (4, 10) is
    // red and (15, 10) empty.
    EXPECT_EQ(Channels(PixelAt(frame, 4, 10)).a, 255);
    EXPECT_EQ(Channels(PixelAt(frame, 15, 10)).a, 0);
}

TEST_F(RenderTest, EarlierContentsOfTheTargetAreGone) {
    // A movie with no sprites draws nothing itself, so a transparent pixel after painting the
    // target white shows that renderFrame clears what was there.
    MovieBuilder builder(6, 6, 10, 1);
    const auto video = load(builder);
    cairo_surface_t* frame = render(*video, 0);
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    video->renderFrame(0, frame);
    EXPECT_EQ(PixelAt(frame, 3, 3), 0u);
}

// A composed scene: turned, scaled and faded images cut by an arc circle, a
// star, a ring (even-odd) and quadratic curves.
MovieBuilder goldenScene() {
    MovieBuilder builder(96, 96, 12, 4);
    builder.addImage("quadrants", test::QuadrantPng(40));
    builder.addImage("green", test::SolidPng(30, 30, 0.1, 0.8, 0.3));
    auto& circle = builder.addSprite("quadrants");
    auto& star = builder.addSprite("quadrants");
    auto& ring = builder.addSprite("green");
    auto& lens = builder.addSprite("quadrants");
    for (int i = 0; i < 4; ++i) {
        // Each frame moves the circle 4 pixels right and raises the ring's alpha by 0.1, so frames
        // 0 and 3 differ; the star matrix is a 30 degree rotation, with cosine 0.866 and sine 0.5.
        const float shift = 4.0f * i;
        AddFrame(circle, 1.0f, {1, 0, 0, 1, 2 + shift, 2}, "M0,20 A20,20 0 1,1 40,20 A20,20 0 1,1 0,20 Z");
        AddFrame(star, 0.75f, {0.866f, 0.5f, -0.5f, 0.866f, 60, 4},
                 "M20 0 L25 14 L40 14 L28 23 L32 38 L20 29 L8 38 L12 23 L0 14 L15 14 Z");
        // Each ring circle is an arc to a point 0.01 away with the large-arc flag, nearly a full
        // turn; both circles are traced the same way round, so the inner one is a hole only under
        // even-odd filling.
        AddFrame(ring, 0.5f + 0.1f * i, {1, 0, 0, 1, 8, 56}, "M15 0 a15 15 0 1 0 0.01 0 Z M15 8 a7 7 0 1 0 0.01 0 Z");
        AddFrame(lens, 1.0f, {0.8f, 0, 0, 0.8f, 56, 56}, "M0 20 Q20 -10 40 20 T0 20 Z");
    }
    return builder;
}

TEST_F(RenderTest, ComposedFramesMatchTheirGoldenImages) {
    const auto video = load(goldenScene());
    // Any change to goldenScene changes what these two reference comparisons expect.
    EXPECT_TRUE(test::MatchesGolden(render(*video, 0), "scene_frame0"));
    EXPECT_TRUE(test::MatchesGolden(render(*video, 3), "scene_frame3"));
}

}  // namespace
}  // namespace SvgaLib
