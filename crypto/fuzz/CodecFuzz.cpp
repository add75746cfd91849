// Decodes arbitrary text with both codecs into buffers of the sizes they ask
// for, and checks that encoding any bytes decodes back to them.
#include "crypto/Base64.h"
#include "crypto/Hex.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The extra byte keeps the vector non-empty, so data() points at storage even when GetNeedLen
// returns 0. A success that reports more bytes than the capacity aborts.
void decodeAnything(public_crypt::CBaseN& codec, const uint8_t* data, unsigned size) {
    std::vector<unsigned char> out(codec.GetNeedLen(size, 0) + 1);
    unsigned int length = static_cast<unsigned>(out.size());
    if (codec.Decode(data, size, out.data(), &length) == 0 && length > out.size()) std::abort();
}

// Encodes with room for the terminating byte, decodes the text, and aborts unless the exact size
// and bytes come back.
void roundTrip(public_crypt::CBaseN& codec, const uint8_t* data, unsigned size) {
    std::vector<unsigned char> text(codec.GetNeedLen(size, 1) + 1);
    unsigned int textLength = static_cast<unsigned>(text.size());
    if (codec.Encode(data, size, text.data(), &textLength) != 0) std::abort();
    std::vector<unsigned char> back(codec.GetNeedLen(textLength, 0) + 1);
    unsigned int backLength = static_cast<unsigned>(back.size());
    if (codec.Decode(text.data(), textLength, back.data(), &backLength) != 0 || backLength != size ||
        (size != 0 && std::memcmp(back.data(), data, size) != 0))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Inputs over 65536 bytes are skipped, so the cast to unsigned is exact.
    if (size > 1 << 16) return 0;
    static const uint8_t empty = 0;
    // An empty input points at a static byte, so no codec receives a null pointer.
    const uint8_t* bytes = size != 0 ? data : &empty;
    const unsigned length = static_cast<unsigned>(size);
    public_crypt::CBase64 base64;
    public_crypt::CHex hex;
    decodeAnything(base64, bytes, length);
    decodeAnything(hex, bytes, length);
    roundTrip(base64, bytes, length);
    roundTrip(hex, bytes, length);
    return 0;
}
