/*
 * Checks MD5, SHA-1, SHA-256, SHA-384 and SHA-512 through the CHash interface. Published vectors
 * are hashed both in one Update and in pieces sized around the 64- and 128-byte block lengths.
 * Further tests cover behaviour every digest must share: Init restarts, Final without Init carries
 * on from the old message, and Final with data equals Update then Final. They also cover padding
 * edges, null output, copies mid-message and the declared sizes. makeDigest turns a name into a
 * fresh object, and both helpers call Init before hashing, so one object can be reused.
 */
#include "crypto/MD5.h"
#include "crypto/SHA1.h"
#include "crypto/SHA256.h"
#include "crypto/SHA384.h"
#include "crypto/SHA512.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

using namespace public_crypt;
using crypto_test::Bytes;
using crypto_test::toHex;

namespace {

// 56 bytes (448 bits): with the 0x80 byte and the 8-byte length it overflows one 64-byte block, so
// it spans two.
const std::string kTwoBlock448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
// 112 bytes (896 bits): likewise two blocks for the 128-byte-block digests, whose length field is
// 16 bytes.
const std::string kTwoBlock896 =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";
// Referenced by view from four vectors, so it must live as long as the suite.
const std::string kMillionA(1000000, 'a');

// The message is a view: every test process copies the parameters of every
// case when it starts, and four of them hold a million bytes.
struct Vector {
    const char* digest;
    std::string_view message;
    const char* expected;
};

// Any name other than the first four yields a SHA-512.
std::unique_ptr<CHash> makeDigest(const std::string& name) {
    if (name == "MD5") return std::make_unique<CMD5>();
    if (name == "SHA1") return std::make_unique<CSHA1>();
    if (name == "SHA256") return std::make_unique<CSHA256>();
    if (name == "SHA384") return std::make_unique<CSHA384>();
    return std::make_unique<CSHA512>();
}

// Calls Init first, so whatever an earlier use left in the object is discarded.
std::string digestInOne(CHash& hash, std::string_view message) {
    Bytes out(hash.GetDigestLen());
    hash.Init();
    hash.Update(reinterpret_cast<const unsigned char*>(message.data()), static_cast<unsigned>(message.size()));
    hash.Final(out.data());
    return toHex(out);
}

// The last piece may be short: 14 bytes in pieces of 3 go in as 3, 3, 3, 3 and 2.
std::string digestInPieces(CHash& hash, std::string_view message, size_t piece) {
    Bytes out(hash.GetDigestLen());
    hash.Init();
    for (size_t i = 0; i < message.size(); i += piece) {
        const size_t take = std::min(piece, message.size() - i);
        hash.Update(reinterpret_cast<const unsigned char*>(message.data() + i), static_cast<unsigned>(take));
    }
    hash.Final(out.data());
    return toHex(out);
}

class DigestVectors : public ::testing::TestWithParam<Vector> {};

TEST_P(DigestVectors, InOneUpdate) {
    auto hash = makeDigest(GetParam().digest);
    EXPECT_EQ(digestInOne(*hash, GetParam().message), GetParam().expected);
}

TEST_P(DigestVectors, FedInPieces) {
    auto hash = makeDigest(GetParam().digest);
    // Piece sizes straddle both block lengths: 63, 64 and 65 around 64 bytes, 127 and 129 around
    // 128, plus 1 and 3 for tiny pieces.
    for (size_t piece : {1, 3, 63, 64, 65, 127, 129}) {
        // Only the million-'a' vectors exceed 2000 bytes; they skip pieces of 1 and 3.
        if (GetParam().message.size() > 2000 && piece < 63) continue;
        EXPECT_EQ(digestInPieces(*hash, GetParam().message, piece), GetParam().expected) << "pieces of " << piece;
    }
}

// RFC 1321 appendix A.5; FIPS 180 examples (one block, two blocks, a million "a").
INSTANTIATE_TEST_SUITE_P(
    Standards, DigestVectors,
    ::testing::Values(
        Vector{"MD5", "", "d41d8cd98f00b204e9800998ecf8427e"}, Vector{"MD5", "a", "0cc175b9c0f1b6a831c399e269772661"},
        Vector{"MD5", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        Vector{"MD5", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        Vector{"MD5", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        Vector{"MD5", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
               "d174ab98d277d9f5a5611c2c9f419d9f"},
        Vector{"MD5", "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
               "57edf4a22be3c955ac49da2e2107b67a"},
        Vector{"SHA1", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        Vector{"SHA1", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        Vector{"SHA1", kTwoBlock448, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        Vector{"SHA1", kMillionA, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        Vector{"SHA256", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        Vector{"SHA256", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        Vector{"SHA256", kTwoBlock448, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        Vector{"SHA256", kMillionA, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        Vector{"SHA384", "",
               "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b"},
        Vector{"SHA384", "abc",
               "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
        Vector{"SHA384", kTwoBlock896,
               "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746039"},
        Vector{"SHA384", kMillionA,
               "9d0e1809716474cb086e834e310a4a1ced149e9c00f248527972cec5704c2a5b07b8b3dc38ecc4ebae97ddd87f3d8985"},
        Vector{
            "SHA512", "",
            "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"},
        Vector{
            "SHA512", "abc",
            "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        Vector{
            "SHA512", kTwoBlock896,
            "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
        Vector{
            "SHA512", kMillionA,
            "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b"}),
    [](const auto& info) {
        // Produces names such as SHA256_length3; each vector's digest and length pair is distinct,
        // so every name is unique.
        return std::string(info.param.digest) + "_length" + std::to_string(info.param.message.size());
    });

class EachDigest : public ::testing::TestWithParam<std::string> {};

TEST_P(EachDigest, InitBetweenMessagesGivesTheSameDigestAgain) {
    auto hash = makeDigest(GetParam());
    // The two digests are equal because digestInOne calls Init each time.
    EXPECT_EQ(digestInOne(*hash, "abc"), digestInOne(*hash, "abc"));
}

TEST_P(EachDigest, WithoutInitTheSecondDigestIsWrong) {
    auto hash = makeDigest(GetParam());
    const auto* abc = reinterpret_cast<const unsigned char*>("abc");
    Bytes first(hash->GetDigestLen()), second(hash->GetDigestLen());
    // Final does not restart the object: the second call hashes "abc" on top of the finished first
    // message, so the digests differ.
    hash->Final(abc, 3, first.data());
    hash->Final(abc, 3, second.data());
    EXPECT_NE(first, second);
}

TEST_P(EachDigest, FinalWithDataOnANewObjectEqualsUpdateThenFinal) {
    const auto* message = reinterpret_cast<const unsigned char*>("message digest");
    auto a = makeDigest(GetParam());
    auto b = makeDigest(GetParam());
    Bytes viaFinal(a->GetDigestLen()), viaUpdate(b->GetDigestLen());
    // No Init is called, so this relies on a new object being ready for input.
    a->Final(message, 14, viaFinal.data());
    b->Update(message, 14);
    b->Final(viaUpdate.data());
    EXPECT_EQ(viaFinal, viaUpdate);
}

TEST_P(EachDigest, PaddingBoundaries) {
    // Lengths around the last block's room for the length field, checked
    // against a byte-at-a-time run of the same message.
    auto hash = makeDigest(GetParam());
    // Digests of 48 bytes or more are SHA-384 and SHA-512, which use 128-byte blocks; the rest use
    // 64.
    const size_t blockSize = hash->GetDigestLen() >= 48 ? 128 : 64;
    // For 64-byte blocks, 55 bytes leave exactly room for the 0x80 byte and the 8-byte length,
    // while 56 force an extra block. 63, 64 and 65 straddle the block edge.
    for (size_t length : {blockSize - 9, blockSize - 8, blockSize - 1, blockSize, blockSize + 1}) {
        const std::string message(length, 'x');
        // Compared with a byte-at-a-time run of the same message, not with published digests.
        EXPECT_EQ(digestInOne(*hash, message), digestInPieces(*hash, message, 1)) << length;
    }
}

TEST_P(EachDigest, NullOutputStillFinishesTheMessage) {
    auto hash = makeDigest(GetParam());
    hash->Update(reinterpret_cast<const unsigned char*>("abc"), 3);
    // Final with a null output, then Update with a null pointer. The test expects neither call to
    // crash or to spoil later use after Init.
    hash->Final(nullptr);
    hash->Update(nullptr, 10);
    EXPECT_EQ(digestInOne(*hash, "abc"), digestInOne(*makeDigest(GetParam()), "abc"));
}

TEST_P(EachDigest, CopyDigestsIndependently) {
    auto hash = makeDigest(GetParam());
    hash->Update(reinterpret_cast<const unsigned char*>("ab"), 2);
    // Each copy is made with the concrete class's copy constructor, after "ab", so it must carry
    // the buffered input.
    std::unique_ptr<CHash> copy;
    if (GetParam() == "MD5")
        copy = std::make_unique<CMD5>(static_cast<CMD5&>(*hash));
    else if (GetParam() == "SHA1")
        copy = std::make_unique<CSHA1>(static_cast<CSHA1&>(*hash));
    else if (GetParam() == "SHA256")
        copy = std::make_unique<CSHA256>(static_cast<CSHA256&>(*hash));
    else if (GetParam() == "SHA384")
        copy = std::make_unique<CSHA384>(static_cast<CSHA384&>(*hash));
    else
        copy = std::make_unique<CSHA512>(static_cast<CSHA512&>(*hash));
    Bytes fromOriginal(hash->GetDigestLen()), fromCopy(hash->GetDigestLen());
    hash->Final(reinterpret_cast<const unsigned char*>("c"), 1, fromOriginal.data());
    copy->Final(reinterpret_cast<const unsigned char*>("c"), 1, fromCopy.data());
    EXPECT_EQ(fromOriginal, fromCopy);
    // Both results equal the one-shot digest of "abc", so the copy kept the buffered "ab".
    EXPECT_EQ(toHex(fromCopy), digestInOne(*makeDigest(GetParam()), "abc"));
}

INSTANTIATE_TEST_SUITE_P(All, EachDigest, ::testing::Values("MD5", "SHA1", "SHA256", "SHA384", "SHA512"),
                         [](const auto& info) { return info.param; });

// Checks both GetDigestLen and the public constants that each header declares.
TEST(Digest, LengthsAndConstants) {
    EXPECT_EQ(CMD5().GetDigestLen(), 16);
    EXPECT_EQ(CSHA1().GetDigestLen(), 20);
    EXPECT_EQ(CSHA256().GetDigestLen(), 32);
    EXPECT_EQ(CSHA384().GetDigestLen(), 48);
    EXPECT_EQ(CSHA512().GetDigestLen(), 64);
    EXPECT_EQ(CMD5::MD5_DIGESTSIZE, 16);
    EXPECT_EQ(CSHA1::SHA1_DIGESTSIZE, 20);
    EXPECT_EQ(CSHA1::SHA1_DATASIZE, 64);
    EXPECT_EQ(CSHA256::HASH_DIGEST_LEN, 32);
    EXPECT_EQ(CSHA256::SHA256_HASH_WORDS, 8);
    EXPECT_EQ(CSHA384::HASH_DIGEST_LEN, 48);
    EXPECT_EQ(CSHA384::SHA384_HASH_WORDS, 6);
    EXPECT_EQ(CSHA512::HASH_DIGEST_LEN, 64);
    EXPECT_EQ(CSHA512::SHA512_HASH_WORDS, 8);
}

TEST(Digest, Sha384WritesFortyEightBytesAndSha512SixtyFour) {
    unsigned char out[80];
    // The 0xA5 fill shows whether Final writes past 48 or 64 bytes; a fresh object's Final gives
    // the empty-message digest listed above.
    std::fill(std::begin(out), std::end(out), 0xA5);
    CSHA384().Final(out);
    EXPECT_EQ(toHex(out, 48),
              "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b");
    EXPECT_EQ(out[48], 0xA5);
    std::fill(std::begin(out), std::end(out), 0xA5);
    CSHA512().Final(out);
    EXPECT_EQ(out[64], 0xA5);
    EXPECT_EQ(
        toHex(out, 64),
        "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
}

}  // namespace
