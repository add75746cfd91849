// The crash report of the client and of the updater: armed before anything
// else runs, a fatal signal on any thread writes "<program>.<seconds>.dmp"
// beside the program and ends the process with exit code 128 + the signal,
// so that a crash never passes for success (see platform/win/CrashReport.h).
#pragma once

#include <string>

class CCrashDump {
public:
    // Arms the report for the running program, beside its executable. False
    // when the executable's path cannot be read or the handlers cannot be
    // installed.
    static bool install();
    // Arms the report with reports written into `folder` as `exeName`.
    static bool install(const std::wstring& folder, const std::wstring& exeName);

    // The executable's file name in a module path: the text after the last
    // '/', the whole path when there is none.
    static std::wstring exeFileName(const std::wstring& modulePath);
};
