// The player on a real display: its window appears and the program ends by itself.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "MovieBuilder.h"
#include "PlayerMain.h"
#include "ProgramRun.h"
#include "TestMovies.h"
#include "XClose.h"

namespace SvgaLib {
namespace {

bool displayNamed() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The id of the player's visible window as xdotool finds it by name and
// process, or 0; bounded polling.
unsigned long findPlayerWindow(test::ProgramRun& player) {
    const std::string command = "xdotool search --all --onlyvisible --pid " + std::to_string(player.pid()) +
                                " --name '^preview_flash$' 2>/dev/null";
    for (int attempt = 0; attempt < 500 && player.running(); ++attempt) {
        std::unique_ptr<FILE, int (*)(FILE*)> search(popen(command.c_str(), "r"), pclose);
        unsigned long id = 0;
        if (search && std::fscanf(search.get(), "%lu", &id) == 1) {
            return id;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

class FlashOnDisplay : public testing::Test {
protected:
    void SetUp() override {
        if (!displayNamed()) {
            GTEST_SKIP() << "no display";
        }
    }
};

TEST_F(FlashOnDisplay, PlaysTheDemoMovieInItsWindowAndEndsByItself) {
    test::ProgramRun player(FLASH_PROGRAM, {FLASH_DEMO_MOVIE});
    EXPECT_NE(findPlayerWindow(player), 0u);
    EXPECT_EQ(player.wait(), kExitPlayed) << player.errors();
}

TEST_F(FlashOnDisplay, EndsWithSuccessWhenItsWindowIsClosed) {
    // A minute long: only the close can end it within the test.
    svgamaker::MovieBuilder builder(120, 90, 10, 600);
    builder.addImage("blue", test::SolidPng(60, 60, 0, 0, 1, 0.8));
    svgamaker::AddFrame(builder.addSprite("blue"), 1.0f, {1, 0, 0, 1, 30, 15});
    const auto movie = std::filesystem::temp_directory_path() / "flash_gui_test_long.svga";
    const std::string bytes = builder.build(svgamaker::Compression::Gzip);
    std::ofstream(movie, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    test::ProgramRun player(FLASH_PROGRAM, {movie.string()});
    const unsigned long window = findPlayerWindow(player);
    ASSERT_NE(window, 0u) << player.errors();
    ASSERT_TRUE(test::SendWindowClose(window));
    EXPECT_EQ(player.wait(), kExitPlayed) << player.errors();
    std::filesystem::remove(movie);
}

}  // namespace
}  // namespace SvgaLib
