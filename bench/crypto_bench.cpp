// Throughput of libtumbler's Rijndael (128-bit key and block, ECB and CBC),
// MD5 and SHA-256 beside OpenSSL's libcrypto, on 16 KiB buffers. Each line
// prints both rates and the ratio ours / OpenSSL.
//
// Run:   build/bin/bench_crypto
// OpenSSL picks hardware paths at start-up; to compare against its portable
// code, mask them through OPENSSL_ia32cap (x86-64). The first word's bit 57 is
// AES-NI, bit 33 PCLMULQDQ, bit 41 SSSE3 (OpenSSL's vector-permute AES); the
// second word's bit 29 is the SHA extensions:
//   OPENSSL_ia32cap="~0x200000200000000:~0x20000000" build/bin/bench_crypto
//       no AES-NI, no SHA extensions (AES then runs OpenSSL's SSSE3 code)
//   OPENSSL_ia32cap="~0x200020200000000:~0x20000000" build/bin/bench_crypto
//       also no SSSE3: OpenSSL's table-driven AES
// "~0x200000200000000" alone masks AES-NI and PCLMULQDQ only; SHA-256 keeps
// its SHA extension path then. An empty OPENSSL_ia32cap masks every extension;
// leave the variable unset for OpenSSL's normal choice.
#include "crypto/MD5.h"
#include "crypto/Rijndael.h"
#include "crypto/SHA256.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace public_crypt;

namespace {

constexpr size_t kBufferSize = 16 * 1024;
constexpr int kRounds = 9;
constexpr auto kRoundTime = std::chrono::milliseconds(100);

// Rate in MiB/s of one timed round of repeated runs.
double timeRound(const std::function<void()>& run) {
    using Clock = std::chrono::steady_clock;
    size_t runs = 0;
    const auto start = Clock::now();
    auto now = start;
    do {
        for (int i = 0; i < 16; ++i) run();
        runs += 16;
        now = Clock::now();
    } while (now - start < kRoundTime);
    const double seconds = std::chrono::duration<double>(now - start).count();
    return runs * kBufferSize / seconds / (1024.0 * 1024.0);
}

struct Rates {
    double ours = 0;
    double openssl = 0;
};

// Best rates over several rounds, ours and OpenSSL's taking turns so that
// both see the same load on a shared machine.
Rates measure(const std::function<void()>& ours, const std::function<void()>& openssl) {
    Rates best;
    for (int round = 0; round < kRounds; ++round) {
        best.ours = std::max(best.ours, timeRound(ours));
        best.openssl = std::max(best.openssl, timeRound(openssl));
    }
    return best;
}

void report(const char* name, const Rates& rates) {
    std::printf("%-22s ours %8.1f MiB/s   OpenSSL %8.1f MiB/s   ratio %.2f\n", name, rates.ours, rates.openssl,
                rates.ours / rates.openssl);
}

void compareCipher(const char* name, int mode, const EVP_CIPHER* reference, const std::vector<unsigned char>& key,
                   const std::vector<unsigned char>& chain, const std::vector<unsigned char>& plain) {
    std::vector<unsigned char> out(kBufferSize + 32);
    CRijndael ours(key.data(), chain.data(), mode, 16, 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, reference, nullptr, key.data(), chain.data());
    EVP_CIPHER_CTX_set_padding(ctx, 0);

    const Rates rates =
        measure([&] { ours.EncryptBlockN(plain.data(), out.data(), kBufferSize); },
                [&] {
                    int written = 0;
                    EVP_EncryptUpdate(ctx, out.data(), &written, plain.data(), static_cast<int>(kBufferSize));
                });
    EVP_CIPHER_CTX_free(ctx);
    report(name, rates);
}

void compareDigest(const char* name, CHash& ours, const EVP_MD* reference, const std::vector<unsigned char>& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const Rates rates = measure(
        [&] {
            ours.Init();
            ours.Final(data.data(), kBufferSize, digest);
        },
        [&] {
            unsigned int length = 0;
            EVP_DigestInit_ex(ctx, reference, nullptr);
            EVP_DigestUpdate(ctx, data.data(), kBufferSize);
            EVP_DigestFinal_ex(ctx, digest, &length);
        });
    EVP_MD_CTX_free(ctx);
    report(name, rates);
}

}  // namespace

int main() {
    std::vector<unsigned char> data(kBufferSize);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 31 + 7);
    const std::vector<unsigned char> key(data.begin(), data.begin() + 16);
    const std::vector<unsigned char> chain(data.begin() + 16, data.begin() + 32);

    const char* mask = std::getenv("OPENSSL_ia32cap");
    std::printf("16 KiB buffers; OPENSSL_ia32cap=%s\n", mask != nullptr ? mask : "(unset)");
    compareCipher("Rijndael-128 ECB", CRijndael::ECB, EVP_aes_128_ecb(), key, chain, data);
    compareCipher("Rijndael-128 CBC", CRijndael::CBC, EVP_aes_128_cbc(), key, chain, data);
    CMD5 md5;
    compareDigest("MD5", md5, EVP_md5(), data);
    CSHA256 sha256;
    compareDigest("SHA-256", sha256, EVP_sha256(), data);
    return 0;
}
