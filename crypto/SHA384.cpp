/*
 * Implements CSHA384 as a thin wrapper over the shared 64-bit engine: Context simply is a
 * Sha512Core, Init seeds it with SHA-384's own starting words and Update forwards bytes. Final
 * runs the full engine but emits only the first six of its eight state words, giving the 48-byte
 * digest. The constructor runs Init, so a new object is ready for input.
 */
#include "crypto/SHA384.h"

#include "crypto/Sha512Core.h"

namespace public_crypt {

struct __attribute__((visibility("hidden"))) CSHA384::Context : detail::Sha512Core {};

// Out-of-class definitions, needed wherever these in-class-initialised constants are odr-used, for
// example bound to a reference.
const int CSHA384::HASH_DIGEST_LEN;
const int CSHA384::SHA384_HASH_WORDS;

CSHA384::CSHA384() : m_context(new Context) { Init(); }

CSHA384::CSHA384(const CSHA384& other) : CHash(other), m_context(new Context(*other.m_context)) {}

CSHA384& CSHA384::operator=(const CSHA384& other) {
    *m_context = *other.m_context;
    return *this;
}

CSHA384::~CSHA384() = default;

unsigned char CSHA384::GetDigestLen() { return HASH_DIGEST_LEN; }

void CSHA384::Init() {
    static const std::uint64_t initial[8] = {
        0xcbbb9d5dc1059ed8, 0x629a292a367cd507, 0x9159015a3070dd17, 0x152fecd8f70e5939,
        0x67332667ffc00b31, 0x8eb44a8768581511, 0xdb0c2e0d64f98fa7, 0x47b5481dbefa4fa4,
    };
    m_context->init(initial);
}

void CSHA384::Update(const unsigned char* data, unsigned int length) { m_context->update(data, length); }

void CSHA384::Final(const unsigned char* data, unsigned int length, unsigned char* output) {
    Update(data, length);
    Final(output);
}

// Final does not reset the engine, so call Init before hashing another message.
void CSHA384::Final(unsigned char* output) { m_context->finish(output, SHA384_HASH_WORDS); }

}  // namespace public_crypt
