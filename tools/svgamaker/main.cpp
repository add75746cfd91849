// svgamaker: writes SVGA 2.x movies for tests and demonstrations.
//
//   svgamaker [--gzip] [--fps N] [--clip PATH]... OUT.svga FRAME.png...
//       a flipbook of the PNG files, one per frame
//   svgamaker [--gzip] --demo OUT.svga
//       the demonstration movie
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "DemoMovie.h"
#include "Flipbook.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: svgamaker [--gzip] [--fps N] [--clip PATH]... OUT.svga FRAME.png...\n"
                 "       svgamaker [--gzip] --demo OUT.svga\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    svgamaker::Compression compression = svgamaker::Compression::Zlib;
    bool demo = false;
    int fps = 20;
    std::vector<std::string> clips;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--gzip") {
            compression = svgamaker::Compression::Gzip;
        } else if (arg == "--demo") {
            demo = true;
        } else if (arg == "--fps" && i + 1 < argc) {
            fps = std::atoi(argv[++i]);
        } else if (arg == "--clip" && i + 1 < argc) {
            clips.emplace_back(argv[++i]);
        } else if (arg.rfind("--", 0) == 0) {
            return usage();
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty() || (demo && files.size() != 1) || (!demo && files.size() < 2)) {
        return usage();
    }
    try {
        const std::vector<std::string> frames(files.begin() + 1, files.end());
        const svgamaker::MovieBuilder builder =
            demo ? svgamaker::MakeDemoMovie() : svgamaker::MakeFlipbook(frames, fps, clips);
        const std::string movie = builder.build(compression);
        std::ofstream out(files.front(), std::ios::binary | std::ios::trunc);
        out.write(movie.data(), static_cast<std::streamsize>(movie.size()));
        if (!out) {
            std::fprintf(stderr, "svgamaker: cannot write %s\n", files.front().c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "svgamaker: %s\n", e.what());
        return 1;
    }
    return 0;
}
