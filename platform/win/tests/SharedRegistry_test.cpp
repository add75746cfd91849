// A library that the program loads sees the program's windows: one registry,
// one set of message queues per process.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "LoopGuard.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/ScreenRect.h"
#include "platform/win/Window.h"

namespace win {
namespace {

TEST(SharedRegistry, ALoadedLibraryReachesTheProgramsWindowsByHandle) {
    // RTLD_NOW resolves every probe symbol at load time, and RTLD_LOCAL keeps them out of the
    // global namespace, so the probe reaches windows only through the ids passed to it.
    void* probe = dlopen(PROBE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(probe, nullptr) << dlerror();
    using IsWindowFn = bool (*)(std::uint64_t);
    using PostFn = bool (*)(std::uint64_t, unsigned);
    using LeftFn = int (*)(std::uint64_t);
    auto isWindow = reinterpret_cast<IsWindowFn>(dlsym(probe, "ProbeIsWindow"));
    auto post = reinterpret_cast<PostFn>(dlsym(probe, "ProbePost"));
    auto left = reinterpret_cast<LeftFn>(dlsym(probe, "ProbeScreenLeft"));
    ASSERT_TRUE(isWindow && post && left);

    testing::LoopGuard guard;
    constexpr UINT kFromLibrary = WM_USER + 7;
    int received = 0;
    const HWND window = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message == kFromLibrary) {
            ++received;
            PostQuitMessage(0);
        }
        return 0;
    });
    SetWindowScreenRect(window, {321, 0, 1345, 738});
    // The handle crosses into the library as a plain integer id that the probe turns back into an
    // HWND; these checks pass only if both sides share one window registry.
    EXPECT_TRUE(isWindow(window.id()));
    EXPECT_EQ(left(window.id()), 321);
    EXPECT_TRUE(post(window.id(), kFromLibrary));
    // The loop ends when the procedure, reached through the library's post, calls PostQuitMessage.
    RunMessageLoop();
    EXPECT_EQ(received, 1);

    DestroyWindow(window);
    // Once the window is destroyed, the library sees the handle as dead too.
    EXPECT_FALSE(isWindow(window.id()));
    EXPECT_FALSE(post(window.id(), kFromLibrary));
    dlclose(probe);
}

}  // namespace
}  // namespace win
