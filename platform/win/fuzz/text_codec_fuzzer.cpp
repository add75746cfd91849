// Round trips through the text conversions: decoding never fails, and what
// was decoded encodes and decodes again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/win/TextCodec.h"

namespace {

// The first input byte picks one of these pages for the multibyte conversions.
constexpr unsigned kPages[] = {0, 65001, 1200, 1201, 936, 950, 932, 949, 1252, 28591, 50220, 12000};

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Empty input has no byte to pick the page from.
    if (size == 0) return 0;
    const unsigned page = kPages[data[0] % std::size(kPages)];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::wstring wide = win::Utf8ToWide(bytes);
    Require(win::IsValidUtf8(win::WideToUtf8(wide)));
    Require(win::Utf8ToWide(win::WideToUtf8(wide)) == wide);
    Require(win::Utf16LEToWide(win::WideToUtf16LE(wide)) == wide);
    Require(win::Utf16ToWide(win::WideToUtf16(wide)) == wide);
    // The bytes are valid UTF-8 exactly when decoding and re-encoding gives them back unchanged.
    Require(win::IsValidUtf8(bytes) == (win::WideToUtf8(wide) == bytes));

    std::wstring decoded;
    // Both conversions must succeed for any bytes; lossy encoding is allowed and is reported
    // through lost.
    Require(win::MultiByteToWide(page, bytes, decoded));
    std::string encoded;
    bool lost = false;
    Require(win::WideToMultiByte(page, decoded, encoded, &lost));

    // Raw wide values, surrogates and out-of-range ones included.
    std::wstring raw;
    // Each four bytes after the page byte form one little-endian 32-bit value; fewer than four
    // trailing bytes are ignored.
    for (size_t i = 1; i + 4 <= size; i += 4) {
        uint32_t value = 0;
        for (size_t k = 0; k < 4; ++k) value |= static_cast<uint32_t>(data[i + k]) << (8 * k);
        raw.push_back(static_cast<wchar_t>(value));
    }
    // The trip through UTF-8 gives the reference cleaned text, and UTF-16 must clean raw values
    // the same way.
    const std::wstring clean = win::Utf8ToWide(win::WideToUtf8(raw));
    Require(win::Utf16ToWide(win::WideToUtf16(raw)) == clean);
    Require(win::WideToMultiByte(page, raw, encoded, &lost));
    return 0;
}
