// update: arms the crash report, runs the updater and ends without tearing
// down what a worker thread may still use.
#include "UpdaterMain.h"

#include "platform/win/CrashReport.h"
#include "platform/win/Paths.h"

#include <cstdio>
#include <cstdlib>

int main() {
    win::InstallCrashReporter();
    const int exitCode = UpdaterMain(win::ModuleFilePath());
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
