/*
 * Defines the codec base's defaulted special members out of line, its virtual destructor among
 * them.
 */
#include "crypto/BaseN.h"

namespace public_crypt {

CBaseN::CBaseN() = default;
CBaseN::CBaseN(const CBaseN&) = default;
CBaseN& CBaseN::operator=(const CBaseN&) = default;
CBaseN::~CBaseN() = default;

}  // namespace public_crypt
