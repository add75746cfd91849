/*
 * Tests parseCommandLine, which turns an argument list and a default world file into a CommandLine
 * holding options and a help flag. Bad input makes it throw std::invalid_argument.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace services {
namespace {

TEST(ServicesCommandLine, DefaultsTakeFreePortsAndTheDefaultWorld) {
    const CommandLine line = parseCommandLine({}, "world.json");
    EXPECT_EQ(line.options.worldFile, "world.json");
    EXPECT_EQ(line.options.loginPort, 0);
    EXPECT_EQ(line.options.roomPort, 0);
    EXPECT_FALSE(line.options.liveDemo);
    EXPECT_FALSE(line.options.controlPort.has_value());
    EXPECT_FALSE(line.help);
}

TEST(ServicesCommandLine, ReadsEveryOption) {
    const CommandLine line = parseCommandLine(
        {"--world", "w.json", "--login-port", "40000", "--room-port", "40001", "--control-port", "0", "--web-url",
         "http://127.0.0.1:9000", "--live-demo", "--demo-interval", "500", "--seed", "9", "--verbose"},
        "default.json");
    EXPECT_EQ(line.options.worldFile, "w.json");
    EXPECT_EQ(line.options.loginPort, 40000);
    EXPECT_EQ(line.options.roomPort, 40001);
    // A control port given as 0 still yields a value, so has_value tells "set to 0" apart from
    // "not given", which the defaults test expects.
    EXPECT_EQ(line.options.controlPort, std::optional<unsigned short>(0));
    EXPECT_EQ(line.options.webUrl, "http://127.0.0.1:9000");
    EXPECT_TRUE(line.options.liveDemo);
    EXPECT_EQ(line.options.liveInterval.count(), 500);
    EXPECT_EQ(line.options.seed, 9u);
    EXPECT_TRUE(line.options.verbose);
}

// The refused inputs are a flag missing its value, a port above 65535, a negative port, a port
// with trailing letters, a zero demo interval, and an unknown flag.
TEST(ServicesCommandLine, RefusesBadArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {"--login-port"},        {"--login-port", "65536"}, {"--room-port", "-1"},
        {"--room-port", "12ab"}, {"--demo-interval", "0"},  {"--unknown"},
    };
    for (const auto& arguments : bad)
        EXPECT_THROW(parseCommandLine(arguments, "w.json"), std::invalid_argument) << arguments.front();
}

}  // namespace
}  // namespace services
