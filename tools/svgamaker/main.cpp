// svgamaker: writes SVGA 2.x movies for tests and demonstrations.
//
//   svgamaker [--gzip] [--fps N] [--clip PATH]... OUT.svga FRAME.png...
//       a flipbook of the PNG files, one per frame
//   svgamaker [--gzip] --demo OUT.svga
//       the demonstration movie
//   svgamaker --gifts Prop.xml FOLDER
//       the movie (GiftMovie.h) of every gift of the catalogue whose effect
//       is an SVGA movie, under the effect's name
#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "DemoMovie.h"
#include "Flipbook.h"
#include "GiftMovie.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: svgamaker [--gzip] [--fps N] [--clip PATH]... OUT.svga FRAME.png...\n"
                 "       svgamaker [--gzip] --demo OUT.svga\n"
                 "       svgamaker --gifts Prop.xml FOLDER\n");
    return 2;
}

bool Write(const std::string& path, const std::string& movie) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(movie.data(), static_cast<std::streamsize>(movie.size()));
    if (!out) std::fprintf(stderr, "svgamaker: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

int GiftMovies(const char* catalogueFile, const std::string& folder) {
    pugi::xml_document catalogue;
    if (!catalogue.load_file(catalogueFile)) {
        std::fprintf(stderr, "svgamaker: cannot read %s\n", catalogueFile);
        return 1;
    }
    for (pugi::xml_node gift : catalogue.document_element().children("GiftChild")) {
        const std::string effect = gift.attribute("nGiftSvga").as_string();
        // A bare name: catalogue entries never reach outside the folder.
        if (effect.size() <= 5 || effect.compare(effect.size() - 5, 5, ".svga") != 0 ||
            effect.find('/') != std::string::npos || effect.find("..") != std::string::npos)
            continue;
        const svgamaker::MovieBuilder movie = svgamaker::MakeGiftMovie(gift.attribute("nGiftName").as_string());
        if (!Write(folder + "/" + effect, movie.build(svgamaker::Compression::Zlib))) return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--gifts") == 0) {
        try {
            return GiftMovies(argv[2], argv[3]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "svgamaker: %s\n", e.what());
            return 1;
        }
    }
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
        if (!Write(files.front(), builder.build(compression))) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "svgamaker: %s\n", e.what());
        return 1;
    }
    return 0;
}
