/*
 * Computes SHA-256 and HMAC-SHA-256 with a streaming SHA-256 object. Hash feeds up to two buffers
 * into one digest, which is how HMAC chains its pad block with the message and then with the inner
 * digest. CopyOut trims the digest to the caller's capacity. HmacSha256Hex wraps the keyed hash as
 * lowercase hexadecimal text.
 */
#include "av/HmacSha256.h"

#include "crypto/SHA256.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace {

// SHA-256 block size. HMAC hashes or zero-pads the key to exactly this many bytes.
constexpr size_t kBlockSize = 64;
constexpr size_t kDigestSize = 32;
using Digest = std::array<unsigned char, kDigestSize>;

// CSHA256 takes lengths as unsigned int; longer inputs go in slices.
void Update(public_crypt::CSHA256& hash, const unsigned char* data, size_t length) {
    while (length > 0) {
        // Slices are at most UINT_MAX bytes, so a 5,000,000,000-byte input goes in two Update
        // calls.
        const size_t slice = std::min<size_t>(length, UINT_MAX);
        hash.Update(data, static_cast<unsigned int>(slice));
        data += slice;
        length -= slice;
    }
}

Digest Hash(const unsigned char* first, size_t firstLength, const unsigned char* second, size_t secondLength) {
    public_crypt::CSHA256 hash;
    hash.Init();
    Update(hash, first, firstLength);
    Update(hash, second, secondLength);
    Digest digest{};
    hash.Final(digest.data());
    return digest;
}

size_t CopyOut(const Digest& digest, unsigned char* output, size_t capacity) {
    const size_t count = std::min(capacity, kDigestSize);
    std::memcpy(output, digest.data(), count);
    return count;
}

}  // namespace

size_t Sha256Digest(const unsigned char* data, size_t length, unsigned char* output, size_t capacity) {
    if (!data || !output || capacity == 0) {
        return 0;
    }
    // A null second buffer is never read, because Update does nothing for a length of 0.
    return CopyOut(Hash(data, length, nullptr, 0), output, capacity);
}

size_t HmacSha256(const unsigned char* key, size_t keyLength, const unsigned char* message, size_t messageLength,
                  unsigned char* output, size_t capacity) {
    if (!key || !message || !output || capacity == 0) {
        return 0;
    }
    std::array<unsigned char, kBlockSize> block{};
    // A key longer than the block is replaced by its 32-byte digest. Because block starts zeroed,
    // shorter keys and the digest are zero-padded to 64 bytes.
    if (keyLength > kBlockSize) {
        const Digest keyDigest = Hash(key, keyLength, nullptr, 0);
        std::copy(keyDigest.begin(), keyDigest.end(), block.begin());
    } else {
        std::copy(key, key + keyLength, block.begin());
    }
    std::array<unsigned char, kBlockSize> pad{};
    for (size_t i = 0; i < kBlockSize; ++i) {
        // 0x36 and 0x5c are the inner and outer pad bytes of RFC 2104.
        pad[i] = block[i] ^ 0x36;
    }
    // The inner digest is H((K xor ipad) followed by the message). The outer pass below hashes (K
    // xor opad) followed by this digest.
    const Digest inner = Hash(pad.data(), pad.size(), message, messageLength);
    for (size_t i = 0; i < kBlockSize; ++i) {
        pad[i] = block[i] ^ 0x5c;
    }
    return CopyOut(Hash(pad.data(), pad.size(), inner.data(), inner.size()), output, capacity);
}

std::string HmacSha256Hex(const std::string& key, const std::string& message) {
    static constexpr char kDigits[] = "0123456789abcdef";
    Digest digest{};
    HmacSha256(reinterpret_cast<const unsigned char*>(key.data()), key.size(),
               reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), digest.size());
    std::string hex;
    hex.reserve(2 * kDigestSize);
    for (const unsigned char byte : digest) {
        // The high nibble comes first, so byte 0xa7 gives "a7".
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0f]);
    }
    return hex;
}
