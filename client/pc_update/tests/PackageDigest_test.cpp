/*
 * Checks Sha256Hex on strings, and Sha256OfFile on the same bytes written to a temporary file,
 * against the expected hex, and checks that a file that cannot be read gives an empty string.
 */
#include "PackageDigest.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct DigestCase {
    const char* name;
    std::string bytes;
    const char* hex;
};

// A million bytes spans several of the file reader's reads.
const DigestCase kDigestCases[] = {
    {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"million", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(PackageDigestTest, BytesAndFilesGiveTheKnownDigests) {
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "package_digest.bin";
    for (const DigestCase& c : kDigestCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sha256Hex(c.bytes), c.hex);
        {
            // The inner block closes the stream, so every byte is on disk before Sha256OfFile
            // reads the file.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        EXPECT_EQ(Sha256OfFile(path), c.hex);
    }
    std::filesystem::remove(path);
}

TEST(PackageDigestTest, AnUnreadableFileHasNoDigest) {
    EXPECT_EQ(Sha256OfFile(std::filesystem::path(testing::TempDir()) / "no_such_package.zip"), "");
}

}  // namespace
