// The padded frame of CRijndael: one pad-count byte, then the cipher text of
// the input followed by that many zero bytes.
#include "crypto/Rijndael.h"

#include <climits>
#include <cstring>

namespace public_crypt {

int CRijndael::GetNeedLen(int length) {
    if (!m_keyed) return -1;
    if (length <= 0) return 0;
    const long long remainder = length % m_blockSize;
    const long long padded = remainder != 0 ? length - remainder + m_blockSize : length;
    return padded > INT_MAX ? -1 : static_cast<int>(padded);
}

int CRijndael::Encrypt(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                       unsigned int outputCapacity) {
    if (!m_keyed) return -1;
    if (output == nullptr || (input == nullptr && inputLength != 0)) return -1;

    const unsigned int blockSize = static_cast<unsigned int>(m_blockSize);
    const unsigned int remainder = inputLength % blockSize;
    const unsigned long long wholeLength = inputLength - remainder;
    const unsigned long long paddedLength = remainder != 0 ? wholeLength + blockSize : wholeLength;
    const unsigned long long frameLength = 1 + paddedLength;
    if (outputCapacity < frameLength) return -2;
    if (frameLength > INT_MAX) return -1;

    output[0] = static_cast<unsigned char>(remainder != 0 ? blockSize - remainder : 0);
    if (wholeLength != 0) (this->*m_encipher)(input, output + 1, static_cast<unsigned int>(wholeLength));
    if (remainder != 0) {
        unsigned char lastBlock[32] = {};
        std::memcpy(lastBlock, input + wholeLength, remainder);
        (this->*m_encipher)(lastBlock, output + 1 + wholeLength, blockSize);
    }
    return static_cast<int>(frameLength);
}

int CRijndael::Decrypt(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                       unsigned int outputCapacity) {
    if (outputCapacity < inputLength) return -2;
    if (!m_keyed) return -1;
    if (input == nullptr || output == nullptr) return -1;

    // A frame holds at least its pad count, whole blocks behind it, and a pad
    // count below the block size that the cipher text can hold.
    if (inputLength == 0 || inputLength - 1 > INT_MAX) return -1;
    const unsigned int cipherLength = inputLength - 1;
    const unsigned int padCount = input[0];
    const unsigned int blockSize = static_cast<unsigned int>(m_blockSize);
    if (cipherLength % blockSize != 0 || padCount >= blockSize || padCount > cipherLength) return -1;

    if (cipherLength != 0) (this->*m_decipher)(input + 1, output, cipherLength);
    return static_cast<int>(cipherLength - padCount);
}

}  // namespace public_crypt
