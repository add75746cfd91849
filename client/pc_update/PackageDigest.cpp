/*
 * Computes SHA-256 of a string, or of a file read in 64 KiB blocks. FinalHex renders each digest
 * as 64 lower-case hex digits.
 */
#include "PackageDigest.h"

#include "crypto/SHA256.h"

#include <fstream>
#include <vector>

namespace {

std::string FinalHex(public_crypt::CSHA256& digest) {
    unsigned char output[public_crypt::CSHA256::HASH_DIGEST_LEN];
    digest.Final(output);
    static const char* const kDigits = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : output) {
        // The high nibble comes first: byte 0x3c gives '3' then 'c'.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

}  // namespace

std::string Sha256Hex(const std::string& bytes) {
    public_crypt::CSHA256 digest;
    digest.Init();
    digest.Update(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
    return FinalHex(digest);
}

std::string Sha256OfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    public_crypt::CSHA256 digest;
    digest.Init();
    std::vector<char> buffer(1 << 16);
    // The last read may stop short and end the loop; gcount still reports the bytes it got, so
    // they are hashed first.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize n = in.gcount();
        if (n > 0) digest.Update(reinterpret_cast<const unsigned char*>(buffer.data()), static_cast<unsigned int>(n));
    }
    // Reaching end of file is the normal exit. bad means a read error, and the empty result then
    // reports that the file could not be read.
    if (in.bad()) return {};
    return FinalHex(digest);
}
