#pragma once

#include "ServicesOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace services {

struct CommandLine {
    ServicesOptions options;
    bool help = false;
};

// Reads the program's arguments (without the program name). Throws
// std::invalid_argument with a readable reason for a bad argument.
CommandLine parseCommandLine(const std::vector<std::string>& arguments, const std::string& defaultWorld);

std::string usage();

}  // namespace services
