// The engine library as the client sees it: what it exports, and that it
// loads, starts and stops from the installation it lies in.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "anim_engine/pageant/Pageant.h"

namespace {

std::set<std::string> DynamicSymbols(const std::string& library) {
    std::set<std::string> names;
    std::string command = "nm -D -C --defined-only '" + library + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return names;
    char line[1024];
    while (fgets(line, sizeof line, pipe.get())) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        // "<address> <type> <name>"
        size_t first = text.find(' ');
        size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
        if (second != std::string::npos) names.insert(text.substr(second + 1));
    }
    return names;
}

TEST(PageantExports, ExactlyTheEntryPointsAndTheHandlesMembers) {
    const std::set<std::string> expected = {
        "InitPageant",
        "DestoryPageant",
        "CAppPageant::CAppPageant(win::HWND, long)",
        "CAppPageant::~CAppPageant()",
        "CAppPageant::operator=(CAppPageant const&)",
        "CAppPageant::setPos(win::HWND)",
        "CAppPageant::setSyscommand(unsigned int)",
        "CAppPageant::animProp(_msg_play_prop const*)",
        "CAppPageant::init()",
    };
    EXPECT_EQ(DynamicSymbols(PAGEANT_LIBRARY), expected);
}

TEST(PageantExports, LoadsStartsAndStops) {
    void* library = dlopen(PAGEANT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // Called through pointers of the entry points' own types: a call through
    // another function type is undefined even where the types look alike.
    using Init = decltype(&InitPageant);
    using Destroy = decltype(&DestoryPageant);
    auto init = reinterpret_cast<Init>(dlsym(library, "InitPageant"));
    auto destroy = reinterpret_cast<Destroy>(dlsym(library, "DestoryPageant"));
    ASSERT_NE(init, nullptr);
    ASSERT_NE(destroy, nullptr);
    destroy();
    CAppPageant* first = init(0);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(init(0), first);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    destroy();
    destroy();
    // Never closed: the GTK it pulled in cannot be unloaded.
}

}  // namespace
