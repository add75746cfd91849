#pragma once

#include "TestBytes.h"

namespace crypto_test {

// Rijndael written straight from the algorithm's description: byte state,
// SubBytes, ShiftRows, MixColumns, AddRoundKey, and the key expansion over
// words. Slow and table-free; it checks the library's table-driven rounds for
// every key and block size.
Bytes referenceEncryptBlock(const Bytes& key, const Bytes& block);

}  // namespace crypto_test
