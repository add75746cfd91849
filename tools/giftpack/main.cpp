// giftpack <source folder> <package.zip>
// giftpack --check <package.zip> <installation root> [small|big]
// giftpack --still <package.zip> <installation root> small|big <ms> <gift> <unit> <count> <out.png>
//
// The password comes from the build (CORVINA_PACKAGE_PASSWORD), never from
// the command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GiftPack.h"
#include "platform/win/TextCodec.h"

// The argument shape picks the mode: --check needs at least four arguments, --still exactly ten,
// and packing exactly two after the program name. Any other shape prints the usage and returns 2.
// A failed check, still or pack returns 1.
int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--check") == 0) {
        // Only the exact word "big" picks the big gift (1). "small", a missing fifth argument or
        // any other word plays the small one (0).
        int type = argc >= 5 && std::strcmp(argv[4], "big") == 0 ? 1 : 0;
        auto result = giftpack::Check(argv[2], argv[3], type);
        if (!result.ok) {
            std::fprintf(stderr, "giftpack: %s: %s\n", argv[2], result.error.c_str());
            return 1;
        }
        std::printf("giftpack: %s plays %d window(s) for %lld ms\n", argv[2], result.windows, result.playedMs);
        return 0;
    }
    if (argc == 10 && std::strcmp(argv[1], "--still") == 0) {
        std::string error;
        // The gift name and unit arrive as UTF-8 and are widened. The count goes through atoi, so
        // a non-number gives 0.
        const giftpack::StillGift gift{win::Utf8ToWide(argv[6]), win::Utf8ToWide(argv[7]), std::atoi(argv[8])};
        if (!giftpack::Snapshot(argv[2], argv[3], std::strcmp(argv[4], "big") == 0 ? 1 : 0, std::atoi(argv[5]), gift,
                                argv[9], error)) {
            std::fprintf(stderr, "giftpack: %s: %s\n", argv[2], error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc == 3) {
        std::string error;
        // Pack's error already says what went wrong, so only the tool's prefix is added here.
        if (!giftpack::Pack(argv[1], argv[2], error)) {
            std::fprintf(stderr, "giftpack: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr,
                 "usage: giftpack <source folder> <package.zip>\n"
                 "       giftpack --check <package.zip> <installation root> [small|big]\n"
                 "       giftpack --still <package.zip> <installation root> small|big <ms> <gift> <unit> <count> "
                 "<out.png>\n");
    return 2;
}
