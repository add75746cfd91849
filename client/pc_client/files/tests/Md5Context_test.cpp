/*
 * Checks CMd5Context's hex digests against known MD5 values. Input is fed whole and in pieces
 * around the 64-byte block size; the tests also check that hexDigest leaves the stream open and
 * how toHex formats bytes.
 */
#include "files/Md5Context.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string DigestOf(const std::string& bytes) {
    CMd5Context context;
    context.update(bytes.data(), static_cast<unsigned>(bytes.size()));
    return context.hexDigest();
}

// Feeds the bytes in updates of at most piece bytes; empty input makes no update at all.
std::string DigestInPieces(const std::string& bytes, size_t piece) {
    CMd5Context context;
    for (size_t offset = 0; offset < bytes.size(); offset += piece) {
        size_t length = std::min(piece, bytes.size() - offset);
        context.update(bytes.data() + offset, static_cast<unsigned>(length));
    }
    return context.hexDigest();
}

std::string EightTimes(const std::string& text) {
    std::string repeated;
    for (int i = 0; i < 8; ++i) repeated += text;
    return repeated;
}

TEST(Md5Context, GivesTheDigestsOfTheRfc1321Suite) {
    const std::vector<std::pair<std::string, std::string>> suite = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {EightTimes("1234567890"), "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, digest] : suite) {
        EXPECT_EQ(DigestOf(input), digest) << input;
        // Pieces of 63, 64 and 65 bytes put update boundaries just before, on and after a block
        // edge.
        for (size_t piece : {1u, 63u, 64u, 65u})
            EXPECT_EQ(DigestInPieces(input, piece), digest) << input << " in pieces of " << piece;
    }
}

TEST(Md5Context, PadsAroundTheBlockBoundary) {
    // 55 bytes still take the length in the same block; 56 need a second one.
    EXPECT_EQ(DigestOf(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    EXPECT_EQ(DigestOf(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    // 64 bytes fill a block exactly, so all of the padding goes into a second block.
    EXPECT_EQ(DigestOf(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
}

TEST(Md5Context, PiecesOfLongInputMatchTheWhole) {
    std::string input;
    // The char casts wrap the values through the byte range; 1000 bytes are 15 whole blocks and 40
    // more.
    for (int i = 0; i < 1000; ++i) input += static_cast<char>(i * 7 + 3);
    const std::string whole = DigestOf(input);
    for (size_t piece : {1u, 63u, 64u, 65u, 999u}) EXPECT_EQ(DigestInPieces(input, piece), whole) << piece;
}

// The bytes are written as escapes so the source file's encoding cannot change them.
TEST(Md5Context, DigestsChineseTextAsItsUtf8Bytes) {
    EXPECT_EQ(DigestOf("\xE4\xBD\xA0\xE5\xA5\xBD"), "7eca689f0d3389d9dea66ae112e5cfd7");
}

TEST(Md5Context, RepeatedDigestIsStableAndLaterDataExtendsTheStream) {
    CMd5Context context;
    context.update("ab", 2);
    EXPECT_EQ(context.hexDigest(), "187ef4436122d1cc2f40dc2b92f0eba0");
    EXPECT_EQ(context.hexDigest(), "187ef4436122d1cc2f40dc2b92f0eba0");
    // hexDigest did not end the stream: the later "c" gives the digest of "abc".
    context.update("c", 1);
    EXPECT_EQ(context.hexDigest(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5Context, ToHexWritesHighHalfFirst) {
    const uint8_t digest[16] = {0x00, 0x01, 0x7f, 0x80, 0xab, 0xcd, 0xef, 0xff,
                                0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x09};
    // Lowercase, two digits per byte, high half first, with leading zeros kept: 0x09 gives "09".
    EXPECT_EQ(CMd5Context::toHex(digest), "00017f80abcdefff1020304050607009");
}

}  // namespace
