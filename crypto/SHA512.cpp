/*
 * Implements CSHA512 over the shared 64-bit engine: Context simply is a Sha512Core, Init loads the
 * SHA-512 starting words, Update forwards bytes, and Final emits all eight state words as the
 * 64-byte digest. The constructor runs Init, and the copy constructor clones the engine into a new
 * Context, while assignment overwrites the existing one.
 */
#include "crypto/SHA512.h"

#include "crypto/Sha512Core.h"

namespace public_crypt {

struct __attribute__((visibility("hidden"))) CSHA512::Context : detail::Sha512Core {};

// Out-of-class definitions, needed wherever these constants are odr-used, for example bound to a
// reference.
const int CSHA512::HASH_DIGEST_LEN;
const int CSHA512::SHA512_HASH_WORDS;

CSHA512::CSHA512() : m_context(new Context) { Init(); }

CSHA512::CSHA512(const CSHA512& other) : CHash(other), m_context(new Context(*other.m_context)) {}

CSHA512& CSHA512::operator=(const CSHA512& other) {
    *m_context = *other.m_context;
    return *this;
}

CSHA512::~CSHA512() = default;

unsigned char CSHA512::GetDigestLen() { return HASH_DIGEST_LEN; }

void CSHA512::Init() {
    static const std::uint64_t initial[8] = {
        0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b, 0xa54ff53a5f1d36f1,
        0x510e527fade682d1, 0x9b05688c2b3e6c1f, 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179,
    };
    m_context->init(initial);
}

void CSHA512::Update(const unsigned char* data, unsigned int length) { m_context->update(data, length); }

void CSHA512::Final(const unsigned char* data, unsigned int length, unsigned char* output) {
    Update(data, length);
    Final(output);
}

void CSHA512::Final(unsigned char* output) { m_context->finish(output, SHA512_HASH_WORDS); }

}  // namespace public_crypt
