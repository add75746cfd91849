// The throw-away installation keeps to itself: the same test run from two
// build trees at once must neither empty nor remove the other's root.
#include "TestInstallation.h"

#include <gtest/gtest.h>

namespace {

using updatetest::TestInstallation;

TEST(TestInstallationTest, TwoOfOneNameHaveRootsOfTheirOwn) {
    TestInstallation first("shared_name");
    first.write("mine.txt", "first");
    {
        TestInstallation second("shared_name");
        EXPECT_NE(second.root(), first.root());
        EXPECT_FALSE(std::filesystem::exists(second.root() / "mine.txt"));
    }
    EXPECT_EQ(first.read("mine.txt"), "first");
    EXPECT_TRUE(std::filesystem::exists(first.clientPath()));
}

}  // namespace
