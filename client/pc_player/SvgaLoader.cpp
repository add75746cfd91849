/*
 * Loads an SVGA 2.x movie from a file or from memory in stages, any of which can refuse it with a
 * LoadError. The bytes are read under a size cap, inputs with the zip signature are turned away,
 * and the rest is inflated. The raw protobuf wire data is then scanned to count images, sprites
 * and sprite frames before the MovieEntity is parsed. Building decodes each image under a
 * total-pixel cap and shares one clip-path segment budget across all frames of all sprites.
 */
#include "SvgaLoader.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/gzip_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>
#include <zlib.h>

#include "ImageDecoder.h"
#include "SvgaVideoSprite.h"
#include "SvgaVideoSpriteFrame.h"
#include "svga.pb.h"

namespace SvgaLib {
namespace {

using google::protobuf::internal::WireFormatLite;

// Field numbers the census looks for: 3 and 4 at the top level of the movie message, and 2 inside
// each sprite message.
constexpr uint32_t kImagesField = 3;
constexpr uint32_t kSpritesField = 4;
constexpr uint32_t kSpriteFramesField = 2;

// Writes *error only when error is given, and returns null so callers can return its result
// directly.
std::shared_ptr<SvgaVideoImpl_t> refuse(LoadError* error, LoadError why) {
    if (error) {
        *error = why;
    }
    return nullptr;
}

// Inflates a zlib or gzip stream, told apart by its header; fails on a
// damaged stream and on one that inflates past the limit.
LoadError inflateMovie(const uint8_t* bytes, size_t length, std::string& out) {
    google::protobuf::io::ArrayInputStream raw(bytes, static_cast<int>(length));
    google::protobuf::io::GzipInputStream inflater(&raw, google::protobuf::io::GzipInputStream::AUTO);
    const void* chunk = nullptr;
    int size = 0;
    while (inflater.Next(&chunk, &size)) {
        // Checked before appending, so out never grows past kMaxInflatedBytes.
        if (static_cast<int64_t>(out.size()) + size > MovieLimits::kMaxInflatedBytes) {
            return LoadError::TooLarge;
        }
        out.append(static_cast<const char*>(chunk), static_cast<size_t>(size));
    }
    // Next stops both at the end and on a damaged or truncated stream; only Z_STREAM_END marks a
    // complete stream.
    return inflater.ZlibErrorCode() == Z_STREAM_END ? LoadError::None : LoadError::NotAMovie;
}

struct Census {
    int64_t images = 0;
    int64_t sprites = 0;
    int64_t frames = 0;
};

bool countSpriteFrames(google::protobuf::io::CodedInputStream& in, Census& census) {
    uint32_t length = 0;
    if (!in.ReadVarint32(&length)) {
        return false;
    }
    // The sprite is read under a limit, so ReadTag returns 0 at the sprite's end and the outer
    // scan resumes after it.
    const auto limit = in.PushLimit(static_cast<int>(length));
    while (const uint32_t tag = in.ReadTag()) {
        if (WireFormatLite::GetTagFieldNumber(tag) == kSpriteFramesField) {
            ++census.frames;
        }
        if (!WireFormatLite::SkipField(&in, tag)) {
            return false;
        }
    }
    if (!in.ConsumedEntireMessage()) {
        return false;
    }
    in.PopLimit(limit);
    return true;
}

// Counts images, sprites and frames on the wire, so that a movie that would
// fan out into millions of objects is refused before it is parsed.
bool takeCensus(const std::string& message, Census& census) {
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(message.data()),
                                              static_cast<int>(message.size()));
    // ReadTag returns 0 both at the end and on a bad tag; ConsumedEntireMessage tells the two
    // apart.
    while (const uint32_t tag = in.ReadTag()) {
        const uint32_t field = WireFormatLite::GetTagFieldNumber(tag);
        const bool delimited = WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED;
        // Only length-delimited sprite fields are entered; a sprite field of another wire type is
        // skipped like any other field.
        if (field == kSpritesField && delimited) {
            ++census.sprites;
            if (!countSpriteFrames(in, census)) {
                return false;
            }
            continue;
        }
        if (field == kImagesField && delimited) {
            ++census.images;
        }
        if (!WireFormatLite::SkipField(&in, tag)) {
            return false;
        }
    }
    return in.ConsumedEntireMessage();
}

bool withinLimits(const Census& census) {
    return census.images <= MovieLimits::kMaxImages && census.sprites <= MovieLimits::kMaxSprites &&
           census.frames <= MovieLimits::kMaxFrames;
}

bool playable(const svgaprotocol::MovieParams& params) {
    const auto side = [](float value) {
        return std::isfinite(value) && value >= 1 && value <= static_cast<float>(MovieLimits::kMaxViewBoxSide);
    };
    return params.fps() > 0 && params.frames() > 0 && side(params.viewboxwidth()) && side(params.viewboxheight());
}

FrameTransform transformOf(const svgaprotocol::FrameEntity& frame) {
    if (!frame.has_transform()) {
        return {};
    }
    const auto& t = frame.transform();
    return {t.a(), t.b(), t.c(), t.d(), t.tx(), t.ty()};
}

FrameLayout layoutOf(const svgaprotocol::FrameEntity& frame) {
    if (!frame.has_layout()) {
        return {};
    }
    const auto& l = frame.layout();
    return {l.x(), l.y(), l.width(), l.height()};
}

// Builds one sprite frame; false when its clip path would overrun the
// movie's segment budget.
bool buildFrame(const svgaprotocol::FrameEntity& entity, size_t& segmentBudget,
                std::shared_ptr<ISvgaVideoSpriteFrame_t>& frame) {
    std::unique_ptr<ClipPath> clip = BuildClipPath(entity.clippath(), segmentBudget);
    // BuildClipPath gives no path for non-empty data only when the remaining budget is overrun.
    if (!entity.clippath().empty() && !clip) {
        return false;
    }
    if (clip) {
        // The budget shrinks by each path built, and it cannot go below zero because a path larger
        // than the budget was refused.
        segmentBudget -= clip->segments().size();
    }
    frame = std::make_shared<SvgaVideoSpriteFrameImpl_t>(entity.alpha(), layoutOf(entity), transformOf(entity),
                                                         std::move(clip));
    return true;
}

bool buildSprite(const svgaprotocol::SpriteEntity& entity, size_t& segmentBudget,
                 std::shared_ptr<ISvgaVideoSprite_t>& sprite) {
    std::vector<std::shared_ptr<ISvgaVideoSpriteFrame_t>> frames;
    frames.reserve(static_cast<size_t>(entity.frames_size()));
    for (const auto& frameEntity : entity.frames()) {
        std::shared_ptr<ISvgaVideoSpriteFrame_t> frame;
        if (!buildFrame(frameEntity, segmentBudget, frame)) {
            return false;
        }
        frames.push_back(std::move(frame));
    }
    sprite = std::make_shared<SvgaVideoSpriteImpl_t>(entity.imagekey(), std::move(frames));
    return true;
}

}  // namespace

std::string_view DescribeLoadError(LoadError error) {
    switch (error) {
        case LoadError::None:
            return "no error";
        case LoadError::CannotRead:
            return "the file cannot be read";
        case LoadError::TooLarge:
            return "the movie is too large";
        case LoadError::ZipMovie:
            return "the file is an SVGA 1.x movie (a zip archive), which is not supported";
        case LoadError::NotAMovie:
            return "the file is not an SVGA 2.x movie";
        case LoadError::NotPlayable:
            return "the movie has no frames, no frame rate or no size";
    }
    return "unknown error";
}

std::shared_ptr<SvgaVideoImpl_t> LoadSvgaFile(const std::string& path, CanvasPool& pool, LoadError* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return refuse(error, LoadError::CannotRead);
    }
    // Read up to one byte past the limit, so that special files without a
    // length are read as they are and an oversized file is noticed.
    std::vector<uint8_t> bytes;
    uint8_t buffer[64 * 1024];
    size_t got = 0;
    // Reads in 64 KiB chunks and stops as soon as the data passes kMaxFileBytes.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (static_cast<int64_t>(bytes.size()) > MovieLimits::kMaxFileBytes) {
            std::fclose(file);
            return refuse(error, LoadError::TooLarge);
        }
    }
    // fread returning 0 means either end of file or an error, and ferror tells them apart.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return refuse(error, LoadError::CannotRead);
    }
    return ParseSvgaData(bytes.data(), bytes.size(), pool, error);
}

std::shared_ptr<SvgaVideoImpl_t> ParseSvgaData(const uint8_t* bytes, size_t length, CanvasPool& pool,
                                               LoadError* error) {
    static const uint8_t kZipSignature[] = {'P', 'K', 0x03, 0x04};
    // Inputs of three bytes or fewer are refused, which also keeps the four-byte comparison below
    // within bounds.
    if (!bytes || length <= 3) {
        return refuse(error, LoadError::NotAMovie);
    }
    if (static_cast<int64_t>(length) > MovieLimits::kMaxFileBytes) {
        return refuse(error, LoadError::TooLarge);
    }
    // Inputs that start with these four bytes are reported as ZipMovie and are not inflated.
    if (std::memcmp(bytes, kZipSignature, sizeof kZipSignature) == 0) {
        return refuse(error, LoadError::ZipMovie);
    }
    std::string message;
    const LoadError inflated = inflateMovie(bytes, length, message);
    if (inflated != LoadError::None) {
        return refuse(error, inflated);
    }
    Census census;
    // The census runs before ParseFromString, so a message with too many objects is refused before
    // any of them are built.
    if (!takeCensus(message, census)) {
        return refuse(error, LoadError::NotAMovie);
    }
    if (!withinLimits(census)) {
        return refuse(error, LoadError::TooLarge);
    }
    svgaprotocol::MovieEntity movie;
    if (!movie.ParseFromString(message)) {
        return refuse(error, LoadError::NotAMovie);
    }
    return BuildSvgaVideo(movie, pool, error);
}

std::shared_ptr<SvgaVideoImpl_t> BuildSvgaVideo(const svgaprotocol::MovieEntity& movie, CanvasPool& pool,
                                                LoadError* error) {
    const svgaprotocol::MovieParams& params = movie.params();
    if (!playable(params)) {
        return refuse(error, LoadError::NotPlayable);
    }
    auto video = std::make_shared<SvgaVideoImpl_t>(pool);
    video->setVersion(movie.version());
    video->setViewBox(params.viewboxwidth(), params.viewboxheight());
    video->setFrameRate(params.fps());
    video->setFrameCount(params.frames());

    int64_t decodedPixels = 0;
    for (const auto& [key, encoded] : movie.images()) {
        // An image that fails to decode is still added under its key, with a null surface.
        SurfacePtr image = DecodeImage(reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size());
        if (image) {
            decodedPixels += static_cast<int64_t>(cairo_image_surface_get_width(image.get())) *
                             cairo_image_surface_get_height(image.get());
            // Only decoded images count toward the total; two 4096 × 4096 images add 33,554,432
            // pixels.
            if (decodedPixels > MovieLimits::kMaxDecodedPixels) {
                return refuse(error, LoadError::TooLarge);
            }
        }
        video->addImage(key, std::move(image));
    }

    size_t segmentBudget = MovieLimits::kMaxPathSegments;
    video->reserveSprites(static_cast<size_t>(movie.sprites_size()));
    for (const auto& spriteEntity : movie.sprites()) {
        std::shared_ptr<ISvgaVideoSprite_t> sprite;
        if (!buildSprite(spriteEntity, segmentBudget, sprite)) {
            // One sprite that overruns the shared budget refuses the whole movie as TooLarge.
            return refuse(error, LoadError::TooLarge);
        }
        video->addSprite(std::move(sprite));
    }
    if (error) {
        *error = LoadError::None;
    }
    return video;
}

}  // namespace SvgaLib
