#pragma once

namespace public_crypt {

// Source of non-secret random numbers, seeded from the clock. Not for keys or tokens.
//
// RandomByte modes: 0 raw bytes, 1 printable characters, 2 letters and digits,
// 3 letters and digits with the caller's character set standing in for the
// punctuation between them. Other modes act as 3 with a set and 2 without;
// mode 3 without a set, or with an empty one, acts as 2.
class CRand {
public:
    enum ByteMode : int { RAW = 0, PRINTABLE = 1, ALNUM = 2, CHARSET = 3 };

    CRand();
    CRand(const CRand& other);
    CRand& operator=(const CRand& other);
    virtual ~CRand();

    // Seeds the C runtime generator with the time, then Seed(int) with its next value.
    virtual int Seed() = 0;
    virtual int Seed(int seed) = 0;
    // Fills `length` bytes and returns `length`; 0 (nothing written) for a null buffer.
    virtual int RandomByte(char* buffer, int length, int mode, const char* charset) = 0;
    virtual int RandomInt(int low, int high) = 0;
    virtual int RandomInt() = 0;
    virtual double RandomDouble(double low, double high) = 0;
    virtual double RandomDouble() = 0;
};

}  // namespace public_crypt
