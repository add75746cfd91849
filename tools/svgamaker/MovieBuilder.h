#pragma once

#include <array>
#include <string>
#include <string_view>

#include <cairo.h>

#include "svga.pb.h"

namespace svgamaker {

enum class Compression { Zlib, Gzip };

// a, b, c, d, tx, ty: (x, y) -> (a x + c y + tx, b x + d y + ty).
using Transform = std::array<float, 6>;
constexpr Transform kIdentity{1, 0, 0, 1, 0, 0};

// Assembles an SVGA 2.x movie message and writes it compressed.
class MovieBuilder {
public:
    MovieBuilder(float width, float height, int fps, int frames);

    svgaprotocol::MovieEntity& movie() { return movie_; }

    void addImage(const std::string& key, std::string encoded);
    svgaprotocol::SpriteEntity& addSprite(const std::string& imageKey);

    // The whole movie, compressed as asked.
    std::string build(Compression compression) const;

private:
    svgaprotocol::MovieEntity movie_;
};

svgaprotocol::FrameEntity& AddFrame(svgaprotocol::SpriteEntity& sprite, float alpha,
                                    const Transform& transform = kIdentity, std::string_view clipPath = {});

std::string Compress(std::string_view raw, Compression compression);

// The surface as PNG bytes.
std::string EncodePng(cairo_surface_t* surface);

}  // namespace svgamaker
