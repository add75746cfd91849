/*
 * Tests CRijndael's framed Encrypt and Decrypt, where a frame is one pad-count byte followed by
 * the input, zero-padded to whole blocks and run through the object's mode. frame sizes its buffer
 * from GetNeedLen and expects the call to fill it exactly. unframe gives Decrypt a buffer the size
 * of the frame and trims it to the returned plain length. The cases cover frame length per input
 * length, equality with EncryptBlockN over the padded input, round trips across key and block
 * sizes, the -1 and -2 error returns, and the chain carried between frames.
 */
#include "crypto/Rijndael.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

using namespace public_crypt;
using crypto_test::Bytes;
using crypto_test::counting;

namespace {

Bytes frame(CRijndael& cipher, const Bytes& plain) {
    // One byte for the pad count plus the rounded-up input; max clamps a -1 from GetNeedLen to 0
    // so the size stays small. For example, 20 bytes need 32, so the buffer is 33.
    Bytes out(1 + std::max(cipher.GetNeedLen(static_cast<int>(plain.size())), 0));
    const int length = cipher.Encrypt(plain.data(), static_cast<unsigned>(plain.size()), out.data(),
                                      static_cast<unsigned>(out.size()));
    // Encrypt returns the whole frame length, pad byte included.
    EXPECT_EQ(length, static_cast<int>(out.size()));
    return out;
}

Bytes unframe(CRijndael& cipher, const Bytes& framed) {
    // Decrypt requires room for the full frame length rather than just the plain text, so out
    // matches the frame's size.
    Bytes out(framed.size());
    const int length = cipher.Decrypt(framed.data(), static_cast<unsigned>(framed.size()), out.data(),
                                      static_cast<unsigned>(out.size()));
    EXPECT_GE(length, 0);
    // A negative error return leaves an empty result instead of a huge resize.
    out.resize(std::max(length, 0));
    return out;
}

// inputLength bytes go in; frameLength is the expected total including the pad byte, and padCount
// is the expected first byte.
struct FrameCase {
    unsigned inputLength;
    int frameLength;
    int padCount;
};

class Block16Frame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(Block16Frame, LengthAndPadCount) {
    const Bytes key = counting(16);
    CRijndael cipher(key.data(), nullptr, CRijndael::ECB, 16, 16);
    const Bytes framed = frame(cipher, counting(GetParam().inputLength, 1));
    EXPECT_EQ(static_cast<int>(framed.size()), GetParam().frameLength);
    EXPECT_EQ(framed[0], GetParam().padCount);
}

// The pad count is (16 - n % 16) % 16. For 17 bytes, 15 zeros fill out two blocks, giving 1 + 32 =
// 33. Zero bytes give a frame holding only the pad byte.
INSTANTIATE_TEST_SUITE_P(Lengths, Block16Frame,
                         ::testing::Values(FrameCase{0, 1, 0}, FrameCase{1, 17, 15}, FrameCase{15, 17, 1},
                                           FrameCase{16, 17, 0}, FrameCase{17, 33, 15}, FrameCase{31, 33, 1},
                                           FrameCase{32, 33, 0}, FrameCase{33, 49, 15}),
                         [](const auto& info) { return "input" + std::to_string(info.param.inputLength); });

TEST(RijndaelFrame, CipherTextIsTheModeOverTheZeroPaddedInput) {
    const Bytes key = counting(16);
    const Bytes chain = counting(16, 0x30);
    const Bytes plain = counting(20, 1);
    Bytes padded = plain;
    // Zero-pads to two blocks: 20 bytes plus 12 zeros.
    padded.resize(32, 0);
    for (int mode : {CRijndael::ECB, CRijndael::CBC, CRijndael::CFB}) {
        CRijndael framer(key.data(), chain.data(), mode, 16, 16);
        // A second object with the same key and chain, so both start from the same chain.
        CRijndael blocks(key.data(), chain.data(), mode, 16, 16);
        const Bytes framed = frame(framer, plain);
        Bytes expected(32);
        ASSERT_EQ(blocks.EncryptBlockN(padded.data(), expected.data(), 32), 0);
        // Skips the pad-count byte.
        EXPECT_EQ(Bytes(framed.begin() + 1, framed.end()), expected) << "mode " << mode;
    }
}

struct RoundTripCase {
    int keyLength;
    int blockSize;
    int mode;
};

// Any other value is named ECB.
const char* ModeName(int mode) { return mode == CRijndael::CBC ? "CBC" : mode == CRijndael::CFB ? "CFB" : "ECB"; }

class FrameRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(FrameRoundTrip, LengthsAroundTheBlockSize) {
    const RoundTripCase c = GetParam();
    const Bytes key = counting(c.keyLength, 0x10);
    const Bytes chain = counting(c.blockSize, 0xC0);
    const unsigned b = static_cast<unsigned>(c.blockSize);
    // The lengths sit at 16-byte edges and at the edges of the case's own block size. Each length
    // uses fresh objects, so the chain starts anew.
    for (unsigned length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, b - 1, b, b + 1, 2 * b + 1}) {
        CRijndael encipher(key.data(), chain.data(), c.mode, c.keyLength, c.blockSize);
        CRijndael decipher(key.data(), chain.data(), c.mode, c.keyLength, c.blockSize);
        const Bytes plain = counting(length, 0x41);
        const Bytes framed = frame(encipher, plain);
        // Rounds up to whole blocks: with b = 24 and 25 bytes, (25 + 23) / 24 * 24 = 48, so the
        // frame is 49.
        EXPECT_EQ(framed.size(), 1 + (length + b - 1) / b * b) << length;
        EXPECT_EQ(unframe(decipher, framed), plain) << length;
    }
}

// Includes cases where key and block sizes differ, such as a 32-byte key with a 24-byte block.
INSTANTIATE_TEST_SUITE_P(SizesAndModes, FrameRoundTrip,
                         ::testing::Values(RoundTripCase{16, 16, CRijndael::ECB}, RoundTripCase{16, 16, CRijndael::CBC},
                                           RoundTripCase{16, 16, CRijndael::CFB}, RoundTripCase{24, 24, CRijndael::CBC},
                                           RoundTripCase{32, 24, CRijndael::ECB}, RoundTripCase{32, 32, CRijndael::CFB},
                                           RoundTripCase{16, 32, CRijndael::CBC}),
                         [](const auto& info) {
                             return "key" + std::to_string(info.param.keyLength) + "_block" +
                                    std::to_string(info.param.blockSize) + "_" + ModeName(info.param.mode);
                         });

TEST(RijndaelFrame, Block32PadsToThirtyTwo) {
    const Bytes key = counting(32);
    CRijndael cipher(key.data(), nullptr, CRijndael::ECB, 32, 32);
    const Bytes framed = frame(cipher, {0x42});
    EXPECT_EQ(framed.size(), 33u);
    // One byte in a 32-byte block leaves 31 pad bytes.
    EXPECT_EQ(framed[0], 31);
    EXPECT_EQ(cipher.GetNeedLen(1), 32);
    // 33 bytes round up to two 32-byte blocks.
    EXPECT_EQ(cipher.GetNeedLen(33), 64);
}

TEST(RijndaelFrame, NeedLenEdges) {
    const Bytes key = counting(16);
    CRijndael cipher(key.data(), nullptr, CRijndael::ECB, 16, 16);
    EXPECT_EQ(cipher.GetNeedLen(0), 0);
    // Zero and negative lengths need no room.
    EXPECT_EQ(cipher.GetNeedLen(-5), 0);
    EXPECT_EQ(cipher.GetNeedLen(16), 16);
    EXPECT_EQ(cipher.GetNeedLen(17), 32);
    // Rounding 0x7FFFFFFF up to a multiple of 16 would pass the int maximum, so the call reports
    // -1.
    EXPECT_EQ(cipher.GetNeedLen(0x7FFFFFFF), -1);
}

TEST(RijndaelFrame, EncryptNeedsRoomForTheWholeFrame) {
    const Bytes key = counting(16);
    CRijndael cipher(key.data(), nullptr, CRijndael::ECB, 16, 16);
    const Bytes plain = counting(16);
    Bytes out(17, 0xCC);
    // 16 bytes of room for a 17-byte frame returns -2 before anything is written, as the untouched
    // 0xCC fill shows.
    EXPECT_EQ(cipher.Encrypt(plain.data(), 16, out.data(), 16), -2);
    EXPECT_EQ(out, Bytes(17, 0xCC));
    EXPECT_EQ(cipher.Encrypt(plain.data(), 16, out.data(), 17), 17);
}

TEST(RijndaelFrame, DecryptNeedsTheFullFrameLength) {
    const Bytes key = counting(16);
    CRijndael cipher(key.data(), nullptr, CRijndael::ECB, 16, 16);
    const Bytes framed = frame(cipher, counting(13));
    Bytes out(17);
    // Room is measured against the frame length of 17, not the 13 plain bytes, so 16 fails with
    // -2.
    EXPECT_EQ(cipher.Decrypt(framed.data(), 17, out.data(), 16), -2);
    EXPECT_EQ(cipher.Decrypt(framed.data(), 17, out.data(), 17), 13);
}

TEST(RijndaelFrame, EmptyFrame) {
    const Bytes key = counting(16);
    CRijndael cipher(key.data(), nullptr, CRijndael::ECB, 16, 16);
    const unsigned char framed[1] = {0};
    unsigned char out[4] = {0x77, 0x77, 0x77, 0x77};
    // A zero pad count with no cipher text is the frame of empty input: the call returns 0 and
    // writes nothing.
    EXPECT_EQ(cipher.Decrypt(framed, 1, out, 1), 0);
    EXPECT_EQ(out[0], 0x77);
    // No pad count at all.
    EXPECT_EQ(cipher.Decrypt(framed, 0, out, 4), -1);
}

TEST(RijndaelFrame, MalformedFramesAreRefused) {
    const Bytes key = counting(16);
    CRijndael cipher(key.data(), nullptr, CRijndael::ECB, 16, 16);
    // 20 bytes give a 33-byte frame: one pad byte and two blocks.
    Bytes framed = frame(cipher, counting(20));
    ASSERT_EQ(framed.size(), 33u);
    Bytes out(64);

    // Truncated: cipher text that is not whole blocks.
    for (unsigned length : {2u, 16u, 18u, 32u})
        EXPECT_EQ(cipher.Decrypt(framed.data(), length, out.data(), 64), -1) << length;

    // Pad count not below the block size.
    for (unsigned char pad : {16, 17, 255}) {
        // The cipher text is whole, so only the pad count makes these frames fail.
        framed[0] = pad;
        EXPECT_EQ(cipher.Decrypt(framed.data(), 33, out.data(), 64), -1) << int(pad);
    }

    // A pad count with no cipher text behind it.
    const unsigned char padOnly[1] = {5};
    // Unlike a pad count of 0, a non-zero count with no block behind it is refused.
    EXPECT_EQ(cipher.Decrypt(padOnly, 1, out.data(), 64), -1);
}

TEST(RijndaelFrame, UnkeyedAndNullArguments) {
    CRijndael unkeyed;
    unsigned char in[17] = {}, out[17] = {};
    // An unkeyed object returns -1 from both calls when the buffers are large enough.
    EXPECT_EQ(unkeyed.Encrypt(in, 16, out, 17), -1);
    EXPECT_EQ(unkeyed.Decrypt(in, 17, out, 17), -1);
    // The capacity test comes first.
    EXPECT_EQ(unkeyed.Decrypt(in, 17, out, 16), -2);

    const Bytes key = counting(16);
    CRijndael cipher(key.data(), nullptr, CRijndael::ECB, 16, 16);
    EXPECT_EQ(cipher.Encrypt(nullptr, 16, out, 17), -1);
    EXPECT_EQ(cipher.Encrypt(in, 16, nullptr, 17), -1);
    EXPECT_EQ(cipher.Decrypt(nullptr, 17, out, 17), -1);
    EXPECT_EQ(cipher.Decrypt(in, 17, nullptr, 17), -1);
    // Empty input with a null pointer is accepted and yields the one-byte frame.
    EXPECT_EQ(cipher.Encrypt(nullptr, 0, out, 1), 1);
}

TEST(RijndaelFrame, ChainRunsOnBetweenFrames) {
    const Bytes key = counting(16);
    const Bytes chain = counting(16, 0x99);
    const Bytes plain = counting(21, 4);
    CRijndael cbc(key.data(), chain.data(), CRijndael::CBC, 16, 16);
    const Bytes first = frame(cbc, plain);
    // CBC carries the last cipher block into the next frame, so the same input enciphers
    // differently.
    EXPECT_NE(frame(cbc, plain), first);
    cbc.ResetChain();
    // ResetChain returns to the initial chain, so the first frame comes back.
    EXPECT_EQ(frame(cbc, plain), first);

    CRijndael ecb(key.data(), nullptr, CRijndael::ECB, 16, 16);
    // ECB keeps no chain, so equal inputs give equal frames.
    EXPECT_EQ(frame(ecb, plain), frame(ecb, plain));
}

TEST(RijndaelFrame, ThroughTheCipherInterface) {
    // The way the enciphered data file uses it: 16-byte key, zero chain, ECB.
    const Bytes key = counting(16, 0x61);
    CRijndael rijndael(key.data(), CRijndael::sm_chain0, CRijndael::ECB, 16, 16);
    CCipher& cipher = rijndael;
    const Bytes plain = crypto_test::fromText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root/>\r\n");
    // The object is keyed, so GetNeedLen is not negative and needs no clamp here.
    Bytes framed(1 + rijndael.GetNeedLen(static_cast<int>(plain.size())));
    const int framedLength = cipher.Encrypt(plain.data(), static_cast<unsigned>(plain.size()), framed.data(),
                                            static_cast<unsigned>(framed.size()));
    ASSERT_EQ(framedLength, static_cast<int>(framed.size()));
    Bytes back(framed.size());
    const int plainLength = cipher.Decrypt(framed.data(), static_cast<unsigned>(framedLength), back.data(),
                                           static_cast<unsigned>(back.size()));
    ASSERT_EQ(plainLength, static_cast<int>(plain.size()));
    back.resize(plainLength);
    EXPECT_EQ(back, plain);
}

}  // namespace
