#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "SvgaVideoImpl.h"

namespace svgaprotocol {
class MovieEntity;
class SpriteEntity;
class FrameEntity;
}  // namespace svgaprotocol

namespace SvgaLib {

class CanvasPool;

// Bounds on what a movie may make the player hold in memory.
struct MovieLimits {
    static constexpr int64_t kMaxFileBytes = 32 * 1024 * 1024;
    static constexpr int64_t kMaxInflatedBytes = 64 * 1024 * 1024;
    static constexpr int64_t kMaxImages = 8192;
    static constexpr int64_t kMaxDecodedPixels = 64 * 1024 * 1024;
    static constexpr int64_t kMaxSprites = 65536;
    static constexpr int64_t kMaxFrames = 1024 * 1024;
    static constexpr size_t kMaxPathSegments = 4 * 1024 * 1024;
    static constexpr int kMaxViewBoxSide = 8192;
};

enum class LoadError {
    None,
    CannotRead,
    TooLarge,
    ZipMovie,
    NotAMovie,
    NotPlayable,
};

// A sentence for the user about why a movie was refused.
std::string_view DescribeLoadError(LoadError error);

// The movie in the file, or empty when it is refused; error (if given) says why.
std::shared_ptr<SvgaVideoImpl_t> LoadSvgaFile(const std::string& path, CanvasPool& pool, LoadError* error = nullptr);

// The movie in a zlib or gzip compressed SVGA 2.x message, or empty.
std::shared_ptr<SvgaVideoImpl_t> ParseSvgaData(const uint8_t* bytes, size_t length, CanvasPool& pool,
                                               LoadError* error = nullptr);

std::shared_ptr<SvgaVideoImpl_t> BuildSvgaVideo(const svgaprotocol::MovieEntity& movie, CanvasPool& pool,
                                                LoadError* error = nullptr);

}  // namespace SvgaLib
