// The room client: arms the crash report before anything else runs, then
// runs the client installed around this program.
#include "frame/ClientProgram.h"
#include "frame/CrashDump.h"
#include "platform/win/Paths.h"

int main() {
    CCrashDump::install();
    return RunClientProgram(win::ModuleFilePath());
}
