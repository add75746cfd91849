#include "UpdateEnvironment.h"

#include "ClientProcesses.h"

#include "platform/win/Process.h"
#include "platform/win/ProcessList.h"
#include "platform/win/Shell.h"

#include <cstdio>

UpdateEnvironment::UpdateEnvironment()
    : endProcesses(&win::TerminateProcessesByName),
      countProcesses(&CountProcessesOfFile),
      startProgram([](const std::wstring& program) { return win::LaunchProcess(program, {}); }),
      openUrl(&win::OpenUrl),
      renameAt([](int fromDir, const char* from, int toDir, const char* to) {
          return ::renameat(fromDir, from, toDir, to);
      })
{
}
