/*
 * Checks the two halves of html::ResourcePolicy. The static resolve() turns an address and a base
 * into an absolute URL, or into an empty string. load() returns content only for file URLs below
 * the allowed root. The file test builds a temporary tree with a file inside it, a sibling file
 * beside the root and a symlink leading out, and removes them at the end.
 */
#include "platform/html/ResourcePolicy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using html::ResourcePolicy;
namespace fs = std::filesystem;

TEST(ResourcePolicy, ResolvesAddressesAgainstTheBase) {
    struct Case {
        const char* src;
        const char* base;
        const char* expected;
    };
    // Backslashes become slashes and surrounding spaces are trimmed. Other schemes pass unchanged.
    // A relative address with no base, or an empty address, resolves to an empty string.
    const Case cases[] = {
        {"/opt/app/emotion/1.gif", "", "file:///opt/app/emotion/1.gif"},
        {"/opt/app\\emotion\\1.gif", "", "file:///opt/app/emotion/1.gif"},
        {"file:///opt/app/a.png", "", "file:///opt/app/a.png"},
        {"b.png", "file:///opt/app/html/page.html", "file:///opt/app/html/b.png"},
        {"img/b.png", "http://example.com/dir/page.html", "http://example.com/dir/img/b.png"},
        {"/b.png", "http://example.com/dir/page.html", "http://example.com/b.png"},
        {"chatid://1001", "file:///opt/app/", "chatid://1001"},
        {"  http://example.com/x  ", "", "http://example.com/x"},
        {"relative.png", "", ""},
        {"", "file:///opt/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourcePolicy::resolve(c.src, c.base), c.expected) << c.src << " against " << c.base;
}

TEST(ResourcePolicy, ReadsLocalFilesOnlyBelowTheRoot) {
    // The process id keeps concurrent runs of this test from sharing one folder.
    fs::path root = fs::temp_directory_path() / ("html_policy_" + std::to_string(::getpid()));
    fs::create_directories(root / "emotion");
    std::ofstream(root / "emotion" / "1.gif") << "GIF89a";
    // The sibling's name begins with the root's full path, so it is refused only if the path is
    // compared by whole components.
    std::ofstream(root.string() + "_sibling.txt") << "secret";
    // A link inside the root that leads to /etc; reading through it must be refused just like a
    // direct path outside the root.
    fs::create_symlink("/etc", root / "escape");

    ResourcePolicy policy;
    // Before setAllowedRoot no file is readable, not even one that will later be inside the root.
    EXPECT_FALSE(policy.load(ResourcePolicy::fileUrl(root / "emotion" / "1.gif"))) << "no root, no files";
    policy.setAllowedRoot(root);
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {ResourcePolicy::fileUrl(root / "emotion" / "1.gif"), true},
        {"file://localhost" + (root / "emotion" / "1.gif").string(), true},
        {ResourcePolicy::fileUrl(root / "emotion" / ".." / ".." / "etc" / "hostname"), false},
        {ResourcePolicy::fileUrl(root.string() + "_sibling.txt"), false},
        {ResourcePolicy::fileUrl(root / "escape" / "hostname"), false},
        {"file://otherhost" + (root / "emotion" / "1.gif").string(), false},
        {"file:///etc/hostname", false},
        {"http://127.0.0.1:1/x.png", false},
        {"chatid://5", false},
    };
    for (const auto& c : cases) EXPECT_EQ(policy.load(c.url).has_value(), c.allowed) << c.url;
    fs::remove_all(root);
    fs::remove(root.string() + "_sibling.txt");
}

}  // namespace
