// Finding and ending processes by their executable, among this user's
// processes only (read from /proc).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace win {

// Processes of this user whose executable file is named `exeName` (the last
// path component, compared exactly), in ascending pid order. A process whose
// executable was replaced on disk since it started still counts.
std::vector<pid_t> FindProcessesByName(const std::wstring& exeName);

std::size_t CountProcessesByName(const std::wstring& exeName);

// Ends (SIGKILL) this user's processes named `exeName` whose executable is
// the file `installExePath` (copies of the program from other installations
// are left alone). The calling process, when it is one of them, is ended
// last, after the others, and the call then does not return. Returns how
// many other processes were signalled.
std::size_t TerminateProcessesByName(const std::wstring& exeName, const std::wstring& installExePath);

}  // namespace win
