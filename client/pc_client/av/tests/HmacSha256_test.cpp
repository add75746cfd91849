/*
 * Checks SHA-256 and HMAC-SHA-256 against known vectors. Output is cut to the capacity given. Keys
 * longer than 64 bytes are hashed first and 64-byte keys are not. Null pointers or zero capacity
 * write nothing and return 0. The hex form is always 64 lowercase digits.
 */
#include "av/HmacSha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Repeat(unsigned char byte, size_t count) { return Bytes(count, byte); }

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// High nibble first and always two digits per byte, so leading zeros stay.
std::string Hex(const unsigned char* data, size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < length; ++i) {
        hex += digits[data[i] >> 4];
        hex += digits[data[i] & 15];
    }
    return hex;
}

// Hexes only the bytes HmacSha256 reports written: with capacity 16, 32 digits.
std::string Hmac(const Bytes& key, const Bytes& message, size_t capacity = 32) {
    unsigned char out[32] = {};
    const size_t written = HmacSha256(key.data(), key.size(), message.data(), message.size(), out, capacity);
    return Hex(out, written);
}

struct HmacCase {
    const char* name;
    Bytes key;
    Bytes message;
    size_t capacity;
    std::string expected;
};

// RFC 4231, cases 1 to 7 (case 5 truncated to 128 bits).
TEST(HmacSha256, Rfc4231Cases) {
    // Case 4's key is the 25 bytes 1 to 25.
    Bytes key4;
    for (unsigned char b = 1; b <= 25; ++b) {
        key4.push_back(b);
    }
    const std::vector<HmacCase> cases = {
        {"1", Repeat(0x0b, 20), Text("Hi There"), 32,
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"2", Text("Jefe"), Text("what do ya want for nothing?"), 32,
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"3", Repeat(0xaa, 20), Repeat(0xdd, 50), 32,
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"4", key4, Repeat(0xcd, 50), 32, "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"5", Repeat(0x0c, 20), Text("Test With Truncation"), 16, "a3b6167473100ee06e0c796c2955552b"},
        {"6", Repeat(0xaa, 131), Text("Test Using Larger Than Block-Size Key - Hash Key First"), 32,
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"7", Repeat(0xaa, 131),
         Text("This is a test using a larger than block-size key and a larger than block-size data. The key needs "
              "to be hashed before being used by the HMAC algorithm."),
         32, "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const HmacCase& c : cases) {
        EXPECT_EQ(c.expected, Hmac(c.key, c.message, c.capacity)) << "case " << c.name;
    }
}

TEST(HmacSha256, DigestOfAbcAsFips180Gives) {
    const Bytes abc = Text("abc");
    unsigned char out[32] = {};
    // With room for 8 bytes, the digest is cut to its first 8 bytes.
    ASSERT_EQ(32u, Sha256Digest(abc.data(), abc.size(), out, sizeof out));
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", Hex(out, 32));
    unsigned char part[8] = {};
    ASSERT_EQ(8u, Sha256Digest(abc.data(), abc.size(), part, sizeof part));
    EXPECT_EQ("ba7816bf8f01cfea", Hex(part, 8));
}

// A 64-byte key is used as it is; a 65-byte one is hashed first.
TEST(HmacSha256, KeysOfABlockAndLonger) {
    Bytes key64;
    for (unsigned char b = 0; b < 64; ++b) {
        key64.push_back(b);
    }
    Bytes key65 = key64;
    key65.push_back(64);
    EXPECT_EQ("a5347accf12c5c3edf87ddb44e5b3a1c6957591c7092e527c2e63a5e48f8ebc5", Hmac(key64, Text("msg")));
    EXPECT_EQ("0b4330970a8c3347598324cd9a56100c0c95ad46a30ae4de0011a39cc6c31dfe", Hmac(key65, Text("msg")));
    Bytes digest65(32);
    Sha256Digest(key65.data(), key65.size(), digest65.data(), digest65.size());
    // A 65-byte key gives the same result as its own digest, so it was hashed first.
    EXPECT_EQ(Hmac(digest65, Text("msg")), Hmac(key65, Text("msg")));
    Bytes digest64(32);
    Sha256Digest(key64.data(), key64.size(), digest64.data(), digest64.size());
    // A 64-byte key is not hashed, so its digest as key gives a different result.
    EXPECT_NE(Hmac(digest64, Text("msg")), Hmac(key64, Text("msg")));
}

TEST(HmacSha256, NullPointersAndNoRoomWriteNothing) {
    const unsigned char key[] = {1, 2};
    const unsigned char message[] = {3};
    unsigned char out[32];
    // Filled with 0x77, so any byte written would show in the last check.
    std::fill(std::begin(out), std::end(out), 0x77);
    EXPECT_EQ(0u, HmacSha256(nullptr, 2, message, 1, out, 32));
    EXPECT_EQ(0u, HmacSha256(key, 2, nullptr, 1, out, 32));
    EXPECT_EQ(0u, HmacSha256(key, 2, message, 1, nullptr, 32));
    EXPECT_EQ(0u, HmacSha256(key, 2, message, 1, out, 0));
    EXPECT_EQ(0u, Sha256Digest(nullptr, 1, out, 32));
    EXPECT_EQ(0u, Sha256Digest(message, 1, nullptr, 32));
    EXPECT_EQ(0u, Sha256Digest(message, 1, out, 0));
    EXPECT_EQ(Bytes(32, 0x77), Bytes(std::begin(out), std::end(out)));
}

TEST(HmacSha256, HexIsAlways64LowercaseDigitsWithLeadingZeros) {
    EXPECT_EQ("b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad", HmacSha256Hex("", ""));
    // The first byte of this signature is 0x02.
    EXPECT_EQ("0297a5b9f55988cba5f01bec29b450898880f7bfebae637abd2fe06b12a61b1e", HmacSha256Hex("k", "421700000003"));
    // A 200-byte key still gives 64 digits.
    EXPECT_EQ(64u, HmacSha256Hex(std::string(200, 'x'), "m").size());
}

}  // namespace
