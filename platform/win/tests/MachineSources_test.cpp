/*
 * Checks that ParseOsRelease takes major and minor numbers from the start of a kernel release
 * string, with zero for any part that is missing or not a number. It also checks that
 * SystemMachineSources fills all three of its callbacks with answers that can be used.
 */
#include "platform/win/MachineSources.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(MachineSources, ParsesTheLeadingReleaseNumbers) {
    struct Case {
        std::string release;
        uint32_t major;
        uint32_t minor;
    };
    // Example: "6.x" has no digits after the dot, so minor is 0; "" and "abc" give 0.0.
    const std::vector<Case> cases = {
        {"6.1.0-18-amd64", 6, 1},
        {"5.15.146.1-microsoft-standard-WSL2", 5, 15},
        {"6", 6, 0},
        {"6.x", 6, 0},
        {"", 0, 0},
        {"abc", 0, 0},
    };
    for (const auto& c : cases) {
        win::OsVersion version = win::ParseOsRelease(c.release);
        EXPECT_EQ(version.major, c.major) << c.release;
        EXPECT_EQ(version.minor, c.minor) << c.release;
    }
}

TEST(MachineSources, SystemAnswersAreUsable) {
    win::MachineSources sources = win::SystemMachineSources();
    ASSERT_TRUE(sources.osVersion && sources.adapterAddresses && sources.systemVolumeSerial);
    EXPECT_GT(sources.osVersion().major, 0u);
    std::vector<win::HardwareAddress> adapters = sources.adapterAddresses();
    // At most one adapter address comes back, and none of them may be all zeros.
    EXPECT_LE(adapters.size(), 1u);
    for (const auto& address : adapters) EXPECT_NE(address, win::HardwareAddress{});
    // Called only to see that it runs; its result is not checked.
    sources.systemVolumeSerial();
}

}  // namespace
