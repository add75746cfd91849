/*
 * Out-of-line defaulted constructors, assignment and virtual destructor for CRand.
 */
#include "crypto/Rand.h"

namespace public_crypt {

CRand::CRand() = default;
CRand::CRand(const CRand&) = default;
CRand& CRand::operator=(const CRand&) = default;
CRand::~CRand() = default;

}  // namespace public_crypt
