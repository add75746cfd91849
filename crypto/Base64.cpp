/*
 * Encodes bytes as standard Base64 text with "=" padding, and decodes such text back, through the
 * CBaseN interface. Encode turns each 3 input bytes into 4 alphabet characters and pads the last
 * partial group. Decode maps each character with symbolValue, ignores characters outside the
 * alphabet, and turns each completed group of four symbols into one to three bytes. Errors come
 * back as status codes, and *outputLength is left unchanged; Decode may already have written part
 * of the output by then.
 */
#include "crypto/Base64.h"

#include <climits>

namespace public_crypt {
namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Negative, so neither can be mistaken for a symbol value in 0..63.
constexpr int kPadSymbol = -2;
constexpr int kSkipped = -1;

// Value of an alphabet character, kPadSymbol for "=", kSkipped for anything else.
int symbolValue(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == '=') return kPadSymbol;
    return kSkipped;
}

// Computed in 64 bits so an input near UINT_MAX cannot wrap. For example, 5 bytes give (5+2)/3*4 =
// 8 characters.
unsigned long long encodedLength(unsigned int length) { return (static_cast<unsigned long long>(length) + 2) / 3 * 4; }

}  // namespace

CBase64::CBase64() = default;
CBase64::CBase64(const CBase64&) = default;
CBase64& CBase64::operator=(const CBase64&) = default;
CBase64::~CBase64() = default;

unsigned int CBase64::GetNeedLen(unsigned int length, unsigned char encode) {
    if (encode) {
        const unsigned long long need = encodedLength(length) + 1;
        // A need that does not fit in unsigned int is reported as UINT_MAX.
        return need > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(need);
    }
    if (length == 0) return 0;
    const unsigned long long need = 4ULL * length / 3 - 1;
    return need > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(need);
}

int CBase64::Encode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                    unsigned int* outputLength) {
    if (input == nullptr || output == nullptr || outputLength == nullptr) return STATUS_NULL_POINTER;
    const unsigned long long textLength = encodedLength(inputLength);
    // Room for the text and its terminating zero is required; 5 input bytes need 9.
    if (*outputLength < textLength + 1) return STATUS_BUFFER_TOO_SMALL;

    unsigned char* out = output;
    unsigned int i = 0;
    // Written as a subtraction so that i + 3 can never overflow.
    for (; inputLength - i >= 3; i += 3) {
        const unsigned int group = (input[i] << 16) | (input[i + 1] << 8) | input[i + 2];
        *out++ = kAlphabet[(group >> 18) & 0x3F];
        *out++ = kAlphabet[(group >> 12) & 0x3F];
        *out++ = kAlphabet[(group >> 6) & 0x3F];
        *out++ = kAlphabet[group & 0x3F];
    }
    const unsigned int rest = inputLength - i;
    if (rest != 0) {
        // rest is 1 or 2. For the single byte 0x4D the group is 0x4D0000, whose indices 19 and 16
        // give "TQ==".
        const unsigned int group = (input[i] << 16) | (rest == 2 ? input[i + 1] << 8 : 0);
        *out++ = kAlphabet[(group >> 18) & 0x3F];
        *out++ = kAlphabet[(group >> 12) & 0x3F];
        *out++ = rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        *out++ = '=';
    }
    *out = 0;
    *outputLength = static_cast<unsigned int>(textLength);
    return STATUS_OK;
}

// A group is four symbols; "=" may only close it ("xx==" or "xxx="), and no
// symbol may follow a closed group.
int CBase64::Decode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                    unsigned int* outputLength) {
    if (input == nullptr || output == nullptr || outputLength == nullptr) return STATUS_NULL_POINTER;

    // Kept apart from *outputLength, which is overwritten only on success.
    const unsigned int capacity = *outputLength;
    unsigned int written = 0;
    unsigned int group = 0;
    int symbols = 0;
    int pads = 0;
    bool closed = false;
    for (unsigned int i = 0; i < inputLength; ++i) {
        const int value = symbolValue(input[i]);
        if (value == kSkipped) continue;
        // After a padded group, any further alphabet symbol or "=" is rejected.
        if (closed) return STATUS_MALFORMED;
        if (value == kPadSymbol) {
            // Padding needs at least two data symbols first, so "x=" and a leading "=" are
            // rejected.
            if (symbols < 2) return STATUS_MALFORMED;
            ++pads;
            // Shifting for each pad keeps the data bits at the top of the 24-bit group, where the
            // byte extraction below expects them.
            group <<= 6;
        } else {
            // A data symbol after a pad in the same group is rejected, as in "xx=x".
            if (pads != 0) return STATUS_MALFORMED;
            group = (group << 6) | static_cast<unsigned int>(value);
        }
        if (++symbols < 4) continue;

        // "xx==" yields 1 byte, "xxx=" yields 2 and four data symbols yield 3.
        const unsigned int bytes = 3 - pads;
        // Checked per group by subtraction, so it cannot overflow; bytes from earlier groups stay
        // written.
        if (capacity - written < bytes) return STATUS_BUFFER_TOO_SMALL;
        output[written++] = static_cast<unsigned char>(group >> 16);
        if (bytes > 1) output[written++] = static_cast<unsigned char>(group >> 8);
        if (bytes > 2) output[written++] = static_cast<unsigned char>(group);
        closed = pads != 0;
        group = 0;
        symbols = 0;
        pads = 0;
    }
    // Leftover symbols, such as 5 in total, are rejected. Empty input, or input made only of
    // skipped bytes, succeeds with 0 bytes.
    if (symbols != 0) return STATUS_MALFORMED;
    *outputLength = written;
    return STATUS_OK;
}

}  // namespace public_crypt
