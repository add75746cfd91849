// Starting programs. Arguments go to the program as they are, one argv entry
// each: no shell, no quoting, no word splitting, ever.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace win {

// Starts `program` (a path; a bare name is looked up in PATH) with argv[0] =
// `program` and argv[1..] = `arguments`. The child reads /dev/null, shares
// our stdout and stderr, inherits no other descriptor and no signal mask or
// handler, and runs in a session of its own so that it outlives us. Returns
// its pid, or nothing when the program could not be started.
std::optional<pid_t> StartProcess(const std::wstring& program, const std::vector<std::wstring>& arguments);

// Waits for a child started by StartProcess: its exit code, 128 + the signal
// when a signal ended it, nothing when it cannot be waited for.
std::optional<int> WaitForProcess(pid_t pid);

// Starts the program and forgets it; a background thread collects its exit.
// False when it could not be started.
bool LaunchProcess(const std::wstring& program, const std::vector<std::wstring>& arguments);

}  // namespace win
