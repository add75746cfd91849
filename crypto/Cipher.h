#pragma once

namespace public_crypt {

// Block cipher keyed once, then used for framed encipher/decipher calls.
// Objects are never deleted through this interface, hence the protected destructor.
class CCipher {
public:
    CCipher();
    CCipher(const CCipher& other);
    CCipher& operator=(const CCipher& other);

    virtual int Init(const unsigned char* key, const unsigned char* chain, int mode, int keyLength, int blockSize) = 0;
    virtual int Encrypt(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                        unsigned int outputCapacity) = 0;
    virtual int Decrypt(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                        unsigned int outputCapacity) = 0;

protected:
    ~CCipher();
};

}  // namespace public_crypt
