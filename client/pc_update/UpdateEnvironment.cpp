/*
 * Fills the environment's hooks with the real system calls; post stays empty until the window sets
 * it.
 */
#include "UpdateEnvironment.h"

#include "ClientProcesses.h"

#include "platform/win/Process.h"
#include "platform/win/ProcessList.h"
#include "platform/win/Shell.h"

#include <sys/statvfs.h>

#include <cstdio>

UpdateEnvironment::UpdateEnvironment()
    : endProcesses(&win::TerminateProcessesByName),
      countProcesses(&CountProcessesOfFile),
      startProgram([](const std::wstring& program) { return win::LaunchProcess(program, {}); }),
      openUrl(&win::OpenUrl),
      freeSpace([](const std::string& path) -> std::optional<std::uint64_t> {
          struct statvfs space {};
          if (::statvfs(path.c_str(), &space) != 0) return std::nullopt;
          // f_bavail counts blocks free to unprivileged writers in units of f_frsize; for example
          // 1000 blocks of 4096 bytes give 4096000.
          return static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
      }),
      renameAt([](int fromDir, const char* from, int toDir, const char* to) {
          return ::renameat(fromDir, from, toDir, to);
      }) {}
