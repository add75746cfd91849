// The client programs of this installation among this user's processes.
#pragma once

#include <cstddef>
#include <string>

// True for a plain file name: not empty, not "." or "..", no separator and
// no control character.
bool IsBareFileName(const std::wstring& name);

// This user's processes whose executable is the file `exePath`.
std::size_t CountProcessesOfFile(const std::wstring& exePath);
