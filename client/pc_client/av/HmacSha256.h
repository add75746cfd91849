// HMAC-SHA-256 (RFC 2104 over FIPS 180-4 SHA-256), the signature of CDN
// push addresses.
#pragma once

#include <cstddef>
#include <string>

// Writes min(32, capacity) bytes of the digest of `data` and returns the count.
// A null pointer or a capacity of 0 writes nothing and returns 0.
size_t Sha256Digest(const unsigned char* data, size_t length, unsigned char* output, size_t capacity);

// Writes min(32, capacity) bytes of the keyed hash of `message` under `key`
// (any length, empty too) and returns the count. A null pointer or a capacity
// of 0 writes nothing and returns 0.
size_t HmacSha256(const unsigned char* key, size_t keyLength, const unsigned char* message, size_t messageLength,
                  unsigned char* output, size_t capacity);

// The 32-byte keyed hash as 64 lowercase hexadecimal digits.
std::string HmacSha256Hex(const std::string& key, const std::string& message);
