/*
 * Stages one package into an installation's updater folder and has PackageSwap move the staged
 * entries into place. The rename hook given to the constructor is called for each rename, so a
 * test can fail or end the process at a chosen one; nullptr is passed where no rename is
 * intercepted. A finished or failed swap leaves no journal. After a crash the journal remains, and
 * recover on a fresh PackageSwap returns the tree to its earlier snapshot.
 */
#include "PackageSwap.h"

#include "PackageArchive.h"
#include "StagingSink.h"
#include "TestInstallation.h"

#include "PackageMaker.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using updatetest::TestInstallation;

// Stages a package of a replaced library, a new skin folder and file, and a
// replaced readme without a mode.
std::vector<StagedEntry> Stage(const std::filesystem::path& staging) {
    const std::string bytes = packagemaker::MakePackage({{"Bin/libtumbler.so", "new library", 0100700},
                                                         {"skin/new/", "", 040755},
                                                         {"skin/new/a.xml", "new skin", 0100644},
                                                         {"readme.txt", "new readme"}});
    std::string reason;
    const auto archive = update::PackageArchive::fromBytes(bytes, reason);
    EXPECT_TRUE(archive) << reason;
    // Clears leftovers from an earlier run before the StagingSink writes into the folder; the
    // staged entries it returns are what swap places.
    std::filesystem::remove_all(staging);
    std::filesystem::create_directories(staging);
    StagingSink sink(staging);
    EXPECT_TRUE(archive->unpack(sink, reason)) << reason;
    return sink.staged();
}

// An installation with that package staged in its updater's folder.
struct StagedInstallation : TestInstallation {
    explicit StagedInstallation(const std::string& name) : TestInstallation(name) {}

    // Members initialise in declaration order after the base, so root() exists and staging is set
    // before Stage runs for entries.
    const std::filesystem::path work = root() / ".update";
    const std::filesystem::path staging = work / "staging";
    const std::vector<StagedEntry> entries = Stage(staging);
};

mode_t ModeOf(const std::filesystem::path& path) {
    // lstat reports a link itself; masking with 07777 drops the type bits, and a failed lstat
    // leaves the mode 0.
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(PackageSwapTest, PlacesEntriesAndKeepsOldModesWhereTheEntryHasNone) {
    StagedInstallation installation("swap_ok");
    PackageSwap swap(installation.root(), installation.work, nullptr);
    std::string reason;
    ASSERT_TRUE(swap.swap(installation.staging, installation.entries, reason)) << reason;
    EXPECT_EQ(installation.read("Bin/libtumbler.so"), "new library");
    // 0700 comes from the entry, while readme.txt, whose entry has no mode, keeps the 0600
    // TestInstallation gave it; WndHall.xml is not in the package and stays as it was.
    EXPECT_EQ(ModeOf(installation.root() / "Bin/libtumbler.so"), 0700u);
    EXPECT_EQ(installation.read("skin/new/a.xml"), "new skin");
    EXPECT_EQ(installation.read("readme.txt"), "new readme");
    EXPECT_EQ(ModeOf(installation.root() / "readme.txt"), 0600u);
    EXPECT_EQ(installation.read("skin/WndHall.xml"), "old skin");
    EXPECT_FALSE(std::filesystem::exists(swap.journalPath()));
    EXPECT_FALSE(std::filesystem::exists(swap.backupFolder()));
    EXPECT_FALSE(std::filesystem::exists(installation.staging));
}

TEST(PackageSwapTest, AFailureMidwayIsRolledBack) {
    // Fails the swap at each of its first five renames in turn with EROFS; the reason must carry
    // the error text, matched as "ead-only" to accept either capital, and the tree must equal the
    // snapshot taken before.
    for (int failAt = 1; failAt <= 5; ++failAt) {
        StagedInstallation installation("swap_fail");
        const auto before = installation.snapshot();
        int calls = 0;
        PackageSwap swap(installation.root(), installation.work, [&](int a, const char* b, int c, const char* d) {
            if (++calls == failAt) {
                errno = EROFS;
                return -1;
            }
            return ::renameat(a, b, c, d);
        });
        std::string reason;
        EXPECT_FALSE(swap.swap(installation.staging, installation.entries, reason)) << failAt;
        EXPECT_NE(reason.find("ead-only"), std::string::npos) << reason;
        EXPECT_EQ(installation.snapshot(), before) << "failure at rename " << failAt;
        EXPECT_FALSE(std::filesystem::exists(swap.journalPath()));
    }
}

TEST(PackageSwapTest, ACrashMidwayIsRolledBackAtTheNextStart) {
    for (int crashAt = 1; crashAt <= 5; ++crashAt) {
        StagedInstallation installation("swap_crash");
        const auto before = installation.snapshot();
        // The child ends with _exit at the chosen rename, skipping the destructors that would
        // delete the installation the parent still checks; it exits 1 if the swap finishes without
        // reaching that rename, so status 0 proves the crash came midway.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int calls = 0;
            PackageSwap swap(installation.root(), installation.work, [&](int a, const char* b, int c, const char* d) {
                if (++calls == crashAt) ::_exit(0);
                return ::renameat(a, b, c, d);
            });
            std::string reason;
            swap.swap(installation.staging, installation.entries, reason);
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << crashAt;
        PackageSwap recovery(installation.root(), installation.work, nullptr);
        // The crashed child leaves its journal behind, and recover must restore the snapshot and
        // remove both the journal and the staging folder.
        ASSERT_TRUE(std::filesystem::exists(recovery.journalPath()));
        std::string reason;
        EXPECT_TRUE(recovery.recover(reason)) << reason;
        EXPECT_EQ(installation.snapshot(), before) << "crash at rename " << crashAt;
        EXPECT_FALSE(std::filesystem::exists(recovery.journalPath()));
        EXPECT_FALSE(std::filesystem::exists(installation.staging));
    }
}

TEST(PackageSwapTest, NeverWritesThroughALinkInTheInstallation) {
    StagedInstallation installation("swap_link");
    const auto outside = installation.root().parent_path() / "swap_link_outside";
    std::filesystem::remove_all(outside);
    std::filesystem::create_directories(outside);
    std::filesystem::remove_all(installation.root() / "skin");
    // Turns skin into a link to a folder outside the root, which the package's skin/new entries
    // would pass through; the swap must fail, the tree must stay the same and the outside folder
    // must stay empty.
    std::filesystem::create_directory_symlink(outside, installation.root() / "skin");
    const auto before = installation.snapshot();
    PackageSwap swap(installation.root(), installation.work, nullptr);
    std::string reason;
    EXPECT_FALSE(swap.swap(installation.staging, installation.entries, reason));
    EXPECT_EQ(installation.snapshot(), before);
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    std::filesystem::remove_all(outside);
}

}  // namespace
