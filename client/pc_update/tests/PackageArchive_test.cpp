/*
 * Builds zip packages in memory with MakePackage and checks what the reader makes of them:
 * IsSafeEntryName for entry names, fromBytes refusing a package with a reason naming the cause,
 * and unpack handing entries to a PackageSink in package order. An accepted package reports
 * unpackedSize before unpack runs. CRCs are compared only while unpacking, so a corrupted body
 * passes fromBytes and fails unpack.
 */
#include "PackageArchive.h"
#include "PackageNames.h"

#include "PackageMaker.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using packagemaker::MakePackage;
using packagemaker::MakerEntry;
using update::PackageArchive;

// Keeps what unpacking hands over.
class RecordingSink : public update::PackageSink {
public:
    bool directory(const update::PackageEntry& entry) override {
        lines.push_back("dir " + entry.path);
        return true;
    }
    bool beginFile(const update::PackageEntry& entry) override {
        lines.push_back("file " + entry.path + (entry.mode ? " " + std::to_string(*entry.mode) : " -"));
        return true;
    }
    bool write(const char* data, std::size_t length) override {
        // Appends to the line beginFile opened, so each file's bytes follow its name after a
        // colon.
        lines.back() += ":" + std::string(data, length);
        return true;
    }
    bool endFile() override { return true; }

    std::vector<std::string> lines;
};

TEST(PackageNamesTest, OnlyRelativeNamesInsideTheInstallation) {
    // Dots are refused only as whole components, so "a..b" and ".hidden" pass while "..", "./a"
    // and "a/.." fail; one trailing slash marks a folder, but an empty component, as in "a//b" or
    // "a/b//", is refused.
    for (const char* good : {"a.txt", "Bin/corvina_client", "skin/", "a/b/c.xml", "新/文件.txt", "a..b", ".hidden"})
        EXPECT_TRUE(update::IsSafeEntryName(good)) << good;
    for (const char* bad : {"", "/", "/etc/passwd", "../x", "a/../../x", "a/..", "..", "C:/x", "c:x", "a\\b", "..\\x",
                            "a//b", "./a", "a/./b", "a\nb", "a\x01", "a/b//"})
        EXPECT_FALSE(update::IsSafeEntryName(bad)) << bad;
}

TEST(PackageArchiveTest, RefusesHostileOrBrokenPackages) {
    struct Case {
        const char* name;
        std::vector<MakerEntry> entries;
        const char* reason;
    };
    // Each package must be refused with a reason containing the given word; "a.txt/" repeats
    // "a.txt" as a folder, and "file as folder" needs "a" as both a file and the parent of "a/b".
    const Case cases[] = {
        {"absolute", {{"/etc/x", "x"}}, "outside"},
        {"parent", {{"../x", "x"}}, "outside"},
        {"drive", {{"C:/x", "x"}}, "outside"},
        {"backslash", {{"Bin\\x", "x"}}, "outside"},
        {"control", {{"a\tb", "x"}}, "outside"},
        {"symlink", {{"link", "/etc/passwd", S_IFLNK | 0777}}, "link"},
        {"device", {{"dev", "", S_IFCHR | 0600}}, "device"},
        {"fifo", {{"pipe", "", S_IFIFO | 0600}}, "device"},
        {"duplicate", {{"a.txt", "1"}, {"b.txt", "2"}, {"a.txt/", ""}}, "twice"},
        {"file as folder", {{"a", "1"}, {"a/b", "2"}}, "folder"},
        {"encrypted", {{"a.txt", "secret data", std::nullopt, false, true}}, "encrypted"},
        {"empty", {}, "nothing"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(PackageArchive::fromBytes(MakePackage(c.entries), reason)) << c.name;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    }
}

TEST(PackageArchiveTest, RefusesNonZipAndTruncatedBytes) {
    const std::string good = MakePackage({{"a.txt", std::string(5000, 'a')}, {"b.txt", "b"}});
    for (const std::string& bytes : {std::string(), std::string("<html>not found</html>"),
                                     good.substr(0, good.size() / 2), good.substr(0, good.size() - 10)}) {
        std::string reason;
        EXPECT_FALSE(PackageArchive::fromBytes(bytes, reason)) << bytes.size();
        EXPECT_FALSE(reason.empty());
    }
}

TEST(PackageArchiveTest, UnpackingChecksEveryCrc) {
    const std::string payload = "payload-that-is-stored-plainly";
    std::string bytes = MakePackage({{"a.txt", payload, 0100644, true}});
    const std::size_t at = bytes.find(payload);
    ASSERT_NE(at, std::string::npos);
    // XOR with 0x20 turns the fourth payload byte 'l' into 'L', so the headers still parse and
    // only the CRC check in unpack can notice; its reason must name the entry.
    bytes[at + 3] ^= 0x20;
    std::string reason;
    const auto archive = PackageArchive::fromBytes(bytes, reason);
    ASSERT_TRUE(archive) << reason;
    RecordingSink sink;
    EXPECT_FALSE(archive->unpack(sink, reason));
    EXPECT_NE(reason.find("a.txt"), std::string::npos) << reason;
}

TEST(PackageArchiveTest, UnpacksInOrderWithModesLessSpecialBits) {
    const std::string bytes = MakePackage({{"Bin/", "", 040755},
                                           {"Bin/client", "exe", 0104755},
                                           {"skin/a.xml", "<a/>", 0100640},
                                           {"plain.txt", "plain"}});
    std::string reason;
    const auto archive = PackageArchive::fromBytes(bytes, reason);
    ASSERT_TRUE(archive) << reason;
    // 12 is 3 bytes of "exe", 4 of "<a/>" and 5 of "plain"; the folder adds nothing.
    EXPECT_EQ(archive->unpackedSize(), 12u);
    RecordingSink sink;
    ASSERT_TRUE(archive->unpack(sink, reason)) << reason;
    // The folder loses its trailing slash, 0104755 arrives as 0755 with the setuid bit dropped,
    // and the entry without a mode shows "-".
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"dir Bin", "file Bin/client " + std::to_string(0755) + ":exe",
                                                    "file skin/a.xml " + std::to_string(0640) + ":<a/>",
                                                    "file plain.txt -:plain"}));
}

// The sanitizer build checks that a refused package leaves nothing of the
// archive being written behind.
TEST(PackageMakerTest, EntriesTheZipLibraryRefusesThrow) {
    // Both lists repeat a folder name; the second puts a good entry first, so the archive is
    // partly written when MakePackage throws.
    const std::vector<MakerEntry> refused[] = {{{"a/", ""}, {"a/", ""}}, {{"a.txt", "1"}, {"b/", ""}, {"b/", ""}}};
    for (const std::vector<MakerEntry>& entries : refused)
        EXPECT_THROW(MakePackage(entries), std::runtime_error) << entries.back().name;
}

TEST(PackageArchiveTest, DeclaredSizeOfABombIsKnownBeforeUnpacking) {
    // 20 << 20 is 20971520 zero bytes, which compress below 100000 bytes; unpackedSize still
    // reports all 20971520 from the declared sizes.
    const std::string bytes = MakePackage({{"zeros.bin", std::string(20 << 20, '\0')}});
    EXPECT_LT(bytes.size(), 100000u);
    std::string reason;
    const auto archive = PackageArchive::fromBytes(bytes, reason);
    ASSERT_TRUE(archive) << reason;
    EXPECT_EQ(archive->unpackedSize(), 20u << 20);
}

}  // namespace
