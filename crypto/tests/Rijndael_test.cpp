/*
 * Tests CRijndael's unframed block calls, EncryptBlockN and DecryptBlockN, which take whole blocks
 * and keep the running chain in the object between calls. Published vectors fix AES with 16-byte
 * blocks in ECB, CBC and CFB. Every key and block size pair is also checked against the reference
 * rounds, and CBC and CFB are checked against versions built by hand over the ECB transform. The
 * remaining tests pin the error rules and copying: unkeyed objects, failed Init, bad lengths and
 * null buffers return -1, and copies carry the running chain.
 */
#include "crypto/Rijndael.h"

#include "RijndaelReference.h"
#include "TestBytes.h"

#include <gtest/gtest.h>

using namespace public_crypt;
using crypto_test::Bytes;
using crypto_test::counting;
using crypto_test::fromHex;
using crypto_test::toHex;

namespace {

// Expects a 0 return and gives output the size of the input. Each call moves the object's chain
// on, so a second call continues from the first.
Bytes encryptBlocks(CRijndael& cipher, const Bytes& plain) {
    Bytes out(plain.size());
    EXPECT_EQ(cipher.EncryptBlockN(plain.data(), out.data(), static_cast<unsigned>(plain.size())), 0);
    return out;
}

Bytes decryptBlocks(CRijndael& cipher, const Bytes& text) {
    Bytes out(text.size());
    EXPECT_EQ(cipher.DecryptBlockN(text.data(), out.data(), static_cast<unsigned>(text.size())), 0);
    return out;
}

struct AesVector {
    const char* name;
    const char* key;
    const char* plain;
    const char* cipher;
};

class AesBlock : public ::testing::TestWithParam<AesVector> {};

TEST_P(AesBlock, EncryptsAndDecryptsOneBlock) {
    const Bytes key = fromHex(GetParam().key);
    // The key length, 16, 24 or 32, follows the hex string; the block is 16.
    CRijndael cipher(key.data(), nullptr, CRijndael::ECB, static_cast<int>(key.size()), 16);
    EXPECT_EQ(toHex(encryptBlocks(cipher, fromHex(GetParam().plain))), GetParam().cipher);
    // ECB keeps no chain, so the same object decrypts without a reset.
    EXPECT_EQ(toHex(decryptBlocks(cipher, fromHex(GetParam().cipher))), GetParam().plain);
}

// FIPS-197 appendices B and C.
INSTANTIATE_TEST_SUITE_P(
    Fips197, AesBlock,
    ::testing::Values(AesVector{"B", "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
                                "3925841d02dc09fbdc118597196a0b32"},
                      AesVector{"C1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
                                "69c4e0d86a7b0430d8cdb78070b4c55a"},
                      AesVector{"C2", "000102030405060708090a0b0c0d0e0f1011121314151617",
                                "00112233445566778899aabbccddeeff", "dda97ca4864cdfe06eaf70a0ec0d7191"},
                      AesVector{"C3", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
                                "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"}),
    [](const auto& info) { return std::string(info.param.name); });

// Four 16-byte blocks.
const char* const kSp800Plain =
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710";
const char* const kSp800Chain = "000102030405060708090a0b0c0d0e0f";

struct ModeVector {
    const char* name;
    int mode;
    const char* key;
    const char* cipher;
};

class AesMode : public ::testing::TestWithParam<ModeVector> {};

TEST_P(AesMode, EnciphersTheFourBlocksInOneCall) {
    const Bytes key = fromHex(GetParam().key);
    const Bytes chain = fromHex(kSp800Chain);
    CRijndael cipher(key.data(), chain.data(), GetParam().mode, static_cast<int>(key.size()), 16);
    EXPECT_EQ(toHex(encryptBlocks(cipher, fromHex(kSp800Plain))), GetParam().cipher);
    // Encrypting moved the chain to the last cipher block. Decrypting from there would give a
    // wrong first block in CBC and CFB, so the chain is reset first.
    cipher.ResetChain();
    EXPECT_EQ(toHex(decryptBlocks(cipher, fromHex(GetParam().cipher))), kSp800Plain);
}

TEST_P(AesMode, ChainRunsOnAcrossCalls) {
    const Bytes key = fromHex(GetParam().key);
    const Bytes chain = fromHex(kSp800Chain);
    const Bytes plain = fromHex(kSp800Plain);
    CRijndael cipher(key.data(), chain.data(), GetParam().mode, static_cast<int>(key.size()), 16);
    Bytes out;
    // One block per call must equal the four-block result, so the chain carries across calls.
    for (size_t offset = 0; offset < plain.size(); offset += 16) {
        const Bytes block = encryptBlocks(cipher, Bytes(plain.begin() + offset, plain.begin() + offset + 16));
        out.insert(out.end(), block.begin(), block.end());
    }
    EXPECT_EQ(toHex(out), GetParam().cipher);
}

TEST_P(AesMode, WorksInPlace) {
    const Bytes key = fromHex(GetParam().key);
    const Bytes chain = fromHex(kSp800Chain);
    CRijndael cipher(key.data(), chain.data(), GetParam().mode, static_cast<int>(key.size()), 16);
    Bytes buffer = fromHex(kSp800Plain);
    // Input and output may be the same buffer.
    ASSERT_EQ(cipher.EncryptBlockN(buffer.data(), buffer.data(), 64), 0);
    EXPECT_EQ(toHex(buffer), GetParam().cipher);
    cipher.ResetChain();
    ASSERT_EQ(cipher.DecryptBlockN(buffer.data(), buffer.data(), 64), 0);
    EXPECT_EQ(toHex(buffer), kSp800Plain);
}

// NIST SP 800-38A appendix F (CFB is its CFB128).
INSTANTIATE_TEST_SUITE_P(
    Sp800_38a, AesMode,
    ::testing::Values(
        ModeVector{"ECB_AES128", CRijndael::ECB, "2b7e151628aed2a6abf7158809cf4f3c",
                   "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
                   "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
        ModeVector{"ECB_AES192", CRijndael::ECB, "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
                   "bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eef"
                   "ef7afd2270e2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e"},
        ModeVector{"ECB_AES256", CRijndael::ECB, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                   "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
                   "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"},
        ModeVector{"CBC_AES128", CRijndael::CBC, "2b7e151628aed2a6abf7158809cf4f3c",
                   "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                   "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        ModeVector{"CBC_AES192", CRijndael::CBC, "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
                   "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
                   "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
        ModeVector{"CBC_AES256", CRijndael::CBC, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                   "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                   "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
        ModeVector{"CFB_AES128", CRijndael::CFB, "2b7e151628aed2a6abf7158809cf4f3c",
                   "3b3fd92eb72dad20333449f8e83cfb4ac8a64537a0b3a93fcde3cdad9f1ce58b"
                   "26751f67a3cbb140b1808cf187a4f4dfc04b05357c5d1c0eeac4c66f9ff7f2e6"},
        ModeVector{"CFB_AES256", CRijndael::CFB, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                   "dc7e84bfda79164b7ecd8486985d386039ffed143b28b1c832113c6331e5407b"
                   "df10132415e54b92a13ed0a8267ae2f975a385741ab9cef82031623d55b1e471"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Sizes {
    int key;
    int block;
};

class EverySize : public ::testing::TestWithParam<Sizes> {};

TEST_P(EverySize, BlockMatchesTheReferenceRounds) {
    const Sizes sizes = GetParam();
    const Bytes key = counting(sizes.key, 0x20);
    CRijndael cipher(key.data(), nullptr, CRijndael::ECB, sizes.key, sizes.block);
    // Three starting bytes give three different plain blocks for each size.
    for (unsigned char start : {0x00, 0x5A, 0xF0}) {
        const Bytes plain = counting(sizes.block, start);
        const Bytes text = encryptBlocks(cipher, plain);
        EXPECT_EQ(toHex(text), toHex(crypto_test::referenceEncryptBlock(key, plain)));
        // No reset is needed, since the object is ECB.
        EXPECT_EQ(decryptBlocks(cipher, text), plain);
    }
}

TEST_P(EverySize, RoundsFollowTheLargerSize) {
    const Sizes sizes = GetParam();
    const Bytes key = counting(sizes.key);
    CRijndael cipher(key.data(), nullptr, CRijndael::ECB, sizes.key, sizes.block);
    EXPECT_EQ(cipher.GetKeyLength(), sizes.key);
    EXPECT_EQ(cipher.GetBlockSize(), sizes.block);
    // For example, a 16-byte key with a 32-byte block gives 32 / 4 + 6 = 14.
    EXPECT_EQ(cipher.GetRounds(), std::max(sizes.key, sizes.block) / 4 + 6);
}

TEST_P(EverySize, EachModeRoundTripsThreeBlocks) {
    const Sizes sizes = GetParam();
    const Bytes key = counting(sizes.key, 7);
    const Bytes chain = counting(sizes.block, 0x90);
    const Bytes plain = counting(3 * sizes.block, 0x31);
    for (int mode : {CRijndael::ECB, CRijndael::CBC, CRijndael::CFB}) {
        CRijndael cipher(key.data(), chain.data(), mode, sizes.key, sizes.block);
        const Bytes text = encryptBlocks(cipher, plain);
        EXPECT_NE(text, plain);
        // Reset before decrypting, because encrypting moved the chain.
        cipher.ResetChain();
        EXPECT_EQ(decryptBlocks(cipher, text), plain) << "mode " << mode;
    }
}

TEST_P(EverySize, CbcAndCfbFollowTheirDefinitionsOverTheBlockTransform) {
    // Built from the ECB block transform by hand: V ^ P through E for CBC,
    // E(V) ^ P for CFB, each cipher block becoming the next chain.
    const Sizes sizes = GetParam();
    const size_t b = sizes.block;
    const Bytes key = counting(sizes.key, 3);
    const Bytes chain = counting(b, 0x77);
    const Bytes plain = counting(2 * b, 0x11);
    // Used only as the raw block transform; it holds no chain, so one object serves both
    // hand-built chains.
    CRijndael ecb(key.data(), nullptr, CRijndael::ECB, sizes.key, sizes.block);

    Bytes expectCbc, expectCfb;
    Bytes cbcChain = chain, cfbChain = chain;
    for (size_t offset = 0; offset < plain.size(); offset += b) {
        Bytes mixed(b);
        for (size_t i = 0; i < b; ++i) mixed[i] = cbcChain[i] ^ plain[offset + i];
        // The cipher block becomes the next CBC chain.
        cbcChain = encryptBlocks(ecb, mixed);
        expectCbc.insert(expectCbc.end(), cbcChain.begin(), cbcChain.end());

        Bytes stream = encryptBlocks(ecb, cfbChain);
        for (size_t i = 0; i < b; ++i) stream[i] ^= plain[offset + i];
        // In CFB too, the cipher block becomes the next chain.
        cfbChain = stream;
        expectCfb.insert(expectCfb.end(), stream.begin(), stream.end());
    }
    CRijndael cbc(key.data(), chain.data(), CRijndael::CBC, sizes.key, sizes.block);
    CRijndael cfb(key.data(), chain.data(), CRijndael::CFB, sizes.key, sizes.block);
    EXPECT_EQ(encryptBlocks(cbc, plain), expectCbc);
    EXPECT_EQ(encryptBlocks(cfb, plain), expectCfb);
}

// All nine pairs drawn from 16, 24 and 32 bytes.
INSTANTIATE_TEST_SUITE_P(KeyAndBlock, EverySize,
                         ::testing::Values(Sizes{16, 16}, Sizes{24, 16}, Sizes{32, 16}, Sizes{16, 24}, Sizes{24, 24},
                                           Sizes{32, 24}, Sizes{16, 32}, Sizes{24, 32}, Sizes{32, 32}),
                         [](const auto& info) {
                             return "key" + std::to_string(info.param.key) + "_block" +
                                    std::to_string(info.param.block);
                         });

TEST(Rijndael, UnknownModesSelectEcb) {
    const Bytes key = counting(16);
    const Bytes plain = counting(32, 9);
    CRijndael ecb(key.data(), nullptr, CRijndael::ECB, 16, 16);
    const Bytes expected = encryptBlocks(ecb, plain);
    for (int mode : {3, -1, 99}) {
        // The chain given here does not change the result, just as with ECB.
        CRijndael cipher(key.data(), counting(16, 1).data(), mode, 16, 16);
        EXPECT_EQ(encryptBlocks(cipher, plain), expected) << mode;
    }
}

TEST(Rijndael, BadInitFailsAndKeepsTheOldKeying) {
    const Bytes key = counting(16);
    const Bytes chain = counting(16, 0x40);
    const Bytes plain = counting(32, 5);
    CRijndael cipher(key.data(), chain.data(), CRijndael::CBC, 16, 16);
    // Recorded from the start of the chain and then reset, so the final comparison starts from the
    // same point.
    const Bytes expected = encryptBlocks(cipher, plain);
    cipher.ResetChain();

    const Bytes otherKey = counting(32, 0x80);
    // Key length 20, block size 8 and a null key are each refused, leaving the 16-byte CBC keying
    // in place.
    EXPECT_EQ(cipher.Init(otherKey.data(), nullptr, CRijndael::ECB, 20, 16), -1);
    EXPECT_EQ(cipher.Init(otherKey.data(), nullptr, CRijndael::ECB, 16, 8), -1);
    EXPECT_EQ(cipher.Init(nullptr, nullptr, CRijndael::ECB, 16, 16), -1);
    EXPECT_EQ(cipher.GetKeyLength(), 16);
    // Matching output shows the failed Init calls left the key, mode and chain alone.
    EXPECT_EQ(encryptBlocks(cipher, plain), expected);
}

TEST(Rijndael, UnkeyedObjectRefusesEverything) {
    CRijndael cipher;
    unsigned char in[16] = {}, out[16] = {};
    // The getters report -1 while no key is set.
    EXPECT_EQ(cipher.GetKeyLength(), -1);
    EXPECT_EQ(cipher.GetBlockSize(), -1);
    EXPECT_EQ(cipher.GetRounds(), -1);
    EXPECT_EQ(cipher.GetNeedLen(5), -1);
    EXPECT_EQ(cipher.EncryptBlockN(in, out, 16), -1);
    EXPECT_EQ(cipher.DecryptBlockN(in, out, 16), -1);
    // ResetChain may be called on an unkeyed object.
    cipher.ResetChain();

    const Bytes key = counting(16);
    // A chain without a key still leaves the object unkeyed.
    CRijndael nullKey(nullptr, key.data(), CRijndael::CBC, 16, 16);
    EXPECT_EQ(nullKey.GetRounds(), -1);
}

TEST(Rijndael, SizesAndRounds) {
    const Bytes key = counting(32);
    // Round counts follow the larger size whatever the mode argument: 16 and 16 give 10, a 32-byte
    // key gives 14, and a 24-byte block gives 12.
    EXPECT_EQ(CRijndael(key.data(), nullptr, 0, 16, 16).GetRounds(), 10);
    EXPECT_EQ(CRijndael(key.data(), nullptr, 0, 32, 16).GetRounds(), 14);
    EXPECT_EQ(CRijndael(key.data(), nullptr, 0, 16, 24).GetRounds(), 12);
}

TEST(Rijndael, ResetChainRestartsFromTheInitialChain) {
    const Bytes key = counting(16);
    const Bytes chain = counting(16, 0xA0);
    const Bytes block = counting(16, 3);
    CRijndael cipher(key.data(), chain.data(), CRijndael::CBC, 16, 16);
    const Bytes first = encryptBlocks(cipher, block);
    // The same block enciphered again from the advanced chain differs.
    const Bytes continued = encryptBlocks(cipher, block);
    EXPECT_NE(first, continued);
    cipher.ResetChain();
    EXPECT_EQ(encryptBlocks(cipher, block), first);
}

TEST(Rijndael, BadLengthsFailAndLeaveTheChain) {
    const Bytes key = counting(16);
    const Bytes chain = counting(16, 0xA0);
    const Bytes block = counting(32, 3);
    CRijndael cipher(key.data(), chain.data(), CRijndael::CBC, 16, 16);
    // Copied before the failing calls, as the baseline for the chain.
    CRijndael untouched(cipher);
    Bytes out(32, 0xCC);
    // 0, 17 and 15 are not positive multiples of the 16-byte block.
    for (unsigned length : {0u, 17u, 15u}) {
        EXPECT_EQ(cipher.EncryptBlockN(block.data(), out.data(), length), -1) << length;
        EXPECT_EQ(cipher.DecryptBlockN(block.data(), out.data(), length), -1) << length;
    }
    EXPECT_EQ(out, Bytes(32, 0xCC));
    // Matching output shows the failed calls did not move the chain.
    EXPECT_EQ(encryptBlocks(cipher, block), encryptBlocks(untouched, block));
}

TEST(Rijndael, NullBlocksAreRefused) {
    const Bytes key = counting(16);
    CRijndael cipher(key.data(), nullptr, CRijndael::ECB, 16, 16);
    unsigned char block[16] = {};
    EXPECT_EQ(cipher.EncryptBlockN(nullptr, block, 16), -1);
    EXPECT_EQ(cipher.EncryptBlockN(block, nullptr, 16), -1);
    EXPECT_EQ(cipher.DecryptBlockN(nullptr, block, 16), -1);
}

TEST(Rijndael, NullChainIsTheZeroChain) {
    const Bytes key = counting(16);
    const Bytes plain = counting(32, 1);
    CRijndael withNull(key.data(), nullptr, CRijndael::CBC, 16, 16);
    CRijndael withZero(key.data(), CRijndael::sm_chain0, CRijndael::CBC, 16, 16);
    // A null chain behaves as sm_chain0.
    EXPECT_EQ(encryptBlocks(withNull, plain), encryptBlocks(withZero, plain));
    // sm_chain0 holds 32 zero bytes, enough for a 32-byte block.
    EXPECT_EQ(Bytes(CRijndael::sm_chain0, CRijndael::sm_chain0 + 32), Bytes(32, 0));
}

TEST(Rijndael, CopyCarriesKeyAndRunningChain) {
    const Bytes key = counting(24);
    const Bytes chain = counting(24, 0x55);
    const Bytes block = counting(24, 2);
    CRijndael original(key.data(), chain.data(), CRijndael::CFB, 24, 24);
    // One block is enciphered first, so the copies are made with the chain already moved on from
    // its start.
    encryptBlocks(original, block);
    CRijndael copy(original);
    CRijndael assigned;
    assigned = original;
    const Bytes next = encryptBlocks(original, block);
    EXPECT_EQ(encryptBlocks(copy, block), next);
    EXPECT_EQ(encryptBlocks(assigned, block), next);
}

TEST(Rijndael, ReInitReplacesKeySizesAndMode) {
    const Bytes key16 = counting(16);
    const Bytes key32 = counting(32, 0x60);
    const Bytes plain = counting(32, 8);
    CRijndael cipher(key16.data(), nullptr, CRijndael::CBC, 16, 16);
    // Init on a keyed object replaces the key, sizes and mode; a fresh object built with the same
    // arguments must match it.
    ASSERT_EQ(cipher.Init(key32.data(), nullptr, CRijndael::ECB, 32, 32), 0);
    CRijndael fresh(key32.data(), nullptr, CRijndael::ECB, 32, 32);
    EXPECT_EQ(encryptBlocks(cipher, plain), encryptBlocks(fresh, plain));
    // A 32-byte key and block give 32 / 4 + 6 = 14 rounds.
    EXPECT_EQ(cipher.GetRounds(), 14);
}

}  // namespace
