// Crash reports.
//
// Once installed, a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT)
// on any thread writes one text report and ends the process with exit code
// 128 + the signal. The report lies in the given folder (by default the
// executable's), named after the program and the crash time in seconds since
// 1970: "corvina_client.1718000000.dmp"; when that file exists already
// (two crashes in one second), "corvina_client.1718000000-2.dmp" and so on.
// It holds the signal and its details, the registers (x86-64), the raw
// return addresses, the memory map (/proc/self/maps) and, last, the symbolic
// stack trace. The handler writes with async-signal-safe calls only; the
// symbolic trace, which needs allocation, is appended by a new process of the
// same executable (platform/win/CrashTrace.h), waited for a bounded time, and
// reads "not available" when that process fails. A watchdog alarm ends a
// report that hangs. A failure to create the file is told on stderr.
#pragma once

#include <cstddef>
#include <string>

namespace win {

// Arms the report for the running executable, beside it. False when the
// executable's path cannot be read or the handlers cannot be installed.
bool InstallCrashReporter();

// Arms the report with reports written to `folder` under `programName`.
bool InstallCrashReporter(const std::wstring& folder, const std::wstring& programName);

// Creates the report file for `prefix` (folder + "/" + program name + ".")
// and `seconds` as the handler does, with the suffix rule above; writes its
// path into `path` and returns the descriptor, open for appending, or -1
// (errno set).
// Async-signal-safe.
int CreateCrashReportFile(const char* prefix, long long seconds, char* path, std::size_t pathSize);

}  // namespace win
