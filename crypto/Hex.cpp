/*
 * Converts bytes to and from hexadecimal text for the CBaseN interface. Encode looks up each
 * half-byte in the digit table picked by SetUpperCase, while Decode accepts either case whatever
 * that setting. In both, *outputLength comes in as the output capacity and, on success, goes out
 * as the number of bytes written; GetNeedLen gives the capacity to ask for.
 */
#include "crypto/Hex.h"

#include <climits>

namespace public_crypt {
namespace {

const char kUpperDigits[] = "0123456789ABCDEF";
const char kLowerDigits[] = "0123456789abcdef";

// Maps one hex character to 0 to 15, or -1 for anything else; Decode uses the -1 to reject the
// whole input.
int digitValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

CHex::CHex() : m_digits(kUpperDigits) {}

CHex::CHex(const CHex&) = default;
CHex& CHex::operator=(const CHex&) = default;
CHex::~CHex() = default;

void CHex::SetUpperCase(unsigned char upperCase) { m_digits = upperCase ? kUpperDigits : kLowerDigits; }

unsigned int CHex::GetNeedLen(unsigned int length, unsigned char encode) {
    // Doubling would wrap above UINT_MAX / 2, so the answer saturates at UINT_MAX; decoding rounds
    // down, so 5 characters give 2.
    if (encode) return length > UINT_MAX / 2 ? UINT_MAX : length * 2;
    return length / 2;
}

int CHex::Encode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                 unsigned int* outputLength) {
    if (input == nullptr || output == nullptr || outputLength == nullptr) return STATUS_NULL_POINTER;
    // Widened to 64 bits so that 2 * inputLength cannot wrap; on any failure *outputLength is left
    // unchanged.
    if (*outputLength < 2ULL * inputLength) return STATUS_BUFFER_TOO_SMALL;
    for (unsigned int i = 0; i < inputLength; ++i) {
        output[2 * i] = static_cast<unsigned char>(m_digits[input[i] >> 4]);
        output[2 * i + 1] = static_cast<unsigned char>(m_digits[input[i] & 0x0F]);
    }
    *outputLength = inputLength * 2;
    return STATUS_OK;
}

// The whole text is checked before anything is written: a stray character or
// a last digit without its partner makes it malformed.
int CHex::Decode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                 unsigned int* outputLength) {
    if (input == nullptr || output == nullptr || outputLength == nullptr) return STATUS_NULL_POINTER;
    if (*outputLength < inputLength / 2) return STATUS_BUFFER_TOO_SMALL;
    bool wellFormed = inputLength % 2 == 0;
    for (unsigned int i = 0; wellFormed && i < inputLength; ++i) wellFormed = digitValue(input[i]) >= 0;
    if (!wellFormed) {
        *outputLength = 0;
        return STATUS_MALFORMED;
    }
    for (unsigned int i = 0; i < inputLength / 2; ++i)
        output[i] = static_cast<unsigned char>((digitValue(input[2 * i]) << 4) | digitValue(input[2 * i + 1]));
    *outputLength = inputLength / 2;
    return STATUS_OK;
}

}  // namespace public_crypt
