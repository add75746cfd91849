// The crash report of the client: once armed, a fatal signal on any thread
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes one report beside the
// program, named after the program and the crash time in seconds since 1970
// ("corvina_client.1718000000.dmp"; a second crash in the same second gets
// "corvina_client.1718000000-2.dmp" rather than replacing the first), and
// ends the process with exit code 128 + the signal, so that a crash never
// passes for success. The report holds the signal, the faulting address,
// the return addresses and the memory map, which is all that is needed to
// read the stack offline. A report that cannot be written is told on stderr.
#pragma once

#include <cstddef>
#include <string>

class CCrashDump {
public:
    // Arms the report for the running program, beside its executable. False
    // when the executable's path cannot be read or the handlers cannot be
    // installed.
    static bool install();
    // Arms the report with reports written into `folder` as `exeName`.
    static bool install(const std::wstring& folder, const std::wstring& exeName);

    // The report's file name for a crash at `seconds`; `attempt` 1 is the
    // plain name, later attempts carry "-<attempt>".
    static std::string makeDumpFileName(const std::string& folder, const std::string& exeName, long long seconds,
                                        int attempt);

    // The executable's file name in a module path: the text after the last
    // '/', the whole path when there is none.
    static std::wstring exeFileName(const std::wstring& modulePath);
};
