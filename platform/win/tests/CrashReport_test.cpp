/*
 * Tests the crash reporter by crashing forked children and checking the single report each one
 * leaves in a per-process temporary folder. It then tests report file naming directly. The fixture
 * makes the folder in SetUp and removes it in TearDown, and each crash case empties it first so
 * that Reports sees only that case's file.
 */
#include "platform/win/CrashReport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/TextCodec.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps concurrent test runs from sharing a folder.
        folder_ = fs::temp_directory_path() / ("crash_test_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::vector<fs::path> Reports() const {
        std::vector<fs::path> reports;
        for (const auto& entry : fs::directory_iterator(folder_)) reports.push_back(entry.path());
        return reports;
    }

    fs::path folder_;
};

[[gnu::noinline]] void WriteThroughNull() {
    // The volatile pointer keeps the store from being dropped, and noinline keeps this function as
    // its own frame so its name can appear in the trace.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

TEST_F(CrashReportTest, CrashingProcessWritesAReportAndExitsWithAFailureCode) {
    struct Case {
        const char* name;
        int signal;
        void (*crash)();
        const char* tracedFunction;  // named in the symbolic trace; null: not checked
    };
    const Case cases[] = {
        {"SIGSEGV", SIGSEGV, WriteThroughNull, "WriteThroughNull"},
        {"SIGABRT", SIGABRT, [] { std::abort(); }, nullptr},
        {"SIGFPE", SIGFPE, [] { raise(SIGFPE); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Exit codes 3 and 4 separate a failed install and a crash that returned from the
            // expected exit status.
            if (!InstallCrashReporter(Utf8ToWide(folder_.string()), L"crashy")) _exit(3);
            c.crash();
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // The reporter must exit normally with 128 plus the signal number rather than die by the
        // signal.
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);

        const auto reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        const std::string name = reports[0].filename().string();
        EXPECT_TRUE(name.starts_with("crashy.") && name.ends_with(".dmp")) << name;
        std::stringstream text;
        text << std::ifstream(reports[0]).rdbuf();
        const std::string report = text.str();
        for (const char* expected :
             {c.name, "Registers:", "Return addresses:", "Memory map:", "[stack]", "Stack trace:"})
            EXPECT_NE(report.find(expected), std::string::npos) << expected;
        const size_t trace = report.find("\nStack trace:\n");
        ASSERT_NE(trace, std::string::npos);
        // Searching only after the trace header requires a symbolized trace that starts at frame
        // #0.
        EXPECT_EQ(report.find("not available", trace), std::string::npos) << report.substr(trace);
        EXPECT_NE(report.find("#0  0x", trace), std::string::npos) << report.substr(trace);
        if (c.tracedFunction != nullptr) {
            EXPECT_NE(report.find(c.tracedFunction, trace), std::string::npos) << report.substr(trace);
        }
    }
}

TEST_F(CrashReportTest, ASecondReportInTheSameSecondGetsASuffix) {
    const std::string prefix = (folder_ / "client.").string();
    char first[512], second[512];
    // The same time value twice: the second name gets -2 before the extension.
    const int a = CreateCrashReportFile(prefix.c_str(), 1718000000, first, sizeof first);
    const int b = CreateCrashReportFile(prefix.c_str(), 1718000000, second, sizeof second);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    close(a);
    close(b);
    EXPECT_EQ(std::string(first), prefix + "1718000000.dmp");
    EXPECT_EQ(std::string(second), prefix + "1718000000-2.dmp");

    char tooSmall[8];
    // An 8-byte buffer cannot hold the name built from the prefix, and a missing folder cannot be
    // opened; both give -1.
    EXPECT_EQ(CreateCrashReportFile(prefix.c_str(), 1, tooSmall, sizeof tooSmall), -1);
    EXPECT_EQ(CreateCrashReportFile("/nonexistent-folder/x.", 1, first, sizeof first), -1);
}

}  // namespace
}  // namespace win
