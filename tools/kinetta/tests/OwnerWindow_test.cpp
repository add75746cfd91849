// Finding the window of Kinetta's starter on a real X display: windows of
// made-up processes, laid out as a window manager leaves them (the
// program's window inside a frame) and as they are without one (children
// of the root). The largest shown one that takes the focus is found.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "OwnerWindow.h"
#include "platform/layered/LayeredWindow.h"

// Last: the X headers define names such as None and Status as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

namespace kinetta {
namespace {

constexpr pid_t kStarter = 4000001;
constexpr pid_t kOther = 4000002;

struct Shape {
    Window parent;  // 0: the root
    int x, y, width, height;
    pid_t pid;  // 0: names none (a frame)
    bool takesFocus = true;
    bool mapped = true;
};

class OwnerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!layered::DisplayNamed() || !layered::OpenDisplay()) GTEST_SKIP() << "no display";
        gdk_ = gdk_display_get_default();
        display_ = GDK_DISPLAY_XDISPLAY(gdk_);
    }
    void TearDown() override {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) XDestroyWindow(display_, *it);
        if (display_) XSync(display_, False);
    }

    Window make(const Shape& shape) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = False;
        const Window window = XCreateWindow(display_, shape.parent ? shape.parent : DefaultRootWindow(display_),
                                            shape.x, shape.y, shape.width, shape.height, 0, CopyFromParent, InputOutput,
                                            CopyFromParent, CWOverrideRedirect, &attributes);
        if (shape.pid) {
            const unsigned long pid = static_cast<unsigned long>(shape.pid);
            XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
        }
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = shape.takesFocus ? True : False;
        XSetWMHints(display_, window, &hints);
        if (shape.mapped) XMapWindow(display_, window);
        XSync(display_, False);
        made_.push_back(window);
        return window;
    }

    GdkDisplay* gdk_ = nullptr;
    Display* display_ = nullptr;
    std::vector<Window> made_;
};

bool Same(const std::optional<GdkRectangle>& found, GdkRectangle expected) {
    return found && found->x == expected.x && found->y == expected.y && found->width == expected.width &&
           found->height == expected.height;
}

TEST_F(OwnerWindowTest, FindsTheLargestShownWindowThatTakesTheFocus) {
    const Window frame = make({0, 100, 120, 520, 420, 0});
    make({frame, 7, 23, 500, 380, kStarter});
    make({0, 900, 100, 200, 100, kStarter});
    make({0, 0, 0, 1200, 900, kStarter, false});        // an overlay: never takes the focus
    make({0, 0, 0, 1300, 950, kStarter, true, false});  // not shown
    make({0, 0, 0, 1400, 960, kOther});

    EXPECT_TRUE(Same(OwnerWindowArea(gdk_, kStarter), {107, 143, 500, 380}));

    XUnmapWindow(display_, frame);
    XSync(display_, False);
    EXPECT_TRUE(Same(OwnerWindowArea(gdk_, kStarter), {900, 100, 200, 100})) << "a window in a hidden frame is hidden";
}

TEST_F(OwnerWindowTest, FindsNothingForAProcessWithoutWindowsOrForInit) {
    make({0, 0, 0, 1400, 960, kOther});
    make({0, 0, 0, 1400, 960, 1});
    EXPECT_FALSE(OwnerWindowArea(gdk_, kStarter));
    EXPECT_FALSE(OwnerWindowArea(gdk_, 1));
}

}  // namespace
}  // namespace kinetta
