// Loads libtumbler at run time, as a program that was not linked against it
// would, and drives its classes through their virtual tables. This program
// references no symbol of the library: objects are built by the exported
// constructors found with dlsym, and every call below is virtual.
#include "crypto/Base64.h"
#include "crypto/RaknetRand.h"
#include "crypto/Rijndael.h"
#include "crypto/SHA256.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <new>
#include <string>

using namespace public_crypt;
using crypto_test::Bytes;
using crypto_test::fromHex;
using crypto_test::toHex;

namespace {

// Each test gets its own handle: SetUp opens the library and TearDown closes it. A test's objects
// therefore have to be destroyed before its body ends, while the library's code is still mapped.
class LibraryLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves every reference at load time, so a library with a missing dependency
        // fails here instead of at a later call. RTLD_LOCAL keeps its symbols out of the global
        // scope, so they are reached only through dlsym on this handle.
        m_library = dlopen(TUMBLER_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_library, nullptr) << dlerror();
    }

    void TearDown() override {
        if (m_library != nullptr) dlclose(m_library);
    }

    // Uses EXPECT rather than ASSERT because a fatal assertion can only return from a void
    // function. A missing symbol is recorded as a failure and comes back as null, which each
    // caller then asserts on.
    template <typename Signature>
    Signature symbol(const char* mangledName) {
        void* address = dlsym(m_library, mangledName);
        EXPECT_NE(address, nullptr) << mangledName;
        return reinterpret_cast<Signature>(address);
    }

    void* m_library = nullptr;
};

TEST_F(LibraryLoad, RijndaelFramesThroughTheCipherTable) {
    using Constructor = void (*)(void*, const unsigned char*, const unsigned char*, int, int, int);
    auto construct = symbol<Constructor>("_ZN12public_crypt9CRijndaelC1EPKhS2_iii");
    ASSERT_NE(construct, nullptr);

    // The header supplies only the size and alignment, which are compile-time values. The exported
    // constructor builds the object, its virtual table pointer included, inside this stack buffer.
    alignas(CRijndael) unsigned char storage[sizeof(CRijndael)];
    // A null key leaves the object unkeyed, which is why the first Encrypt below returns -1.
    construct(storage, nullptr, nullptr, CRijndael::ECB, 16, 16);
    // std::launder gives a pointer the compiler may use to reach an object it never saw created in
    // this storage.
    CRijndael* rijndael = std::launder(reinterpret_cast<CRijndael*>(storage));
    CCipher* cipher = rijndael;

    const Bytes key = fromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = fromHex("00112233445566778899aabbccddeeff");
    // Seventeen bytes: one pad-count byte and one 16-byte block.
    unsigned char framed[17];
    EXPECT_EQ(cipher->Encrypt(plain.data(), 16, framed, sizeof(framed)), -1) << "not keyed yet";
    ASSERT_EQ(cipher->Init(key.data(), nullptr, CRijndael::ECB, 16, 16), 0);
    ASSERT_EQ(cipher->Encrypt(plain.data(), 16, framed, sizeof(framed)), 17);
    // Sixteen bytes fill a block exactly, so the pad count in the first byte is 0.
    EXPECT_EQ(framed[0], 0);
    // Same key, plain text and cipher text as the C1 case in the block tests.
    EXPECT_EQ(toHex(framed + 1, 16), "69c4e0d86a7b0430d8cdb78070b4c55a");

    unsigned char back[17];
    ASSERT_EQ(cipher->Decrypt(framed, 17, back, sizeof(back)), 16);
    EXPECT_EQ(Bytes(back, back + 16), plain);
    // The object was built in raw storage, so it is destroyed by hand; the buffer itself needs no
    // release.
    rijndael->~CRijndael();
}

TEST_F(LibraryLoad, Sha256ThroughTheHashTable) {
    using Constructor = void (*)(void*);
    auto construct = symbol<Constructor>("_ZN12public_crypt7CSHA256C1Ev");
    ASSERT_NE(construct, nullptr);

    alignas(CSHA256) unsigned char storage[sizeof(CSHA256)];
    construct(storage);
    CHash* hash = std::launder(reinterpret_cast<CSHA256*>(storage));
    EXPECT_EQ(hash->GetDigestLen(), 32);
    unsigned char digest[32];
    // The whole three-byte input, without its terminator, goes in one Final call. The expected
    // value is the standard SHA-256 digest of "abc".
    hash->Final(reinterpret_cast<const unsigned char*>("abc"), 3, digest);
    EXPECT_EQ(toHex(digest, 32), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    hash->~CHash();
}

TEST_F(LibraryLoad, Base64ThroughTheCodecTable) {
    using Constructor = void (*)(void*);
    auto construct = symbol<Constructor>("_ZN12public_crypt7CBase64C1Ev");
    ASSERT_NE(construct, nullptr);

    alignas(CBase64) unsigned char storage[sizeof(CBase64)];
    construct(storage);
    CBaseN* codec = std::launder(reinterpret_cast<CBase64*>(storage));
    EXPECT_EQ(codec->GetNeedLen(3, 1), 5u);
    unsigned char text[8];
    // On input this is the buffer capacity; on output it is the number of characters written. That
    // count bounds the string below, since the text has no terminator.
    unsigned int length = sizeof(text);
    // Two input bytes give three characters and one '=' pad.
    ASSERT_EQ(codec->Encode(reinterpret_cast<const unsigned char*>("fo"), 2, text, &length), 0);
    EXPECT_EQ(std::string(text, text + length), "Zm8=");
    codec->~CBaseN();
}

TEST_F(LibraryLoad, RaknetRandThroughTheRandomTable) {
    using Constructor = void (*)(void*);
    auto construct = symbol<Constructor>("_ZN12public_crypt11CRaknetRandC1Ev");
    ASSERT_NE(construct, nullptr);

    alignas(CRaknetRand) unsigned char storage[sizeof(CRaknetRand)];
    construct(storage);
    CRand* source = std::launder(reinterpret_cast<CRaknetRand*>(storage));
    EXPECT_EQ(source->Seed(4357), 1);
    // MT19937 from the seed 4357: first output 3510405877, read as a signed
    // value and made non-negative.
    EXPECT_EQ(source->RandomInt(), 784561419);
    EXPECT_EQ(source->RandomInt(3, 3), 3);
    source->~CRand();
}

TEST_F(LibraryLoad, ExportsTheStaticZeroChain) {
    // The symbol names a pointer member, so dlsym yields the pointer's address and one dereference
    // reaches the bytes.
    auto chain = static_cast<const unsigned char* const*>(dlsym(m_library, "_ZN12public_crypt9CRijndael9sm_chain0E"));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(Bytes(*chain, *chain + 32), Bytes(32, 0));
}

}  // namespace
