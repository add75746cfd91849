// Copies of the client: counted and ended only among this user's processes
// that run this installation's program file, never the calling process.
#include "frame/MainFrm.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/CrashDump.h"
#include "platform/win/Paths.h"

namespace {

TEST(MainFrmProcesses, CopiesOfThisProgramAreCountedAndOnlyTheOthersEnded) {
    const std::wstring name = CCrashDump::exeFileName(win::ModuleFilePath());
    ASSERT_EQ(CountProcessesByName(name), 1);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);

    EXPECT_EQ(CountProcessesByName(name), 2);
    EXPECT_TRUE(KillProcessesByName(name));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(CountProcessesByName(name), 1);
}

TEST(MainFrmProcesses, NamesOfOtherProgramsOrNoNameMatchNothing) {
    EXPECT_EQ(CountProcessesByName(L"no_such_program_here"), 0);
    EXPECT_EQ(CountProcessesByName(L""), 0);
    EXPECT_FALSE(KillProcessesByName(L""));
    EXPECT_TRUE(KillProcessesByName(L"no_such_program_here"));
}

}  // namespace
