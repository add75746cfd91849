// Deciphers arbitrary frames and checks that any input survives a frame round
// trip. The first byte picks key size, block size and mode.
#include "crypto/Rijndael.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Needs the selector byte; everything after it is the body.
    if (size < 1 || size > 1 << 16) return 0;
    const int sizes[3] = {16, 24, 32};
    // Example: selector 13 gives a 24-byte key (13 % 3 = 1), 24-byte blocks ((13 / 3) % 3 = 1) and
    // mode 1 (13 / 9).
    const int keyLength = sizes[data[0] % 3];
    const int blockSize = sizes[(data[0] / 3) % 3];
    const int mode = (data[0] / 9) % 3;
    unsigned char key[32];
    // The key bytes follow from the selector, so each input replays with the same key.
    for (int i = 0; i < 32; ++i) key[i] = static_cast<unsigned char>(i * 7 + data[0]);
    const uint8_t* body = data + 1;
    const unsigned bodyLength = static_cast<unsigned>(size - 1);

    public_crypt::CRijndael decipher(key, nullptr, mode, keyLength, blockSize);
    std::vector<unsigned char> out(bodyLength + 1);
    const int plainLength = decipher.Decrypt(body, bodyLength, out.data(), bodyLength);
    // Deciphering arbitrary bytes must never report more plaintext than it was given.
    if (plainLength > static_cast<int>(bodyLength)) std::abort();

    public_crypt::CRijndael encipher(key, nullptr, mode, keyLength, blockSize);
    // The decipher object has already run once, so ResetChain is called before it reads the new
    // frame.
    decipher.ResetChain();
    std::vector<unsigned char> framed(1 + encipher.GetNeedLen(static_cast<int>(bodyLength)));
    const int framedLength = encipher.Encrypt(body, bodyLength, framed.data(), static_cast<unsigned>(framed.size()));
    // Encrypt must fill the buffer exactly, writing 1 + GetNeedLen(bodyLength) bytes.
    if (framedLength != static_cast<int>(framed.size())) std::abort();
    std::vector<unsigned char> back(framed.size());
    const int backLength = decipher.Decrypt(framed.data(), static_cast<unsigned>(framedLength), back.data(),
                                            static_cast<unsigned>(back.size()));
    if (backLength != static_cast<int>(bodyLength) ||
        (bodyLength != 0 && std::memcmp(back.data(), body, bodyLength) != 0))
        std::abort();
    return 0;
}
