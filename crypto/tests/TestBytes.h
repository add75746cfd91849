/*
 * Test helpers that turn byte vectors into lowercase hex and back, turn text into bytes, and build
 * counting byte runs for test inputs.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crypto_test {

using Bytes = std::vector<unsigned char>;

inline Bytes fromHex(const std::string& hex) {
    Bytes bytes;
    // Digits are read two at a time, so an odd trailing digit is dropped: "0a1" gives the single
    // byte 0x0a. A pair that is not hex makes std::stoi throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline std::string toHex(const unsigned char* data, size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        // The high nibble is written first, so byte 0xa5 becomes "a5".
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    return text;
}

inline std::string toHex(const Bytes& bytes) { return toHex(bytes.data(), bytes.size()); }

inline Bytes fromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Bytes 0, 1, 2, ... of the given length: an input that shows misplaced bytes.
inline Bytes counting(size_t length, unsigned char start = 0) {
    Bytes bytes(length);
    // The cast wraps past 255, so start 250 with length 8 gives 250 to 255, then 0 and 1.
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<unsigned char>(start + i);
    return bytes;
}

}  // namespace crypto_test
