/*
 * Tests ParseSvgaData and LoadSvgaFile against movies assembled in memory by MovieBuilder and
 * compressed as zlib or gzip streams. A good movie must come back with its size, rate, frame
 * count, images, sprites, frame transforms and clip paths. Bad input must yield null and the
 * matching LoadError, covering zip archives, damaged or uncompressed streams, unplayable
 * parameters, and data whose inflated size or object count is too large. File loading runs in a
 * fixture that gives each test its own temporary folder.
 */
#include "SvgaLoader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "CanvasPool.h"
#include "MovieBuilder.h"
#include "SvgaVideoSpriteFrame.h"
#include "TestMovies.h"

namespace SvgaLib {
namespace {

using svgamaker::Compression;
using svgamaker::MovieBuilder;

// Hands the string's bytes to the parser unchanged; error defaults to null for callers that do not
// check why loading failed.
std::shared_ptr<SvgaVideoImpl_t> parse(const std::string& bytes, CanvasPool& pool, LoadError* error = nullptr) {
    return ParseSvgaData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pool, error);
}

// A 40 by 30 movie at 20 frames per second with 3 frames and one sprite on a 10 by 10 red image:
// frame 0 is opaque and moved by (5, 6), frame 1 is half transparent, scaled by 2 and clipped by a
// triangle whose M, two L and Z give four segments, and frame 2 has alpha 0 and nothing else
// given.
MovieBuilder smallMovie() {
    MovieBuilder builder(40, 30, 20, 3);
    builder.addImage("red", test::SolidPng(10, 10, 1, 0, 0));
    auto& sprite = builder.addSprite("red");
    svgamaker::AddFrame(sprite, 1.0f, {1, 0, 0, 1, 5, 6});
    svgamaker::AddFrame(sprite, 0.5f, {2, 0, 0, 2, 0, 0}, "M0 0 L10 0 L10 10 Z");
    svgamaker::AddFrame(sprite, 0.0f);
    return builder;
}

// Raw wire bytes: a length-delimited field.
std::string delimited(int field, const std::string& payload) {
    // The first byte is the protobuf tag, the field number shifted left by 3 with wire type 2 for
    // length-delimited; one byte holds only field numbers below 16, enough for the 2 and 4 used
    // here.
    std::string out(1, static_cast<char>(field << 3 | 2));
    // The length follows as a varint, 7 bits per byte from the low end with the high bit set on
    // every byte but the last: 300 becomes 0xAC 0x02 and 0 becomes a single 0x00. The loop runs at
    // least once, so an empty payload still gets its length byte.
    for (size_t n = payload.size();; n >>= 7) {
        out.push_back(static_cast<char>((n & 0x7f) | (n >= 0x80 ? 0x80 : 0)));
        if (n < 0x80) {
            break;
        }
    }
    return out + payload;
}

TEST(ParseSvgaData, ZlibAndGzipStreamsLoadTheSameMovie) {
    CanvasPool pool;
    const MovieBuilder builder = smallMovie();
    for (const Compression compression : {Compression::Zlib, Compression::Gzip}) {
        // error starts at a value other than None, so the check below proves the parser wrote None
        // on success.
        LoadError error = LoadError::NotAMovie;
        const auto video = parse(builder.build(compression), pool, &error);
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(error, LoadError::None);
        EXPECT_EQ(video->version(), "2.0");
        EXPECT_EQ(video->width(), 40);
        EXPECT_EQ(video->height(), 30);
        // size() is expected as the pair (height, width), here (30, 40).
        EXPECT_EQ(video->size(), std::make_pair(30.0f, 40.0f));
        EXPECT_EQ(video->frameRate(), 20);
        EXPECT_EQ(video->frameCount(), 3);
        EXPECT_TRUE(video->hasImage("red"));
        ASSERT_EQ(video->sprites().size(), 1u);
        const auto& sprite = *video->sprites().front();
        EXPECT_EQ(sprite.imageKey(), "red");
        ASSERT_EQ(sprite.frameCount(), 3);
        EXPECT_EQ(sprite.frame(0)->transform(), (FrameTransform{1, 0, 0, 1, 5, 6}));
        EXPECT_FLOAT_EQ(sprite.frame(1)->alpha(), 0.5f);
        const auto* second = dynamic_cast<const SvgaVideoSpriteFrameImpl_t*>(sprite.frame(1).get());
        ASSERT_NE(second, nullptr);
        ASSERT_NE(second->clipPath(), nullptr);
        EXPECT_EQ(second->clipPath()->segments().size(), 4u);
    }
}

TEST(ParseSvgaData, MissingFieldsTakeTheirDefaults) {
    CanvasPool pool;
    MovieBuilder builder(10, 10, 10, 1);
    // The frame sets only its layout width, so alpha, transform and clip path must come back as
    // their defaults, and no image was added under the key "none".
    auto& frame = *builder.addSprite("none").add_frames();
    frame.mutable_layout()->set_width(7);
    const auto video = parse(builder.build(Compression::Zlib), pool);
    ASSERT_NE(video, nullptr);
    const auto* loaded = dynamic_cast<const SvgaVideoSpriteFrameImpl_t*>(video->sprites()[0]->frame(0).get());
    EXPECT_EQ(loaded->transform(), FrameTransform{});
    EXPECT_EQ(loaded->alpha(), 0.0f);
    EXPECT_EQ(loaded->clipPath(), nullptr);
    EXPECT_EQ(loaded->layout().width, 7.0f);
    EXPECT_FALSE(video->hasImage("none"));
}

TEST(ParseSvgaData, RefusesWhatItCannotPlay) {
    const std::string good = smallMovie().build(Compression::Zlib);
    // Builds a movie with the given parameters and no sprites or images, so any refusal comes from
    // the parameters alone.
    const auto withParams = [](float width, float height, int fps, int frames) {
        MovieBuilder builder(width, height, fps, frames);
        return builder.build(Compression::Gzip);
    };
    MovieBuilder noParams(1, 1, 1, 1);
    // Clearing params leaves a movie without them at all, unlike the cases with zero values.
    noParams.movie().clear_params();
    svgaprotocol::MovieEntity raw = smallMovie().movie();

    struct Case {
        const char* name;
        std::string bytes;
        LoadError error;
    };
    const Case cases[] = {
        {"zip archive", std::string("PK\x03\x04", 4) + good, LoadError::ZipMovie},
        {"three bytes", good.substr(0, 3), LoadError::NotAMovie},
        {"empty", "", LoadError::NotAMovie},
        {"not compressed", raw.SerializeAsString(), LoadError::NotAMovie},
        {"cut short", good.substr(0, good.size() / 2), LoadError::NotAMovie},
        {"trailing garbage", good + "garbage", LoadError::NotAMovie},
        {"not a message", svgamaker::Compress(std::string(64, '\xff'), Compression::Zlib), LoadError::NotAMovie},
        {"fps 0", withParams(10, 10, 0, 5), LoadError::NotPlayable},
        {"fps negative", withParams(10, 10, -20, 5), LoadError::NotPlayable},
        {"frames 0", withParams(10, 10, 20, 0), LoadError::NotPlayable},
        {"no params", noParams.build(Compression::Zlib), LoadError::NotPlayable},
        {"no width", withParams(0, 10, 20, 5), LoadError::NotPlayable},
        {"huge view box", withParams(1e9f, 10, 20, 5), LoadError::NotPlayable},
    };
    CanvasPool pool;
    for (const Case& c : cases) {
        // A fresh error per case starts at None, so each refusal must set it.
        LoadError error = LoadError::None;
        EXPECT_EQ(parse(c.bytes, pool, &error), nullptr) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(ParseSvgaData, RefusesABombBeforeItFillsMemory) {
    CanvasPool pool;
    // 65 MiB of zeros deflate to a few dozen kilobytes.
    MovieBuilder inflated(10, 10, 10, 1);
    inflated.addImage("zeros", std::string(65 * 1024 * 1024, '\0'));
    LoadError error = LoadError::None;
    EXPECT_EQ(parse(inflated.build(Compression::Gzip), pool, &error), nullptr);
    EXPECT_EQ(error, LoadError::TooLarge);

    // Two bytes per empty frame would fan out into millions of objects.
    std::string frames;
    for (int i = 0; i < 1100000; ++i) {
        // Each entry is the tag byte and a zero length, two bytes; the whole run is wrapped in
        // field 4 and appended to a serialized movie, and since protobuf merges concatenated
        // messages, 1,100,000 empty entries, about 2.2 MB, reach the parser as one movie.
        frames += delimited(2, "");
    }
    MovieBuilder fannedOut(10, 10, 10, 1);
    const std::string message = fannedOut.movie().SerializeAsString() + delimited(4, frames);
    EXPECT_EQ(parse(svgamaker::Compress(message, Compression::Zlib), pool, &error), nullptr);
    EXPECT_EQ(error, LoadError::TooLarge);
}

TEST(ParseSvgaData, KeepsAFramelessSpriteAndImagesThatDoNotDecode) {
    CanvasPool pool;
    MovieBuilder builder(10, 10, 10, 2);
    builder.addImage("broken", "not an image");
    builder.addSprite("broken");
    // The first sprite gets no frames and the second one frame; the image bytes are not an image,
    // yet the movie loads with both sprites and just lacks that image.
    svgamaker::AddFrame(builder.addSprite("broken"), 1.0f);
    const auto video = parse(builder.build(Compression::Zlib), pool);
    ASSERT_NE(video, nullptr);
    ASSERT_EQ(video->sprites().size(), 2u);
    EXPECT_EQ(video->sprites()[0]->frameCount(), 0);
    EXPECT_FALSE(video->hasImage("broken"));
}

class LoadSvgaFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder name holds the process id and the test name, so test processes running at
        // once and separate tests do not share files; TearDown removes it with everything written
        // into it.
        folder_ =
            std::filesystem::temp_directory_path() / ("svga_loader_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string write(const std::string& name, const std::string& bytes) {
        const auto path = folder_ / name;
        // The ofstream temporary is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    std::filesystem::path folder_;
    CanvasPool pool_;
};

TEST_F(LoadSvgaFileTest, LoadsAMovieFile) {
    const std::string path = write("movie.svga", smallMovie().build(Compression::Gzip));
    EXPECT_NE(LoadSvgaFile(path, pool_), nullptr);
}

TEST_F(LoadSvgaFileTest, TellsWhyAFileIsRefused) {
    LoadError error = LoadError::None;
    EXPECT_EQ(LoadSvgaFile((folder_ / "missing.svga").string(), pool_, &error), nullptr);
    EXPECT_EQ(error, LoadError::CannotRead);
    // The folder itself is a path that exists but is a directory, and must also read as
    // CannotRead; the same error variable is reused, each call overwriting it.
    EXPECT_EQ(LoadSvgaFile(folder_.string(), pool_, &error), nullptr);
    EXPECT_EQ(error, LoadError::CannotRead);
    // One byte over MovieLimits::kMaxFileBytes, with content that is no movie: the expected
    // TooLarge rather than NotAMovie means the size is judged before the content.
    const std::string huge = write("huge.svga", std::string(MovieLimits::kMaxFileBytes + 1, 'x'));
    EXPECT_EQ(LoadSvgaFile(huge, pool_, &error), nullptr);
    EXPECT_EQ(error, LoadError::TooLarge);
    EXPECT_FALSE(DescribeLoadError(LoadError::ZipMovie).empty());
}

}  // namespace
}  // namespace SvgaLib
