// The symbolic stack trace of a crash report, made outside the crashed
// process.
//
// The crash handler writes only what it can write without allocating: the
// raw return addresses and the memory map. Reading debug information does
// allocate, so a separate process reads those two sections back from the
// report, finds each address's module, function and source line in the files
// the map names, and appends one line per frame:
//   "#0  0x000055d0c0ffee10 in Draw() at /src/Paint.cpp:42 (/opt/app/Bin/client)"
// Unknown parts read "??".
#pragma once

#include <string>

namespace win {

// Appends the symbolic trace to the report at `reportPath`. False when the
// report cannot be read or appended to, or holds no return addresses.
bool AppendCrashStackTrace(const std::string& reportPath);

}  // namespace win
