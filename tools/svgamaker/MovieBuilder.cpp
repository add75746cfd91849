/*
 * Holds one SVGA movie message in memory and turns it into bytes. The constructor sets the version
 * and canvas parameters. Images go into the movie's key-to-bytes map, and each sprite names an
 * image key and gets its frames through AddFrame. build serializes the message and deflates it
 * with Compress, and EncodePng supplies image bytes from a cairo surface.
 */
#include "MovieBuilder.h"

#include <stdexcept>

#include <zlib.h>

namespace svgamaker {

MovieBuilder::MovieBuilder(float width, float height, int fps, int frames) {
    movie_.set_version("2.0");
    auto* params = movie_.mutable_params();
    params->set_viewboxwidth(width);
    params->set_viewboxheight(height);
    params->set_fps(fps);
    params->set_frames(frames);
}

// A second image under the same key replaces the first.
void MovieBuilder::addImage(const std::string& key, std::string encoded) {
    (*movie_.mutable_images())[key] = std::move(encoded);
}

// The returned sprite lives inside movie_, so frames added through it land in this builder's
// movie.
svgaprotocol::SpriteEntity& MovieBuilder::addSprite(const std::string& imageKey) {
    svgaprotocol::SpriteEntity* sprite = movie_.add_sprites();
    sprite->set_imagekey(imageKey);
    return *sprite;
}

std::string MovieBuilder::build(Compression compression) const {
    return Compress(movie_.SerializeAsString(), compression);
}

svgaprotocol::FrameEntity& AddFrame(svgaprotocol::SpriteEntity& sprite, float alpha, const Transform& transform,
                                    std::string_view clipPath) {
    svgaprotocol::FrameEntity* frame = sprite.add_frames();
    frame->set_alpha(alpha);
    auto* t = frame->mutable_transform();
    t->set_a(transform[0]);
    t->set_b(transform[1]);
    t->set_c(transform[2]);
    t->set_d(transform[3]);
    t->set_tx(transform[4]);
    t->set_ty(transform[5]);
    frame->set_clippath(std::string(clipPath));
    return *frame;
}

std::string Compress(std::string_view raw, Compression compression) {
    z_stream stream{};
    // 15 window bits make a zlib stream; 16 more make it gzip.
    const int windowBits = compression == Compression::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // deflateBound gives the most output this input can produce, so one deflate call with Z_FINISH
    // has room to finish; the string is then cut to the bytes actually written.
    std::string out(deflateBound(&stream, raw.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // The stream is freed before the result is checked, so a failing deflate still releases it.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("deflate failed");
    }
    return out;
}

std::string EncodePng(cairo_surface_t* surface) {
    std::string png;
    // Cairo hands the PNG over in chunks; this captureless lambda converts to cairo's write
    // callback and appends each chunk to the string passed as closure.
    const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface, append, &png) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("PNG encoding failed");
    }
    return png;
}

}  // namespace svgamaker
