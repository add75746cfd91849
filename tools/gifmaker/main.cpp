// gifmaker badges <Level.xml> <folder>: writes the animated badge u_<id>.gif
// of every user level of the catalogue into the folder.
// gifmaker emoticons <Emotion.xml> <folder>: writes the picture (its nIcon)
// of every emoticon of the catalogue.
// gifmaker dice <folder>: writes the dice faces 1.gif to 6.gif.
// gifmaker gifts <Prop.xml> <folder>: writes the picture of every gift of
// the catalogue: its nGiftIcon (a PNG), <id>.png for the track-gift window,
// <id>.gif for the gift track and its nGiftImgs (a GIF) for the gift tips.
// gifmaker seals <Seal.xml> <folder>: writes <id>.png, the picture of every
// seal of the catalogue.
// gifmaker photos <Head.xml> <folder>: writes <id>_1.png, <id>_2.png and
// <id>_3.png, the photo of every head of the catalogue in its three sizes.
// gifmaker props <folder>: writes the pictures of the demo gift packages
// into the staged package folders (GiftAnimation.h).
// gifmaker notices <root>: writes the noble tips and red envelopes into
// <root>/icon and the cars into <root>/car (car<id>.gif riding along for the
// entry line, car<id>.png for the car shop and garage).
// gifmaker effect <file> <seed>: writes an entry effect's sparkle.
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "ChatPictures.h"
#include "GiftAnimation.h"
#include "GiftIcon.h"
#include "HeadPhoto.h"
#include "LevelBadge.h"
#include "NoticePictures.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    if (bytes.empty() || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        std::fprintf(stderr, "gifmaker: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// A bare file name: catalogue entries never reach outside the folder.
bool IsBareName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

enum class Made { Nothing, Written, Failed };

// Reads the catalogue, makes the folder and makes the pictures of each entry
// the XPath `entries` selects; a catalogue that yields none fails.
int EachEntry(const char* file, const std::filesystem::path& folder, const std::string& entries,
              const std::function<Made(pugi::xml_node)>& make) {
    pugi::xml_document catalogue;
    if (!catalogue.load_file(file)) {
        std::fprintf(stderr, "gifmaker: cannot read %s\n", file);
        return 1;
    }
    std::filesystem::create_directories(folder);
    int written = 0;
    for (pugi::xpath_node entry : catalogue.select_nodes(entries.c_str())) {
        const Made made = make(entry.node());
        if (made == Made::Failed) return 1;
        written += made == Made::Written;
    }
    if (written == 0) {
        std::fprintf(stderr, "gifmaker: nothing to make from %s\n", file);
        return 1;
    }
    return 0;
}

int Catalogue(const char* kind, const char* file, const std::filesystem::path& folder) {
    const bool badges = std::strcmp(kind, "badges") == 0;
    const bool gifts = std::strcmp(kind, "gifts") == 0;
    const bool seals = std::strcmp(kind, "seals") == 0;
    const char* element = badges ? "UserLevel" : gifts ? "GiftChild" : seals ? "SealChild" : "EmotionChild";
    return EachEntry(file, folder, std::string("/*/") + element, [&](pugi::xml_node entry) {
        if (gifts) {
            const std::string name = entry.attribute("nGiftIcon").as_string();
            if (!IsBareName(name)) return Made::Nothing;
            const int id = entry.attribute("nGiftId").as_int();
            const std::string title = entry.attribute("nGiftName").as_string();
            const std::string png = gifmaker::GiftIcon::png(title);
            const std::string gif = gifmaker::GiftIcon::gif(title);
            if (!WriteFile(folder / name, png) || !WriteFile(folder / (std::to_string(id) + ".png"), png) ||
                !WriteFile(folder / (std::to_string(id) + ".gif"), gif))
                return Made::Failed;
            const std::string moving = entry.attribute("nGiftImgs").as_string();
            if (IsBareName(moving) && !WriteFile(folder / moving, gif)) return Made::Failed;
        } else if (seals) {
            const int id = entry.attribute("nSealId").as_int(-1);
            if (id < 0) return Made::Nothing;
            if (!WriteFile(folder / (std::to_string(id) + ".png"), gifmaker::GiftIcon::seal(id))) return Made::Failed;
        } else if (badges) {
            const int id = entry.attribute("id").as_int(-1);
            if (id < 0) return Made::Nothing;
            const std::string bytes =
                gifmaker::LevelBadge::make(id, gifmaker::LevelBadge::parseColour(entry.attribute("color").as_string()));
            if (!WriteFile(folder / ("u_" + std::to_string(id) + ".gif"), bytes)) return Made::Failed;
        } else {
            const std::string name = entry.attribute("nIcon").as_string();
            if (!IsBareName(name)) return Made::Nothing;
            if (!WriteFile(folder / name, gifmaker::ChatPictures::emoticon(entry.attribute("nName").as_string())))
                return Made::Failed;
        }
        return Made::Written;
    });
}

int Photos(const char* file, const std::filesystem::path& folder) {
    return EachEntry(file, folder, "//head[@id]", [&](pugi::xml_node head) {
        const int id = head.attribute("id").as_int(-1);
        if (id < 0) return Made::Nothing;
        for (size_t number = 1; number <= std::size(gifmaker::HeadPhoto::kSizes); ++number) {
            const std::string name = std::to_string(id) + "_" + std::to_string(number) + ".png";
            if (!WriteFile(folder / name, gifmaker::HeadPhoto::png(id, gifmaker::HeadPhoto::kSizes[number - 1])))
                return Made::Failed;
        }
        return Made::Written;
    });
}

int Make(int argc, char** argv) {
    if (argc == 4 && (std::strcmp(argv[1], "badges") == 0 || std::strcmp(argv[1], "emoticons") == 0 ||
                      std::strcmp(argv[1], "gifts") == 0 || std::strcmp(argv[1], "seals") == 0))
        return Catalogue(argv[1], argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "photos") == 0) return Photos(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "props") == 0) return gifmaker::GiftAnimation::write(argv[2]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "dice") == 0) {
        const std::filesystem::path folder = argv[2];
        std::filesystem::create_directories(folder);
        for (int number = 1; number <= 6; ++number) {
            if (!WriteFile(folder / (std::to_string(number) + ".gif"), gifmaker::ChatPictures::dice(number))) return 1;
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "notices") == 0) {
        const std::filesystem::path icons = std::filesystem::path(argv[2]) / "icon";
        const std::filesystem::path cars = std::filesystem::path(argv[2]) / "car";
        std::filesystem::create_directories(icons);
        std::filesystem::create_directories(cars);
        using gifmaker::NoticePictures;
        bool written = WriteFile(icons / "_tip_noble_1.gif", NoticePictures::nobleTip(1)) &&
                       WriteFile(icons / "_tip_noble_2.gif", NoticePictures::nobleTip(2)) &&
                       WriteFile(icons / "_room_red.png", NoticePictures::redEnvelope(false)) &&
                       WriteFile(icons / "_room_prompt_red.png", NoticePictures::redEnvelope(true));
        for (int id = 1; written && id <= NoticePictures::kCars; ++id)
            written = WriteFile(cars / ("car" + std::to_string(id) + ".gif"), NoticePictures::car(id)) &&
                      WriteFile(cars / ("car" + std::to_string(id) + ".png"), NoticePictures::carView(id));
        return written ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "effect") == 0)
        return WriteFile(argv[2], gifmaker::NoticePictures::effect(std::atoi(argv[3]))) ? 0 : 1;
    std::fprintf(stderr,
                 "usage: gifmaker badges <Level.xml> <folder>\n"
                 "       gifmaker emoticons <Emotion.xml> <folder>\n"
                 "       gifmaker dice <folder>\n"
                 "       gifmaker gifts <Prop.xml> <folder>\n"
                 "       gifmaker photos <Head.xml> <folder>\n"
                 "       gifmaker props <folder>\n"
                 "       gifmaker notices <root>\n"
                 "       gifmaker effect <file> <seed>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The emoji font missing or unreadable ends the run with its reason.
    try {
        return Make(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gifmaker: %s\n", e.what());
        return 1;
    }
}
