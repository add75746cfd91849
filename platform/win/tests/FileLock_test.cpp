/*
 * Checks FileLock and IsFileLockHeld on a lock file in a per-process temporary folder. Only one
 * FileLock holds the file at a time, even within one process. A refused lock reports
 * heldElsewhere. Asking with IsFileLockHeld neither takes the lock nor creates the file. The lock
 * frees when its holder is destroyed or its process is killed. A path in a missing folder gives
 * neither held nor heldElsewhere.
 */
#include "platform/win/FileLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/win/TextCodec.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class FileLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("file_lock_test_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::wstring lockPath() const { return Utf8ToWide((folder_ / "lock").string()); }

    fs::path folder_;
};

TEST_F(FileLockTest, OneHolderAtATimeAndFreeOnceReleased) {
    EXPECT_FALSE(IsFileLockHeld(lockPath()));
    // Asking whether the lock is held does not create the file.
    EXPECT_FALSE(fs::exists(folder_ / "lock"));
    // Held in an optional so the lock can be released mid-test with reset.
    std::optional<FileLock> first(std::in_place, lockPath());
    ASSERT_TRUE(first->held());
    EXPECT_TRUE(IsFileLockHeld(lockPath()));
    // A second lock in the same process is refused too.
    const FileLock second(lockPath());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.heldElsewhere());
    // Asking did not take it from the holder.
    EXPECT_TRUE(IsFileLockHeld(lockPath()));
    first.reset();
    EXPECT_FALSE(IsFileLockHeld(lockPath()));
    EXPECT_TRUE(FileLock(lockPath()).held());
}

TEST_F(FileLockTest, AKilledHolderLeavesItFree) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    // The child takes the lock, reports through the pipe whether it got it, then waits until it is
    // killed.
    if (child == 0) {
        FileLock lock(lockPath());
        const char taken = lock.held() ? 'y' : 'n';
        // _Exit skips the exit handlers and static destructors, so the forked child does not run
        // the test framework's shutdown.
        if (::write(ready[1], &taken, 1) != 1) std::_Exit(1);
        ::pause();
        std::_Exit(0);
    }
    ::close(ready[1]);
    char taken = 0;
    // Blocks until the child has tried the lock, so the checks below see the child holding it.
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(taken, 'y');
    EXPECT_TRUE(IsFileLockHeld(lockPath()));
    EXPECT_FALSE(FileLock(lockPath()).held());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child was killed and reaped without running any destructor, so the lock was freed by the
    // process ending.
    EXPECT_FALSE(IsFileLockHeld(lockPath()));
    EXPECT_TRUE(FileLock(lockPath()).held());
}

TEST_F(FileLockTest, AFolderThatCannotHoldTheFileGivesNoLock) {
    const std::wstring path = Utf8ToWide((folder_ / "missing" / "lock").string());
    const FileLock lock(path);
    EXPECT_FALSE(lock.held());
    // A failed open is not reported as someone else holding the lock.
    EXPECT_FALSE(lock.heldElsewhere());
    EXPECT_FALSE(IsFileLockHeld(path));
}

}  // namespace
}  // namespace win
