/*
 * Tests CHex. Encoding gives upper-case digits until SetUpperCase changes that, and copies keep
 * the setting. Decoding accepts either case, while malformed text yields STATUS_MALFORMED with
 * length 0 and the output untouched. Further tests cover exact capacity checks, GetNeedLen sizes
 * with saturation, null pointers, and use through the CBaseN base class.
 */
#include "crypto/Hex.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

using namespace public_crypt;
using crypto_test::Bytes;
using crypto_test::fromText;

namespace {

// Sizes the output by GetNeedLen and returns only the reported length. A failed Encode is recorded
// as a test failure, but the function still returns.
std::string encode(CHex& codec, const Bytes& plain) {
    Bytes out(codec.GetNeedLen(static_cast<unsigned>(plain.size()), 1));
    unsigned int length = static_cast<unsigned>(out.size());
    EXPECT_EQ(codec.Encode(plain.data(), static_cast<unsigned>(plain.size()), out.data(), &length), 0);
    return std::string(out.begin(), out.begin() + length);
}

TEST(Hex, EncodesUpperCaseUntilToldOtherwise) {
    CHex codec;
    EXPECT_EQ(encode(codec, {0x01, 0xAB}), "01AB");
    // The case is per-object state: 0 switches to lower case and 1 switches back.
    codec.SetUpperCase(0);
    EXPECT_EQ(encode(codec, {0x01, 0xAB}), "01ab");
    codec.SetUpperCase(1);
    EXPECT_EQ(encode(codec, {0x01, 0xAB}), "01AB");
}

TEST(Hex, CopyKeepsTheDigitCase) {
    CHex lower;
    lower.SetUpperCase(0);
    CHex copy(lower);
    EXPECT_EQ(encode(copy, {0xFE}), "fe");
}

TEST(Hex, DecodesEitherCase) {
    CHex codec;
    for (const char* text : {"01ab", "01AB", "01aB"}) {
        unsigned char out[2] = {};
        unsigned int length = sizeof(out);
        ASSERT_EQ(codec.Decode(reinterpret_cast<const unsigned char*>(text), 4, out, &length), 0) << text;
        EXPECT_EQ(length, 2u);
        EXPECT_EQ(out[0], 0x01);
        EXPECT_EQ(out[1], 0xAB);
    }
}

TEST(Hex, MalformedTextGivesSevenAndLengthZero) {
    CHex codec;
    // A non-digit, a space, an odd number of digits and a lone digit. Each must leave length 0 and
    // out untouched.
    for (const char* text : {"0G", "0 ", "abc", "1"}) {
        unsigned char out[4] = {0x55, 0x55, 0x55, 0x55};
        unsigned int length = sizeof(out);
        EXPECT_EQ(codec.Decode(reinterpret_cast<const unsigned char*>(text), static_cast<unsigned>(strlen(text)), out,
                               &length),
                  CBaseN::STATUS_MALFORMED)
            << text;
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(out[0], 0x55) << "nothing written for " << text;
    }
}

TEST(Hex, CapacityChecks) {
    CHex codec;
    const unsigned char plain[3] = {1, 2, 3};
    unsigned char out[6];
    // Hex needs no terminator: GetNeedLen(3, 1) is 6, so capacity 5 fails and length stays 5.
    unsigned int length = 5;
    EXPECT_EQ(codec.Encode(plain, 3, out, &length), CBaseN::STATUS_BUFFER_TOO_SMALL);
    EXPECT_EQ(length, 5u);
    const Bytes text = fromText("010203");
    // Six digits decode to three bytes: capacity 2 fails and 3 succeeds.
    length = 2;
    EXPECT_EQ(codec.Decode(text.data(), 6, out, &length), CBaseN::STATUS_BUFFER_TOO_SMALL);
    length = 3;
    EXPECT_EQ(codec.Decode(text.data(), 6, out, &length), 0);
    EXPECT_EQ(length, 3u);
}

TEST(Hex, NeededLengths) {
    CHex codec;
    EXPECT_EQ(codec.GetNeedLen(3, 1), 6u);
    // Seven digits need 3 bytes; the odd digit adds nothing.
    EXPECT_EQ(codec.GetNeedLen(7, 0), 3u);
    EXPECT_EQ(codec.GetNeedLen(0, 0), 0u);
    // 0x80000000 bytes would need 2^32 digits, which does not fit in 32 bits, so the result
    // saturates.
    EXPECT_EQ(codec.GetNeedLen(0x80000000u, 1), 0xFFFFFFFFu);
}

TEST(Hex, NullPointers) {
    CHex codec;
    unsigned char buffer[8] = {};
    unsigned int length = sizeof(buffer);
    EXPECT_EQ(codec.Encode(nullptr, 1, buffer, &length), CBaseN::STATUS_NULL_POINTER);
    EXPECT_EQ(codec.Encode(buffer, 1, nullptr, &length), CBaseN::STATUS_NULL_POINTER);
    EXPECT_EQ(codec.Encode(buffer, 1, buffer, nullptr), CBaseN::STATUS_NULL_POINTER);
    EXPECT_EQ(codec.Decode(nullptr, 2, buffer, &length), CBaseN::STATUS_NULL_POINTER);
    EXPECT_EQ(codec.Decode(buffer, 2, nullptr, &length), CBaseN::STATUS_NULL_POINTER);
    EXPECT_EQ(codec.Decode(buffer, 2, buffer, nullptr), CBaseN::STATUS_NULL_POINTER);
}

TEST(Hex, ThroughTheCodecInterface) {
    CHex hex;
    // Calls go through the base reference. The 4-byte text buffer fits the four digits exactly,
    // with no room for a terminator.
    CBaseN& codec = hex;
    const unsigned char plain[2] = {0x12, 0xEF};
    unsigned char text[4];
    unsigned int length = sizeof(text);
    ASSERT_EQ(codec.Encode(plain, 2, text, &length), 0);
    unsigned char back[2];
    unsigned int backLength = sizeof(back);
    ASSERT_EQ(codec.Decode(text, length, back, &backLength), 0);
    EXPECT_EQ(back[0], 0x12);
    EXPECT_EQ(back[1], 0xEF);
}

}  // namespace
