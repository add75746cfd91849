/*
 * Tests CBase64 against the RFC 4648 vectors in both directions and checks its buffer contract.
 * The length argument carries the capacity in and the bytes written out. Encode writes a zero byte
 * after the text and needs room for it. Separate statuses cover a short buffer, malformed text and
 * null pointers, and GetNeedLen must saturate rather than wrap.
 */
#include "crypto/Base64.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

using namespace public_crypt;
using crypto_test::Bytes;
using crypto_test::fromText;

namespace {

// One RFC 4648 vector: the plain bytes and their exact Base64 text.
struct EncodeCase {
    std::string plain;
    std::string text;
};

class Base64Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Base64Encode, WritesTextAndTerminatingZero) {
    const EncodeCase& c = GetParam();
    CBase64 codec;
    const unsigned char* plain = reinterpret_cast<const unsigned char*>(c.plain.c_str());
    const unsigned plainLength = static_cast<unsigned>(c.plain.size());
    // Sized exactly by GetNeedLen, which counts the zero byte, and filled with 0xEE so that the
    // last check proves Encode wrote that zero itself.
    Bytes out(codec.GetNeedLen(plainLength, 1), 0xEE);
    unsigned int length = static_cast<unsigned>(out.size());
    ASSERT_EQ(codec.Encode(plain, plainLength, out.data(), &length), 0);
    EXPECT_EQ(length, c.text.size());
    EXPECT_EQ(std::string(out.begin(), out.begin() + length), c.text);
    EXPECT_EQ(out[length], 0);
}

TEST_P(Base64Encode, DecodesBack) {
    const EncodeCase& c = GetParam();
    CBase64 codec;
    // Decoding gets only a few bytes of slack over the plain size, not the codec's own estimate.
    Bytes out(c.plain.size() + 3);
    unsigned int length = static_cast<unsigned>(out.size());
    const unsigned char* text = reinterpret_cast<const unsigned char*>(c.text.c_str());
    ASSERT_EQ(codec.Decode(text, static_cast<unsigned>(c.text.size()), out.data(), &length), 0);
    EXPECT_EQ(std::string(out.begin(), out.begin() + length), c.plain);
}

// RFC 4648 section 10.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Encode,
                         ::testing::Values(EncodeCase{"", ""}, EncodeCase{"f", "Zg=="}, EncodeCase{"fo", "Zm8="},
                                           EncodeCase{"foo", "Zm9v"}, EncodeCase{"foob", "Zm9vYg=="},
                                           EncodeCase{"fooba", "Zm9vYmE="}, EncodeCase{"foobar", "Zm9vYmFy"}),
                         [](const auto& info) { return "length" + std::to_string(info.param.plain.size()); });

// Three bytes make four symbols plus the zero. Capacity 4 fails and leaves length at 4; capacity 5
// succeeds and reports 4, because the zero is not counted.
TEST(Base64, EncodeNeedsRoomForTheZeroByte) {
    CBase64 codec;
    const unsigned char plain[3] = {1, 2, 3};
    unsigned char out[5];
    unsigned int length = 4;
    EXPECT_EQ(codec.Encode(plain, 3, out, &length), CBaseN::STATUS_BUFFER_TOO_SMALL);
    EXPECT_EQ(length, 4u);
    length = 5;
    EXPECT_EQ(codec.Encode(plain, 3, out, &length), 0);
    EXPECT_EQ(length, 4u);
}

// Even an empty input writes the zero byte, so capacity 0 is too small.
TEST(Base64, EmptyInputNeedsCapacityOne) {
    CBase64 codec;
    const unsigned char plain[1] = {};
    unsigned char out[1] = {0x55};
    unsigned int length = 0;
    EXPECT_EQ(codec.Encode(plain, 0, out, &length), CBaseN::STATUS_BUFFER_TOO_SMALL);
    length = 1;
    EXPECT_EQ(codec.Encode(plain, 0, out, &length), 0);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(out[0], 0);
}

TEST(Base64, NeededLengths) {
    CBase64 codec;
    EXPECT_EQ(codec.GetNeedLen(3, 1), 5u);
    EXPECT_EQ(codec.GetNeedLen(0, 1), 1u);
    // Decode estimates are upper bounds rather than exact sizes: eight symbols decode to at most
    // six bytes, yet 9 is asked.
    EXPECT_EQ(codec.GetNeedLen(4, 0), 4u);
    EXPECT_EQ(codec.GetNeedLen(8, 0), 9u);
    // An empty text needs nothing, rather than a wrapped-around huge size.
    EXPECT_EQ(codec.GetNeedLen(0, 0), 0u);
    // One symbol carries six bits, less than a byte, so nothing can come out.
    EXPECT_EQ(codec.GetNeedLen(1, 0), 0u);
    // Sizes that do not fit saturate instead of wrapping to a small capacity.
    EXPECT_EQ(codec.GetNeedLen(0xFFFFFFFFu, 1), 0xFFFFFFFFu);
    EXPECT_EQ(codec.GetNeedLen(0xFFFFFFFFu, 0), 0xFFFFFFFFu);
}

TEST(Base64, DecodeSkipsBlanksAndLineBreaks) {
    CBase64 codec;
    // Spaces, tabs, CR and LF anywhere in the text are skipped.
    const Bytes text = fromText(" Zm9v\r\nYm\tFy \n");
    unsigned char out[16];
    unsigned int length = sizeof(out);
    ASSERT_EQ(codec.Decode(text.data(), static_cast<unsigned>(text.size()), out, &length), 0);
    EXPECT_EQ(std::string(out, out + length), "foobar");
}

TEST(Base64, DecodeReportsFullOutputAfterEarlierGroups) {
    CBase64 codec;
    const Bytes text = fromText("Zm9vYmFy");
    // There is room for five of the six bytes. The call fails, yet the first group's bytes are
    // already written and length still reads 5.
    unsigned char out[5] = {};
    unsigned int length = sizeof(out);
    EXPECT_EQ(codec.Decode(text.data(), static_cast<unsigned>(text.size()), out, &length),
              CBaseN::STATUS_BUFFER_TOO_SMALL);
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(std::string(out, out + 3), "foo");
}

TEST(Base64, MalformedTexts) {
    const char* malformed[] = {
        "Zm9",       // ends inside a group
        "Z",         // one symbol
        "Z===",      // padding leaves less than a byte
        "Zm=v",      // padding inside a group
        "Zg==Zg==",  // symbols after a padded group
        "Zg==Z",
    };
    CBase64 codec;
    for (const char* text : malformed) {
        unsigned char out[16];
        unsigned int length = sizeof(out);
        EXPECT_EQ(codec.Decode(reinterpret_cast<const unsigned char*>(text), static_cast<unsigned>(strlen(text)), out,
                               &length),
                  CBaseN::STATUS_MALFORMED)
            << text;
    }
}

TEST(Base64, NullPointers) {
    CBase64 codec;
    unsigned char buffer[8] = {};
    unsigned int length = sizeof(buffer);
    // Each null pointer gives STATUS_NULL_POINTER, and the last check shows that none of these
    // calls changes length.
    EXPECT_EQ(codec.Encode(nullptr, 1, buffer, &length), CBaseN::STATUS_NULL_POINTER);
    EXPECT_EQ(codec.Encode(buffer, 1, nullptr, &length), CBaseN::STATUS_NULL_POINTER);
    EXPECT_EQ(codec.Encode(buffer, 1, buffer, nullptr), CBaseN::STATUS_NULL_POINTER);
    EXPECT_EQ(codec.Decode(nullptr, 1, buffer, &length), CBaseN::STATUS_NULL_POINTER);
    EXPECT_EQ(codec.Decode(buffer, 1, nullptr, &length), CBaseN::STATUS_NULL_POINTER);
    EXPECT_EQ(codec.Decode(buffer, 1, buffer, nullptr), CBaseN::STATUS_NULL_POINTER);
    EXPECT_EQ(length, sizeof(buffer));
}

TEST(Base64, AllByteValuesRoundTrip) {
    CBase64 codec;
    const Bytes plain = crypto_test::counting(256);
    // Every byte value from 0 to 255 goes through. back is trimmed to the decoded length because
    // the decode estimate can be larger.
    Bytes text(codec.GetNeedLen(256, 1));
    unsigned int textLength = static_cast<unsigned>(text.size());
    ASSERT_EQ(codec.Encode(plain.data(), 256, text.data(), &textLength), 0);
    Bytes back(codec.GetNeedLen(textLength, 0));
    unsigned int backLength = static_cast<unsigned>(back.size());
    ASSERT_EQ(codec.Decode(text.data(), textLength, back.data(), &backLength), 0);
    back.resize(backLength);
    EXPECT_EQ(back, plain);
}

}  // namespace
