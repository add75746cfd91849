/*
 * Runs the player. It loads the movie named on the command line, checks for and opens a display,
 * and plays the movie into a PlayerWindow. The render callback hands each frame to the window
 * under playerMutex and asks the window to close after the last frame. runMessageLoop blocks until
 * the window closes, and then playback is stopped.
 */
#include "PlayerMain.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "CanvasPool.h"
#include "PlayerWindow.h"
#include "SvgaLoader.h"

namespace SvgaLib {

int SvgaPlayerMain(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: flash MOVIE.svga\n");
        return kExitFailed;
    }
    const std::string path = argv[1];

    CanvasPool pool;
    LoadError error = LoadError::None;
    const std::shared_ptr<SvgaVideoImpl_t> video = LoadSvgaFile(path, pool, &error);
    if (!video) {
        std::fprintf(stderr, "flash: cannot play %s: %s\n", path.c_str(), DescribeLoadError(error).data());
        return kExitFailed;
    }
    if (!layered::DisplayNamed()) {
        std::fprintf(stderr, "flash: no display to play on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return kExitFailed;
    }
    if (!layered::OpenDisplay()) {
        std::fprintf(stderr, "flash: cannot open the display\n");
        return kExitFailed;
    }

    PlayerWindow window(video->width(), video->height());
    std::mutex playerMutex;
    video->play([&window, &playerMutex](cairo_surface_t* canvas, bool moreFramesFollow) {
        std::lock_guard lock(playerMutex);
        window.drawToWindow(canvas);
        if (!moreFramesFollow) {
            window.requestClose();
        }
    });
    const int exitCode = window.runMessageLoop();
    // Stopped while window and playerMutex, which the callback refers to, are still alive.
    video->stop();
    return exitCode;
}

}  // namespace SvgaLib
