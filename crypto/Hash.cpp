/*
 * Out-of-line defaulted constructors, assignment and virtual destructor of the CHash interface.
 */
#include "crypto/Hash.h"

namespace public_crypt {

CHash::CHash() = default;
CHash::CHash(const CHash&) = default;
CHash& CHash::operator=(const CHash&) = default;
CHash::~CHash() = default;

}  // namespace public_crypt
