/*
 * Checks on a real display that a PlayerWindow takes frames only while its message loop runs. It
 * also checks that a requestClose from another thread ends the loop with kExitPlayed.
 */
#include "PlayerWindow.h"

#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "PlayerMain.h"

namespace SvgaLib {
namespace {

class PlayerWindowOnDisplay : public testing::Test {
protected:
    void SetUp() override {
        setenv("NO_AT_BRIDGE", "1", 1);
        // The test is skipped when no display is named or the display cannot be opened.
        if (!layered::DisplayNamed() || !layered::OpenDisplay()) {
            GTEST_SKIP() << "no display";
        }
    }
};

struct Scenario {
    PlayerWindow* window;
    cairo_surface_t* canvas;
    bool drawnWhileRunning = false;
    std::thread closer;
};

// Runs inside the message loop: hands a frame over and closes from another thread.
gboolean handOverAndClose(gpointer data) {
    auto* scenario = static_cast<Scenario*>(data);
    scenario->drawnWhileRunning = scenario->window->drawToWindow(scenario->canvas);
    // The close comes from a separate thread, so the loop must accept a close request made off its
    // own thread; the thread is joined after the loop returns.
    scenario->closer = std::thread([scenario] { scenario->window->requestClose(); });
    return G_SOURCE_REMOVE;
}

TEST_F(PlayerWindowOnDisplay, ShowsFramesOnlyWhileItsLoopRunsAndEndsOnACloseFromAnotherThread) {
    PlayerWindow window(32, 24);
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 24);
    EXPECT_FALSE(window.drawToWindow(canvas));

    Scenario scenario{&window, canvas, false, {}};
    // Queued as an idle callback, so it runs only after runMessageLoop has started and draws while
    // the loop is live.
    g_idle_add(handOverAndClose, &scenario);
    EXPECT_EQ(window.runMessageLoop(), kExitPlayed);
    scenario.closer.join();
    EXPECT_TRUE(scenario.drawnWhileRunning);
    EXPECT_FALSE(window.drawToWindow(canvas));
    cairo_surface_destroy(canvas);
}

}  // namespace
}  // namespace SvgaLib
