// gifmaker badges <Level.xml> <folder>: writes the animated badge u_<id>.gif
// of every user level of the catalogue into the folder.
#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "LevelBadge.h"

int main(int argc, char** argv) {
    if (argc != 4 || std::strcmp(argv[1], "badges") != 0) {
        std::fprintf(stderr, "usage: gifmaker badges <Level.xml> <folder>\n");
        return 2;
    }
    pugi::xml_document catalogue;
    if (!catalogue.load_file(argv[2])) {
        std::fprintf(stderr, "gifmaker: cannot read %s\n", argv[2]);
        return 1;
    }
    std::filesystem::path folder = argv[3];
    std::filesystem::create_directories(folder);
    int written = 0;
    for (pugi::xml_node level : catalogue.document_element().children("UserLevel")) {
        const int id = level.attribute("id").as_int(-1);
        if (id < 0) continue;
        std::string bytes = gifmaker::LevelBadge::make(id, gifmaker::LevelBadge::parseColour(level.attribute("color").as_string()));
        std::ofstream out(folder / ("u_" + std::to_string(id) + ".gif"), std::ios::binary);
        if (bytes.empty() || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::fprintf(stderr, "gifmaker: cannot write the badge of level %d\n", id);
            return 1;
        }
        ++written;
    }
    if (written == 0) {
        std::fprintf(stderr, "gifmaker: no user levels in %s\n", argv[2]);
        return 1;
    }
    return 0;
}
