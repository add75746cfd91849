/*
 * Checks StartProcess, WaitForProcess and LaunchProcess: arguments arrive unchanged and exit codes
 * and start failures are reported. Processes are found, counted and ended by program name, with
 * ending limited to copies started from one program path. Copies of /usr/bin/sleep in two folders
 * stand in for two installations. Also checks that only web and file addresses count as openable.
 */
#include "platform/win/Process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "platform/win/ProcessList.h"
#include "platform/win/Shell.h"
#include "platform/win/TextCodec.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("process_test_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::wstring Wide(const fs::path& path) const { return Utf8ToWide(path.string()); }

    fs::path folder_;
};

TEST_F(ProcessTest, ArgumentsReachTheProgramUnchanged) {
    // Each name holds characters a shell would split, quote, expand or treat as an option.
    const std::string names[] = {
        "two words", "\"double quoted\"", "'single'", "semi;colon & amp", "$HOME `cmd` $(cmd)", "back\\slash", "*",
        "-dash",     "\u4e2d\u6587",
    };
    std::vector<std::wstring> arguments;
    for (const auto& name : names) arguments.push_back(Wide(folder_ / name));
    // A bare program name is found by searching the path.
    const auto pid = StartProcess(L"touch", arguments);
    ASSERT_TRUE(pid);
    EXPECT_EQ(WaitForProcess(*pid), 0);
    size_t created = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        (void)entry;
        ++created;
    }
    // One file per argument shows that no argument was split, expanded or dropped.
    EXPECT_EQ(created, std::size(names));
    for (const auto& name : names) EXPECT_TRUE(fs::exists(folder_ / name)) << name;
}

TEST_F(ProcessTest, ExitCodesAndFailuresAreReported) {
    const auto failing = StartProcess(L"/usr/bin/false", {});
    ASSERT_TRUE(failing);
    EXPECT_EQ(WaitForProcess(*failing), 1);

    const auto sleeper = StartProcess(L"/usr/bin/sleep", {L"60"});
    ASSERT_TRUE(sleeper);
    kill(*sleeper, SIGKILL);
    // A process ended by a signal reports 128 plus the signal number.
    EXPECT_EQ(WaitForProcess(*sleeper), 128 + SIGKILL);

    // A missing program or an empty path gives no process id.
    EXPECT_FALSE(StartProcess(Wide(folder_ / "no such program"), {}));
    EXPECT_FALSE(StartProcess(L"", {}));
    EXPECT_FALSE(LaunchProcess(Wide(folder_ / "no such program"), {}));
}

TEST_F(ProcessTest, OnlyCopiesOfTheGivenInstallationAreEnded) {
    // The process id in the name keeps copies from other test runs from matching.
    const std::wstring name = L"corvina_fake_client_" + std::to_wstring(::getpid());
    const fs::path mine = folder_ / "mine" / WideToUtf8(name);
    const fs::path other = folder_ / "other" / WideToUtf8(name);
    for (const auto& path : {mine, other}) {
        fs::create_directories(path.parent_path());
        fs::copy_file("/usr/bin/sleep", path);
    }
    std::vector<pid_t> mineChildren, otherChildren;
    for (int i = 0; i < 2; ++i) mineChildren.push_back(*StartProcess(Wide(mine), {L"60"}));
    otherChildren.push_back(*StartProcess(Wide(other), {L"60"}));

    EXPECT_EQ(CountProcessesByName(name), 3u);
    // Names must match whole, not as a prefix.
    EXPECT_EQ(CountProcessesByName(name + L"x"), 0u);
    // Only the two copies started from the given path are ended.
    EXPECT_EQ(TerminateProcessesByName(name, Wide(mine)), 2u);
    for (pid_t pid : mineChildren) EXPECT_EQ(WaitForProcess(pid), 128 + SIGKILL);
    // The copy from the other folder is the only one still found.
    EXPECT_EQ(FindProcessesByName(name), otherChildren);

    // Replacing the program on disk, as an update does, keeps its copies found.
    fs::remove(other);
    // The file is replaced, not rewritten in place, yet the running copy still matches the path.
    fs::copy_file("/usr/bin/sleep", other);
    EXPECT_EQ(TerminateProcessesByName(name, Wide(other)), 1u);
    EXPECT_EQ(WaitForProcess(otherChildren[0]), 128 + SIGKILL);
    // A path with no file behind it ends nothing.
    EXPECT_EQ(TerminateProcessesByName(name, Wide(folder_ / "missing")), 0u);
}

TEST(Shell, OnlyWebAndFileAddressesAreOpened) {
    struct Case {
        std::wstring url;
        bool openable;
    };
    // Only http, https in any case, and file addresses with something after the scheme pass;
    // spaces, control characters, other schemes, plain paths and option-like text are refused.
    const Case cases[] = {
        {L"http://example.com/a?b=c", true},
        {L"HTTPS://example.com/", true},
        {L"file:///tmp/page.html", true},
        {L"http://", false},
        {L"ftp://example.com/", false},
        {L"javascript:alert(1)", false},
        {L"btnphoto://123", false},
        {L"/etc/passwd", false},
        {L"--help", false},
        {L"http://example.com/a b", false},
        {L"http://example.com/\nrm", false},
        {L"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << WideToUtf8(c.url);
    // OpenUrl refuses an address that is not openable.
    EXPECT_FALSE(OpenUrl(L"javascript:alert(1)"));
}

}  // namespace
}  // namespace win
