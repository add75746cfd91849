/*
 * Checks the path helpers: the install root derived from a program path, the running program's
 * path, and the user data folder taken from XDG_DATA_HOME or HOME. It also checks folder tests and
 * creation, one level or every level, including long paths. TempFolder gives each test a fresh
 * folder under /tmp, and ScopedEnv sets an environment variable for one scope. MakeDirectoriesWith
 * is driven by recording lambdas to show the order of its checks and creations.
 */
#include "platform/win/Paths.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/win/TextCodec.h"

namespace {

class TempFolder {
public:
    // mkdtemp fills in the Xs in place; on failure path_ stays empty and the destructor removes
    // nothing.
    TempFolder() {
        std::string pattern = "/tmp/paths_test_XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        // The path is single-quoted for the shell.
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    std::wstring wide() const { return win::Utf8ToWide(path_); }

private:
    std::string path_;
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, since setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value means the variable is unset for the scope.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // The variable is unset again if it had no value before.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // The name is kept as a pointer, so the caller's string must outlive the object.
    const char* name_;
    std::optional<std::string> old_;
};

void WriteFile(const std::wstring& path) { std::ofstream(win::WideToUtf8(path)) << "x"; }

TEST(Paths, InstallRootIsTheFolderAboveTheProgramsFolder) {
    struct Case {
        std::wstring exe;
        std::wstring root;
    };
    // The root is the folder above the program's folder, with a trailing slash: /Bin/client gives
    // /, while a program at the top level or with no slash gives empty.
    const std::vector<Case> cases = {
        {L"/opt/corvina/Bin/corvina_client", L"/opt/corvina/"},
        {L"/opt/corvina/bin64/corvina_client", L"/opt/corvina/"},
        {L"/home/u/应用/Bin/client", L"/home/u/应用/"},
        {L"/Bin/client", L"/"},
        {L"/client", L""},
        {L"client", L""},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(win::InstallRootOf(c.exe), c.root) << win::WideToUtf8(c.exe);
}

TEST(Paths, ModuleFilePathNamesThisProgram) {
    std::wstring exe = win::ModuleFilePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), L'/');
    EXPECT_NE(exe.find(L"platform_win_tests"), std::wstring::npos);
    // The install root of the test binary must exist as a folder.
    EXPECT_TRUE(win::IsDirectory(win::InstallRootOf(exe)));
}

TEST(Paths, UserDataFolderFollowsXdgDataHome) {
    {
        ScopedEnv data("XDG_DATA_HOME", "/srv/data/");
        // The trailing slash of the variable is dropped.
        EXPECT_EQ(win::UserDataFolder(), L"/srv/data");
    }
    {
        // A relative XDG_DATA_HOME is ignored and HOME/.local/share is used.
        ScopedEnv data("XDG_DATA_HOME", "relative/data");
        ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(win::UserDataFolder(), L"/home/someone/.local/share");
    }
    {
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/someone/");
        // The trailing slash of HOME is not doubled.
        EXPECT_EQ(win::UserDataFolder(), L"/home/someone/.local/share");
    }
}

TEST(Paths, IsDirectoryTellsFoldersFromFiles) {
    TempFolder temp;
    WriteFile(temp.wide() + L"/file");
    EXPECT_TRUE(win::IsDirectory(temp.wide()));
    EXPECT_TRUE(win::IsDirectory(temp.wide() + L"/"));
    EXPECT_FALSE(win::IsDirectory(temp.wide() + L"/file"));
    EXPECT_FALSE(win::IsDirectory(temp.wide() + L"/missing"));
    EXPECT_FALSE(win::IsDirectory(L""));
}

TEST(Paths, MakeDirectoryReportsWhetherTheFolderExists) {
    TempFolder temp;
    WriteFile(temp.wide() + L"/file");
    EXPECT_TRUE(win::MakeDirectory(temp.wide() + L"/new"));
    // A folder that already exists counts as success.
    EXPECT_TRUE(win::MakeDirectory(temp.wide() + L"/new"));
    EXPECT_TRUE(win::MakeDirectory(temp.wide() + L"/新しい"));
    EXPECT_TRUE(win::IsDirectory(temp.wide() + L"/新しい"));
    // An existing file of that name is a failure.
    EXPECT_FALSE(win::MakeDirectory(temp.wide() + L"/file"));
    // Only one level is made, so a missing parent fails.
    EXPECT_FALSE(win::MakeDirectory(temp.wide() + L"/missing/child"));
    EXPECT_FALSE(win::MakeDirectory(L""));
}

TEST(Paths, MakeDirectoriesCreatesEveryLevel) {
    TempFolder temp;
    EXPECT_TRUE(win::MakeDirectories(temp.wide() + L"/a/b/c/"));
    EXPECT_TRUE(win::IsDirectory(temp.wide() + L"/a/b/c"));
    EXPECT_TRUE(win::MakeDirectories(temp.wide() + L"/a/b/c"));
    // An empty path succeeds here, while MakeDirectory fails on it.
    EXPECT_TRUE(win::MakeDirectories(L""));
}

TEST(Paths, MakeDirectoriesKeepsLongPathsWhole) {
    TempFolder temp;
    std::wstring path = temp.wide();
    while (path.size() < 300) path += L"/" + std::wstring(40, L'd');
    ASSERT_GE(path.size(), 300u);
    EXPECT_TRUE(win::MakeDirectories(path));
    EXPECT_TRUE(win::IsDirectory(path));
}

TEST(Paths, MakeDirectoriesFailsBelowAFile) {
    TempFolder temp;
    WriteFile(temp.wide() + L"/file");
    EXPECT_FALSE(win::MakeDirectories(temp.wide() + L"/file/a/b"));
    // Nothing is created below the file.
    EXPECT_FALSE(win::IsDirectory(temp.wide() + L"/file/a"));
}

TEST(Paths, MakeDirectoriesWalksOutermostFirstAndStopsAtAFailure) {
    std::vector<std::wstring> calls;
    // Returns true only for /a, and no make call follows for that level.
    auto missing = [&](const std::wstring& level) {
        calls.push_back(L"is " + level);
        return level == L"/a";
    };
    auto make = [&](const std::wstring& level) {
        calls.push_back(L"make " + level);
        return level != L"/a/b/c";
    };
    // Making /a/b/c fails, so /a/b/c/d is never asked about and the call returns false; the root
    // and the empty level after the trailing slash are never asked about either.
    EXPECT_FALSE(win::MakeDirectoriesWith(L"/a/b/c/d/", missing, make));
    const std::vector<std::wstring> expected = {L"is /a", L"is /a/b", L"make /a/b", L"is /a/b/c", L"make /a/b/c"};
    EXPECT_EQ(calls, expected);
}

}  // namespace
