/*
 * Thin wrappers over the platform crash reporter, plus the executable name taken from a module
 * path.
 */
#include "frame/CrashDump.h"

#include "platform/win/CrashReport.h"

bool CCrashDump::install() { return win::InstallCrashReporter(); }

bool CCrashDump::install(const std::wstring& folder, const std::wstring& exeName) {
    return win::InstallCrashReporter(folder, exeName);
}

std::wstring CCrashDump::exeFileName(const std::wstring& modulePath) {
    // Only '/' counts as a separator. For example, "a/Bin/client" gives "client", and a path
    // without '/' is returned whole.
    const std::size_t slash = modulePath.rfind(L'/');
    return slash == std::wstring::npos ? modulePath : modulePath.substr(slash + 1);
}
