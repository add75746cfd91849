// Copies of the client: counted and ended only among this user's processes
// that run this installation's program file, never the calling process.
#include "frame/MainFrm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/CrashDump.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"

namespace {

// Other tests of this program may run beside this one, and they are copies
// of the same file: the check runs in a copy of the program under a name of
// its own, which the environment variable below tells to do it.
constexpr char kInCopy[] = "CORVINA_PROCESSES_TEST_IN_COPY";

TEST(MainFrmProcesses, CopiesOfThisProgramAreCountedAndOnlyTheOthersEnded) {
    if (getenv(kInCopy) == nullptr) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("corvina-processes-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const std::filesystem::path copy = folder / "frame_tests_copy";
        std::filesystem::copy_file(win::WideToUtf8(win::ModuleFilePath()), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        const std::string command =
            "env " + std::string(kInCopy) + "=1 '" + copy.string() +
            "' --gtest_filter=MainFrmProcesses.CopiesOfThisProgramAreCountedAndOnlyTheOthersEnded"
            " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        std::filesystem::remove_all(folder);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy reported a failure";
        return;
    }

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
