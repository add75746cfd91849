// The SVGA movie loader, and a frame of every movie it accepts. The first
// byte chooses the input's form: odd means the rest is compressed already, as
// in a file; even means the rest is the bare message, compressed here, so that
// mutations reach the message parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include <google/protobuf/stubs/logging.h>
#include <zlib.h>

#include "CanvasPool.h"
#include "SvgaLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        google::protobuf::SetLogHandler(nullptr);
        return true;
    }();
    (void)quiet;
    static SvgaLib::CanvasPool pool;
    if (size < 1) {
        return 0;
    }
    std::string compressed;
    const uint8_t* movie = data + 1;
    size_t length = size - 1;
    if ((data[0] & 1) == 0) {
        uLongf bound = compressBound(length);
        compressed.resize(bound);
        if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &bound, movie, length, 1) != Z_OK) {
            return 0;
        }
        compressed.resize(bound);
        movie = reinterpret_cast<const uint8_t*>(compressed.data());
        length = compressed.size();
    }
    const auto video = SvgaLib::ParseSvgaData(movie, length, pool);
    if (video) {
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 48, 48);
        video->renderFrame(0, target);
        video->renderFrame(video->frameCount() - 1, target);
        cairo_surface_destroy(target);
    }
    return 0;
}
