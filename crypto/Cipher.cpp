/*
 * Out-of-line defaulted constructors, assignment and destructor of the abstract CCipher interface.
 */
#include "crypto/Cipher.h"

namespace public_crypt {

CCipher::CCipher() = default;
CCipher::CCipher(const CCipher&) = default;
CCipher& CCipher::operator=(const CCipher&) = default;
CCipher::~CCipher() = default;

}  // namespace public_crypt
