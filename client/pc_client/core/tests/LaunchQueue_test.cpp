/*
 * Tests CLaunchQueue, a first-in first-out list of programs that starts one entry per launchNext
 * call through a start function given to its constructor. Most tests pass a recording function
 * that stores each program and argument list and returns a chosen result. One test starts a real
 * process to confirm that each argument reaches the program as a single argv entry, with no shell
 * interpretation.
 */
#include "core/LaunchQueue.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/Process.h"
#include "platform/win/TextCodec.h"

namespace {

namespace fs = std::filesystem;

struct Started {
    std::wstring program;
    std::vector<std::wstring> arguments;
};

// The lambda holds started by reference, so the returned queue must not outlive that vector. The
// result argument sets what every start attempt reports.
CLaunchQueue RecordingQueue(std::vector<Started>& started, bool result = true) {
    return CLaunchQueue([&started, result](const std::wstring& program, const std::vector<std::wstring>& arguments) {
        started.push_back({program, arguments});
        return result;
    });
}

TEST(LaunchQueue, EmptyQueueStartsNothing) {
    std::vector<Started> started;
    CLaunchQueue queue = RecordingQueue(started);
    // launchNext returns false when nothing is queued.
    EXPECT_FALSE(queue.launchNext());
    EXPECT_TRUE(started.empty());
}

TEST(LaunchQueue, OneProgramPerTickInPushOrder) {
    std::vector<Started> started;
    CLaunchQueue queue = RecordingQueue(started);
    queue.push(L"/opt/app/Bin/Kinetta", {L"http://host/a.mp4"});
    queue.push(L"/opt/app/Bin/flash", {L"b c.svga"});
    EXPECT_TRUE(queue.launchNext());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, L"/opt/app/Bin/Kinetta");
    EXPECT_EQ(started[0].arguments, std::vector<std::wstring>{L"http://host/a.mp4"});
    EXPECT_TRUE(queue.launchNext());
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].arguments, std::vector<std::wstring>{L"b c.svga"});
    // Each launchNext started only the front entry; after the second call the queue is empty.
    EXPECT_FALSE(queue.launchNext());
    EXPECT_EQ(queue.size(), 0u);
}

TEST(LaunchQueue, ProgramThatCannotStartIsDropped) {
    std::vector<Started> started;
    CLaunchQueue queue = RecordingQueue(started, false);
    queue.push(L"/missing", {});
    // A failed start still removes its entry, so one bad program does not block the rest;
    // launchNext reports the failure as false.
    EXPECT_FALSE(queue.launchNext());
    EXPECT_EQ(queue.size(), 0u);
    queue.push(L"/missing", {});
    // clear drops entries without starting them.
    queue.clear();
    EXPECT_EQ(queue.size(), 0u);
}

// pushUrl accepts http and https addresses with the scheme in any case, a host, and no spaces or
// line breaks. Anything else is refused and leaves the queue empty.
TEST(LaunchQueue, OnlyWebAddressesAreQueuedAsAddresses) {
    const struct {
        const wchar_t* url;
        bool accepted;
    } cases[] = {
        {L"http://127.0.0.1/effect.mp4", true},
        {L"HTTPS://host/effect.mp4?x=1&y=2", true},
        {L"file:///etc/passwd", false},
        {L"-o/tmp/x", false},
        {L"javascript:alert(1)", false},
        {L"http://", false},
        {L"http://host/a b.mp4", false},
        {L"http://host/a\nb", false},
        {L"", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(win::WideToUtf8(test.url));
        std::vector<Started> started;
        CLaunchQueue queue = RecordingQueue(started);
        EXPECT_EQ(queue.pushUrl(L"/opt/app/Bin/Kinetta", test.url), test.accepted);
        EXPECT_EQ(queue.size(), test.accepted ? 1u : 0u);
    }
}

// Each argument reaches the program as one argv entry, whatever it holds: the
// real launcher starts `touch`, which creates exactly the named files, and no
// shell ever sees the text.
TEST(LaunchQueue, ArgumentsReachTheProgramUninterpreted) {
    // The process id keeps this folder apart from other runs of the test.
    const fs::path folder = fs::temp_directory_path() / ("launch_queue_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::wstring base = win::Utf8ToWide(folder.string() + "/");
    const std::vector<std::wstring> names = {
        L"two words",
        L"quote \"double\" and 'single'",
        L"semi; touch injected",
        L"$(touch injected) `touch injected` $HOME",
        L"star * and | pipe > out && amp",
        L"名字 😀",
    };
    std::vector<std::wstring> arguments;
    for (const auto& name : names) arguments.push_back(base + name);

    std::vector<int> exitCodes;
    // Waits for the process to exit, so its exit code and created files can be checked right after
    // launchNext. A start failure reports false, and a failed wait records -1.
    CLaunchQueue queue([&](const std::wstring& program, const std::vector<std::wstring>& args) {
        auto pid = win::StartProcess(program, args);
        if (!pid) return false;
        exitCodes.push_back(win::WaitForProcess(*pid).value_or(-1));
        return true;
    });
    queue.push(L"touch", arguments);
    ASSERT_TRUE(queue.launchNext());
    ASSERT_EQ(exitCodes, std::vector<int>{0});

    std::vector<std::string> created;
    for (const auto& entry : fs::directory_iterator(folder)) created.push_back(entry.path().filename().string());
    std::sort(created.begin(), created.end());
    std::vector<std::string> expected;
    for (const auto& name : names) expected.push_back(win::WideToUtf8(name));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(created, expected);
    // Checks both the temp folder and the working directory for a file named injected, which a
    // shell splitting the text could have created in either.
    EXPECT_FALSE(fs::exists(folder / "injected"));
    EXPECT_FALSE(fs::exists("injected"));
    fs::remove_all(folder);
}

}  // namespace
