/*
 * Tests CCipherFile's file framing and error handling in a per-test scratch folder, keyed with a
 * fixed 15-character text. As these tests read it, an enciphered file is a four-byte little-endian
 * length of what follows, one pad-count byte, then cipher text in 16-byte blocks, with the plain
 * text padded to a whole block. Each test enciphers or writes a file, checks the bytes on disk and
 * reads them back. It also checks that damaged frames, wrong keys, null or missing paths and
 * failed writes give -1 and leave files unchanged.
 */
#include "files/CipherFile.h"
#include "files/FileKey.h"
#include "TestFolderName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char kKey[] = "0123456789abcde";

class CipherFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and tests apart; removing first clears
        // anything an aborted run left behind.
        m_dir = fs::temp_directory_path() / ("cipher_file_test." + std::to_string(::getpid()) + "." + TestFolderName());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // setKey must succeed before encryptFile or readFile can work, as
        // UnkeyedObjectAndNullPathsFail shows.
        ASSERT_EQ(m_cipher.setKey(kKey), 0);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const char* name) const { return (m_dir / name).string(); }
    std::string write(const std::string& bytes, const char* name = "file.xml") {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The top byte is made unsigned before the shift by 24 so it never shifts into an int's sign
    // bit; the caller must pass at least four bytes.
    static unsigned lengthField(const std::string& bytes) {
        return static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8 |
               static_cast<unsigned char>(bytes[2]) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[3])) << 24;
    }

    fs::path m_dir;
    CCipherFile m_cipher;
};

struct SizeCase {
    size_t plainLength;
    size_t fileLength;
    // The byte after the length field: how many padding bytes end the last block.
    unsigned padCount;
};

class CipherFileSizeTest : public CipherFileTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CipherFileSizeTest, EnciphersInPlaceAndReadsBack) {
    const SizeCase& c = GetParam();
    std::string plain(c.plainLength, '\0');
    for (size_t i = 0; i < plain.size(); ++i) {
        plain[i] = static_cast<char>('a' + i % 26);
    }
    const std::string file = write(plain);
    ASSERT_EQ(m_cipher.encryptFile(file.c_str()), 0);

    const std::string stored = read(file);
    ASSERT_EQ(stored.size(), c.fileLength);
    EXPECT_EQ(lengthField(stored), c.fileLength - 4);
    EXPECT_EQ(static_cast<unsigned char>(stored[4]), c.padCount);

    CCipherBuffer out;
    ASSERT_EQ(m_cipher.readFile(file.c_str(), out), 0);
    ASSERT_EQ(out.length(), plain.size());
    EXPECT_EQ(std::memcmp(out.data(), plain.data(), plain.size()), 0);
    for (unsigned i = 0; i < c.padCount; ++i) {
        // The pad bytes stay in the buffer's storage past length(), deciphered to zero.
        EXPECT_EQ(out.storage()[plain.size() + i], 0) << i;
    }
}

// 100 plain bytes take 12 pad bytes to fill seven blocks (112), so the file is 4 + 1 + 112 = 117
// bytes with length field 113; 32 bytes fill two blocks with no pad (37); empty text has no cipher
// text at all (5); 1 and 17 bytes each take 15 pad bytes (21 and 37).
INSTANTIATE_TEST_SUITE_P(Cases, CipherFileSizeTest,
                         ::testing::Values(SizeCase{100, 117, 12}, SizeCase{32, 37, 0}, SizeCase{0, 5, 0},
                                           SizeCase{1, 21, 15}, SizeCase{17, 37, 15}),
                         [](const auto& info) { return "plain" + std::to_string(info.param.plainLength); });

TEST_F(CipherFileTest, EmptyPlainFileGivesTheFiveByteFile) {
    const std::string file = write("");
    ASSERT_EQ(m_cipher.encryptFile(file.c_str()), 0);
    // The length field of 1 counts only the pad byte, which is 0.
    EXPECT_EQ(read(file), std::string("\x01\0\0\0\0", 5));
}

TEST_F(CipherFileTest, RejectsDamagedFilesWithAnEmptyBuffer) {
    const std::string good = write(std::string(100, 'x'), "good.xml");
    ASSERT_EQ(m_cipher.encryptFile(good.c_str()), 0);
    const std::string bytes = read(good);

    std::string badPad = bytes;
    // readFile rejects a count of 16; valid files show counts from 0 to 15.
    badPad[4] = 16;
    std::string oddFrame = bytes.substr(0, bytes.size() - 1);
    // Drops the last cipher byte but rewrites the low length byte to match (116 - 4 = 112), so
    // only the whole-block rule is broken.
    oddFrame[0] = static_cast<char>(oddFrame.size() - 4);
    const std::string cases[] = {
        bytes + "x",                           // one byte too long
        bytes.substr(0, bytes.size() - 1),     // one byte too short
        bytes.substr(0, 3),                    // no whole length field
        std::string("\0\0\0\0", 4),            // no frame at all
        badPad,                                // pad count of a whole block
        oddFrame,                              // cipher text not whole blocks
        std::string("\x02\0\0\0\x01\x00", 6),  // pad larger than the cipher text
        std::string("\x01\0\0\0\x05", 5),      // pad count with no cipher text
    };
    for (const std::string& damaged : cases) {
        const std::string file = write(damaged, "damaged.xml");
        CCipherBuffer out;
        // The buffer starts at 8 bytes, so each case shows that a failed read empties it.
        out.reserve(8);
        out.setLength(8);
        EXPECT_EQ(m_cipher.readFile(file.c_str(), out), -1) << damaged.size();
        EXPECT_EQ(out.length(), 0u);
    }
}

TEST_F(CipherFileTest, WrongKeyIsCaughtByThePaddingOrGivesOtherBytes) {
    // 40 bytes, so the last block carries 8 pad bytes, and under the other key readFile rejects
    // them.
    const std::string plain = "<root><config port=\"1\" host=\"h\"/></root>";
    const std::string file = write(plain);
    ASSERT_EQ(m_cipher.encryptFile(file.c_str()), 0);
    CCipherFile other;
    ASSERT_EQ(other.setKey("another-key-xyz"), 0);
    CCipherBuffer out;
    EXPECT_EQ(other.readFile(file.c_str(), out), -1);
    EXPECT_EQ(out.length(), 0u);

    // 32 bytes need no pad, so nothing exposes the wrong key and the read succeeds with different
    // bytes.
    const std::string whole = write(std::string(32, 'q'), "whole.xml");
    ASSERT_EQ(m_cipher.encryptFile(whole.c_str()), 0);
    ASSERT_EQ(other.readFile(whole.c_str(), out), 0);
    ASSERT_EQ(out.length(), 32u);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(out.data()), 32), std::string(32, 'q'));
}

TEST_F(CipherFileTest, UnkeyedObjectAndNullPathsFail) {
    CCipherFile unkeyed;
    const std::string file = write("<a/>");
    CCipherBuffer out;
    EXPECT_EQ(unkeyed.encryptFile(file.c_str()), -1);
    EXPECT_EQ(read(file), "<a/>");
    EXPECT_EQ(unkeyed.readFile(file.c_str(), out), -1);
    EXPECT_EQ(m_cipher.readFile(nullptr, out), -1);
    EXPECT_EQ(m_cipher.encryptFile(nullptr), -1);
    EXPECT_EQ(m_cipher.writeFile(nullptr, "x"), -1);
    EXPECT_EQ(m_cipher.setKey(nullptr), -1);
}

TEST_F(CipherFileTest, FailedWritesLeaveFilesAsTheyWere) {
    const std::string missing = path("missing.xml");
    EXPECT_EQ(m_cipher.encryptFile(missing.c_str()), -1);
    // Enciphering a missing path must not create it.
    EXPECT_FALSE(fs::exists(missing));

    const std::string readOnly = write("<a/>", "readonly.xml");
    ::chmod(readOnly.c_str(), 0444);
    EXPECT_EQ(m_cipher.encryptFile(readOnly.c_str()), -1);
    EXPECT_EQ(m_cipher.writeFile(readOnly.c_str(), "<b/>"), -1);
    EXPECT_EQ(read(readOnly), "<a/>");

    EXPECT_EQ(m_cipher.writeFile(path("no/such/folder.xml").c_str(), "<b/>"), -1);
    // Only readonly.xml may remain: the failed writes left no other file, partial or temporary, in
    // the folder.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        EXPECT_EQ(entry.path().filename(), "readonly.xml");
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(CipherFileTest, WriteFileReplacesAndKeepsPermissions) {
    const std::string file = write("old", "device.xml");
    ::chmod(file.c_str(), 0640);
    ASSERT_EQ(m_cipher.writeFile(file.c_str(), "<root/>"), 0);
    // writeFile replaced the contents but kept the 0640 mode set above.
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    CCipherBuffer out;
    ASSERT_EQ(m_cipher.readFile(file.c_str(), out), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data()), out.length()), "<root/>");
}

TEST_F(CipherFileTest, RawAndPlainReads) {
    const std::string file = write(std::string(20, 'z'));
    CCipherBuffer plain;
    ASSERT_EQ(m_cipher.readPlainFile(file.c_str(), plain), 0);
    EXPECT_EQ(plain.length(), 20u);
    ASSERT_EQ(m_cipher.encryptFile(file.c_str()), 0);
    CCipherBuffer raw;
    ASSERT_EQ(m_cipher.readRawFile(file.c_str(), raw), 0);
    // 20 plain bytes take 12 pad bytes to fill 32; the raw read gives the 33 bytes after the
    // length field, pad count first.
    EXPECT_EQ(raw.length(), 33u);
    EXPECT_EQ(raw.data()[0], 12);
    EXPECT_EQ(m_cipher.readPlainFile(path("missing").c_str(), plain), -1);
    EXPECT_EQ(m_cipher.readRawFile(path("missing").c_str(), raw), -1);
}

TEST_F(CipherFileTest, KeyIsTheFirstSixteenBytesOfTheText) {
    const std::string file = write("same key bytes");
    ASSERT_EQ(m_cipher.encryptFile(file.c_str()), 0);
    CCipherFile longer;
    // Its first 16 bytes, embedded zero included, are kKey's 15 characters and terminator, so it
    // is the same key.
    ASSERT_EQ(longer.setKey("0123456789abcde\0ignored"), 0);
    CCipherBuffer out;
    EXPECT_EQ(longer.readFile(file.c_str(), out), 0);
    CCipherFile shorter;
    // One character shorter gives another key, and the 14-byte text's 2 pad bytes make the read
    // fail.
    ASSERT_EQ(shorter.setKey("0123456789abcd"), 0);
    EXPECT_EQ(shorter.readFile(file.c_str(), out), -1);
}

TEST(FileKey, IsFifteenCharactersAndAZero) {
    const CFileKey key;
    // kLength counts the characters without the terminating zero.
    EXPECT_EQ(std::strlen(key.text()), CFileKey::kLength);
    CCipherFile cipher;
    EXPECT_EQ(cipher.setKey(key.text()), 0);
}

}  // namespace
