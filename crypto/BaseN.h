#pragma once

namespace public_crypt {

// Binary-to-text codec. Every operation returns a status code and throws nothing.
class CBaseN {
public:
    enum Status : int {
        STATUS_OK = 0,
        STATUS_NULL_POINTER = -1,
        STATUS_BUFFER_TOO_SMALL = 6,
        STATUS_MALFORMED = 7,
    };

    CBaseN();
    CBaseN(const CBaseN& other);
    CBaseN& operator=(const CBaseN& other);
    virtual ~CBaseN();

    // Output capacity needed for `length` input bytes; `encode` non-zero for encoding.
    virtual unsigned int GetNeedLen(unsigned int length, unsigned char encode) = 0;
    // On entry *outputLength is the output's capacity; on success it is the count written.
    virtual int Encode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                       unsigned int* outputLength) = 0;
    virtual int Decode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                       unsigned int* outputLength) = 0;
};

}  // namespace public_crypt
