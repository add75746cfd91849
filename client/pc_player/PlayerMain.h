#pragma once

namespace SvgaLib {

constexpr int kExitPlayed = 0;
constexpr int kExitFailed = 1;

// The program: plays the SVGA 2.x movie named by argv[1] once in its window
// and returns the exit code.
int SvgaPlayerMain(int argc, char** argv);

}  // namespace SvgaLib
