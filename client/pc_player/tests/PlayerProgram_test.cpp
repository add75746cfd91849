// The program's refusals, which need no display.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerMain.h"
#include "ProgramRun.h"

namespace SvgaLib {
namespace {

TEST(FlashProgram, RefusesWithAClearMessage) {
    const auto zip = std::filesystem::temp_directory_path() / "flash_program_test_old.svga";
    // Writes a file that begins with the zip signature, which the program must refuse with a
    // message naming SVGA 1.x.
    std::ofstream(zip, std::ios::binary) << std::string("PK\x03\x04 old movie", 14);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{}, "usage: flash"},
        {{"a.svga", "b.svga"}, "usage: flash"},
        {{"/nonexistent/movie.svga"}, "the file cannot be read"},
        {{zip.string()}, "SVGA 1.x"},
        {{FLASH_DEMO_MOVIE}, "no display"},
    };
    for (const Case& c : cases) {
        // true starts the child without DISPLAY or WAYLAND_DISPLAY; each case must exit with
        // kExitFailed and print its text on stderr.
        test::ProgramRun run(FLASH_PROGRAM, c.args, true);
        EXPECT_EQ(run.wait(), kExitFailed);
        EXPECT_NE(run.errors().find(c.message), std::string::npos) << run.errors();
    }
    std::filesystem::remove(zip);
}

TEST(FlashProgram, TakesThePathAsGivenQuotesIncluded) {
    // No shell strips the quotes, so they stay part of the path and the file cannot be found.
    test::ProgramRun run(FLASH_PROGRAM, {"\"" FLASH_DEMO_MOVIE "\""}, true);
    EXPECT_EQ(run.wait(), kExitFailed);
    EXPECT_NE(run.errors().find("cannot be read"), std::string::npos) << run.errors();
}

}  // namespace
}  // namespace SvgaLib
