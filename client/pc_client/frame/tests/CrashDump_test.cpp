// The crash report: a crashing child process (the crash is triggered by this
// test only) writes "<program>.<seconds>.dmp" into the report folder and
// ends with a failure code; a second report in the same second gets a name
// of its own.
#include "frame/CrashDump.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/win/TextCodec.h"

namespace {

class CrashDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("crashdump_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs a child that arms the report and then dies of `signal`; returns
    // its wait status.
    int crashChild(int signal) {
        const pid_t child = fork();
        if (child == 0) {
            if (!CCrashDump::install(win::Utf8ToWide(folder.string()), L"corvina_client")) _exit(3);
            raise(signal);
            _exit(4);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    std::vector<std::filesystem::path> reports() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }

    std::filesystem::path folder;
};

TEST_F(CrashDumpTest, CrashWritesTheReportBesideTheProgramAndFails) {
    const long long before = std::time(nullptr);
    const int status = crashChild(SIGSEGV);
    const long long after = std::time(nullptr);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV);

    const auto found = reports();
    ASSERT_EQ(found.size(), 1u);
    std::smatch match;
    const std::string name = found[0].filename().string();
    ASSERT_TRUE(std::regex_match(name, match, std::regex(R"(corvina_client\.(\d+)\.dmp)"))) << name;
    const long long seconds = std::stoll(match[1]);
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);

    std::ifstream in(found[0]);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Signal: SIGSEGV (11)"), std::string::npos);
    EXPECT_NE(text.str().find("Return addresses:"), std::string::npos);
    EXPECT_NE(text.str().find("Memory map:"), std::string::npos);
}

TEST_F(CrashDumpTest, EveryFatalSignalEndsWithAFailureCode) {
    for (int signal : {SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        const int status = crashChild(signal);
        ASSERT_TRUE(WIFEXITED(status)) << signal;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    }
    EXPECT_EQ(reports().size(), 4u);
}

TEST(CrashDumpNames, ExeFileNameIsTheLastPathComponent) {
    EXPECT_EQ(CCrashDump::exeFileName(L"/opt/app/Bin/corvina_client"), L"corvina_client");
    EXPECT_EQ(CCrashDump::exeFileName(L"corvina_client"), L"corvina_client");
    EXPECT_EQ(CCrashDump::exeFileName(L""), L"");
}

}  // namespace
