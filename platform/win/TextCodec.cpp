/*
 * Converts between wide strings and byte encodings: UTF-8 and UTF-16 are encoded and decoded by
 * hand here, and other Windows code page numbers are mapped through kIconvPages to an iconv
 * converter name. Wide input is read through NextScalar, which joins surrogate pairs and turns
 * invalid values into U+FFFD, so each encoder sees scalar values only. Decoders replace
 * undecodable input with U+FFFD instead of failing, so MultiByteToWide and WideToMultiByte return
 * false only when the page is not in the table or iconv cannot open its converter. The ANSI page
 * is routed to the UTF-8 functions.
 */
#include "platform/win/TextCodec.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace win {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Pairs a Windows code page number with the name passed to iconv_open.
struct CodePageName {
    unsigned page;
    const char* iconvName;
};

// Pages converted by iconv; the UTF-8 and UTF-16 pages are handled here.
constexpr CodePageName kIconvPages[] = {
    {37, "IBM037"},         {437, "CP437"},          {500, "IBM500"},
    {737, "CP737"},         {775, "CP775"},          {850, "CP850"},
    {852, "CP852"},         {855, "CP855"},          {857, "CP857"},
    {860, "CP860"},         {861, "CP861"},          {862, "CP862"},
    {863, "CP863"},         {864, "CP864"},          {865, "CP865"},
    {866, "CP866"},         {869, "CP869"},          {870, "IBM870"},
    {874, "CP874"},         {875, "IBM875"},         {932, "CP932"},
    {936, "CP936"},         {949, "CP949"},          {950, "CP950"},
    {1026, "IBM1026"},      {1140, "IBM1140"},       {1141, "IBM1141"},
    {1142, "IBM1142"},      {1143, "IBM1143"},       {1144, "IBM1144"},
    {1145, "IBM1145"},      {1146, "IBM1146"},       {1147, "IBM1147"},
    {1148, "IBM1148"},      {1149, "IBM1149"},       {1250, "CP1250"},
    {1251, "CP1251"},       {1252, "CP1252"},        {1253, "CP1253"},
    {1254, "CP1254"},       {1255, "CP1255"},        {1256, "CP1256"},
    {1257, "CP1257"},       {1258, "CP1258"},        {1361, "JOHAB"},
    {10000, "MACINTOSH"},   {10007, "MAC-CYRILLIC"}, {12000, "UTF-32LE"},
    {12001, "UTF-32BE"},    {20127, "ASCII"},        {20866, "KOI8-R"},
    {20932, "EUC-JP"},      {21866, "KOI8-U"},       {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},   {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"},  {28596, "ISO-8859-6"},   {28597, "ISO-8859-7"},
    {28598, "ISO-8859-8"},  {28599, "ISO-8859-9"},   {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"}, {38598, "ISO-8859-8"},   {50220, "ISO-2022-JP"},
    {50221, "ISO-2022-JP"}, {50222, "ISO-2022-JP"},  {50225, "ISO-2022-KR"},
    {51932, "EUC-JP"},      {51936, "EUC-CN"},       {51949, "EUC-KR"},
    {54936, "GB18030"},     {65000, "UTF-7"},        {420, "IBM420"},
    {708, "ASMO-708"},      {1047, "IBM1047"},       {10029, "MAC-CENTRALEUROPE"},
    {10079, "MAC-IS"},      {20273, "IBM273"},       {20277, "IBM277"},
    {20278, "IBM278"},      {20280, "IBM280"},       {20284, "IBM284"},
    {20285, "IBM285"},      {20290, "IBM290"},       {20423, "IBM423"},
    {20424, "IBM424"},      {20871, "IBM871"},       {20880, "IBM880"},
    {20905, "IBM905"},      {21025, "IBM1025"},      {50227, "ISO-2022-CN"},
    {50930, "IBM930"},      {50933, "IBM933"},       {50935, "IBM935"},
    {50937, "IBM937"},      {50939, "IBM939"},
};

const char* IconvNameOf(unsigned codePage) {
    for (const auto& entry : kIconvPages) {
        if (entry.page == codePage) return entry.iconvName;
    }
    return nullptr;
}

// CP_ACP and CP_UTF8 both take the UTF-8 path.
bool IsUtf8Page(unsigned codePage) { return codePage == CP_ACP || codePage == CP_UTF8; }

bool IsSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHighSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Reads one character of a wide string at `i`, joining a surrogate pair and
// replacing what is not a Unicode scalar value.
char32_t NextScalar(std::wstring_view wide, size_t& i) {
    // Example: units 0xD83D, 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 and advance i by
    // two; a high surrogate followed by anything else is taken alone and then replaced.
    const auto c = static_cast<uint32_t>(wide[i++]);
    if (IsHighSurrogate(c) && i < wide.size() && IsLowSurrogate(static_cast<uint32_t>(wide[i]))) {
        const auto low = static_cast<uint32_t>(wide[i++]);
        return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
    if (IsSurrogate(c) || c > 0x10FFFF) return kReplacement;
    return c;
}

// Writes 1 to 4 bytes by range; example: U+00E9 is below 0x800, giving 0xC0|0x03 = 0xC3 and
// 0x80|0x29 = 0xA9. The input is a scalar value from NextScalar.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Example: U+1F600 minus 0x10000 is 0xF600, giving the units 0xD800+0x3D = 0xD83D and 0xDC00+0x200
// = 0xDE00.
template <typename Unit, typename Emit>
void EncodeUtf16(std::wstring_view wide, Emit emit) {
    for (size_t i = 0; i < wide.size();) {
        const char32_t c = NextScalar(wide, i);
        if (c < 0x10000) {
            emit(static_cast<Unit>(c));
        } else {
            emit(static_cast<Unit>(0xD800 + ((c - 0x10000) >> 10)));
            emit(static_cast<Unit>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
}

// Decodes UTF-16 units fetched by `unitAt`, lone surrogates becoming U+FFFD.
template <typename UnitAt>
std::wstring DecodeUtf16(size_t count, UnitAt unitAt) {
    std::wstring out;
    out.reserve(count);
    // A pair is joined only when its low surrogate lies within count; the second unit is then
    // consumed by ++i.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t unit = unitAt(i);
        if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(unitAt(i + 1))) {
            const uint32_t low = unitAt(++i);
            out.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
        } else {
            out.push_back(static_cast<wchar_t>(IsSurrogate(unit) ? kReplacement : unit));
        }
    }
    return out;
}

std::wstring DecodeUtf16Bytes(std::string_view bytes, bool bigEndian) {
    // Units are read in byte pairs; for bytes 0x41 0x00, little-endian gives 0x0041 and big-endian
    // 0x4100.
    const size_t units = bytes.size() / 2;
    auto unitAt = [&](size_t i) -> uint32_t {
        const auto first = static_cast<uint8_t>(bytes[2 * i]);
        const auto second = static_cast<uint8_t>(bytes[2 * i + 1]);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    std::wstring out = DecodeUtf16(units, unitAt);
    // An odd trailing byte cannot form a unit and becomes one U+FFFD.
    if (bytes.size() % 2 != 0) out.push_back(static_cast<wchar_t>(kReplacement));
    return out;
}

std::string EncodeUtf16Bytes(std::wstring_view wide, bool bigEndian) {
    std::string out;
    out.reserve(wide.size() * 2);
    EncodeUtf16<uint16_t>(wide, [&](uint16_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        // Each unit is split into two bytes, high byte first for big-endian.
        out.push_back(bigEndian ? high : low);
        out.push_back(bigEndian ? low : high);
    });
    return out;
}

// Owns one iconv conversion descriptor and closes it only when iconv_open succeeded; copying is
// deleted so it is closed once.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    // iconv_open signals failure with (iconv_t)-1.
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

bool DecodeWithIconv(const char* name, std::string_view in, std::wstring& out) {
    Iconv cd("WCHAR_T", name);
    if (!cd.ok()) return false;
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    wchar_t buffer[512];
    auto drain = [&](char* outPtr) {
        out.append(buffer, static_cast<size_t>(outPtr - reinterpret_cast<char*>(buffer)) / sizeof(wchar_t));
    };
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        // errno is saved before drain, whose append could change it.
        const int error = errno;
        drain(outPtr);
        // Success or a full output buffer (E2BIG) loops to drain and go on from where inPtr
        // stopped.
        if (result != static_cast<size_t>(-1) || error == E2BIG) continue;
        out.push_back(static_cast<wchar_t>(kReplacement));
        if (error == EILSEQ) {
            // An invalid byte becomes one U+FFFD and is skipped, so conversion continues with the
            // next byte.
            ++inPtr;
            --inLeft;
        } else {
            inLeft = 0;  // a sequence cut short by the end of the input
        }
    }
    return true;
}

bool EncodeWithIconv(const char* name, std::wstring_view wide, std::string& out, bool& usedDefault) {
    Iconv cd(name, "WCHAR_T");
    if (!cd.ok()) return false;
    std::wstring in;
    in.reserve(wide.size());
    // Input passes through NextScalar first, so surrogate pairs are joined and invalid values
    // become U+FFFD before iconv sees them.
    for (size_t i = 0; i < wide.size();) in.push_back(static_cast<wchar_t>(NextScalar(wide, i)));
    char* inPtr = reinterpret_cast<char*>(in.data());
    size_t inLeft = in.size() * sizeof(wchar_t);
    char buffer[1024];
    for (;;) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        // Once all input is taken, a call with null input has iconv write any bytes that return a
        // stateful encoding to its initial state; success there ends the loop.
        const bool flushing = inLeft == 0;
        const size_t result = flushing ? iconv(cd.get(), nullptr, nullptr, &outPtr, &outLeft)
                                       : iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (result != static_cast<size_t>(-1)) {
            if (flushing) return true;
            continue;
        }
        if (error == E2BIG) continue;
        if (error == EILSEQ || error == EINVAL) {
            // Reset any shift state before writing the plain default character.
            char* resetPtr = buffer;
            size_t resetLeft = sizeof buffer;
            iconv(cd.get(), nullptr, nullptr, &resetPtr, &resetLeft);
            out.append(buffer, static_cast<size_t>(resetPtr - buffer));
            out.push_back('?');
            usedDefault = true;
            // One wchar_t of input is skipped per unconvertible character, bounded by what
            // remains.
            const size_t skip = inLeft < sizeof(wchar_t) ? inLeft : sizeof(wchar_t);
            inPtr += skip;
            inLeft -= skip;
            continue;
        }
        return true;
    }
}

}  // namespace

std::wstring Utf8ToWide(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<wchar_t>(lead));
            ++i;
            continue;
        }
        // length stays 0 for a byte that cannot start a sequence (0x80-0xC1, 0xF5-0xFF), which
        // then becomes one U+FFFD on its own.
        size_t length = 0;
        uint8_t secondLow = 0x80, secondHigh = 0xBF;
        char32_t c = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
            // The narrowed second-byte ranges exclude overlong forms (after E0 and F0), surrogates
            // (after ED) and values above U+10FFFF (after F4).
            if (lead == 0xE0) secondLow = 0xA0;
            if (lead == 0xED) secondHigh = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
            if (lead == 0xF0) secondLow = 0x90;
            if (lead == 0xF4) secondHigh = 0x8F;
        }
        // The longest valid beginning of a sequence is replaced as one unit.
        size_t taken = 1;
        bool complete = length != 0;
        // Example: E2 82 at the end of input passes one continuation byte, then runs out with
        // taken 2, so both bytes become one U+FFFD; E2 41 stops at taken 1, leaving 0x41 to decode
        // as 'A'.
        for (; complete && taken < length; ++taken) {
            if (i + taken >= utf8.size()) {
                complete = false;
                break;
            }
            const auto next = static_cast<uint8_t>(utf8[i + taken]);
            const uint8_t low = taken == 1 ? secondLow : 0x80;
            const uint8_t high = taken == 1 ? secondHigh : 0xBF;
            if (next < low || next > high) {
                complete = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(static_cast<wchar_t>(complete ? c : kReplacement));
        i += taken;
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    // Every ill-formed sequence decodes to U+FFFD, whose encoding differs from it.
    return WideToUtf8(Utf8ToWide(bytes)) == bytes;
}

std::string WideToUtf8(std::wstring_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (size_t i = 0; i < wide.size();) AppendUtf8(out, NextScalar(wide, i));
    return out;
}

std::wstring AnsiToWide(std::string_view ansi) { return Utf8ToWide(ansi); }
std::string WideToAnsi(std::wstring_view wide) { return WideToUtf8(wide); }

std::u16string WideToUtf16(std::wstring_view wide) {
    std::u16string out;
    out.reserve(wide.size());
    EncodeUtf16<char16_t>(wide, [&](char16_t unit) { out.push_back(unit); });
    return out;
}

std::wstring Utf16ToWide(std::u16string_view utf16) {
    return DecodeUtf16(utf16.size(), [&](size_t i) -> uint32_t { return utf16[i]; });
}

std::string WideToUtf16LE(std::wstring_view wide) { return EncodeUtf16Bytes(wide, false); }
std::wstring Utf16LEToWide(std::string_view bytes) { return DecodeUtf16Bytes(bytes, false); }

bool IsValidCodePage(unsigned codePage) {
    if (IsUtf8Page(codePage) || codePage == CP_UTF16LE || codePage == CP_UTF16BE) return true;
    const char* name = IconvNameOf(codePage);
    // A listed page counts as valid only when the installed iconv can open a converter for it, so
    // the result depends on the system's iconv.
    return name != nullptr && Iconv("WCHAR_T", name).ok();
}

bool MultiByteToWide(unsigned codePage, std::string_view in, std::wstring& out) {
    // out is cleared first so every path, including failure, replaces its contents.
    out.clear();
    if (IsUtf8Page(codePage)) {
        out = Utf8ToWide(in);
        return true;
    }
    if (codePage == CP_UTF16LE || codePage == CP_UTF16BE) {
        out = DecodeUtf16Bytes(in, codePage == CP_UTF16BE);
        return true;
    }
    const char* name = IconvNameOf(codePage);
    if (name == nullptr || !DecodeWithIconv(name, in, out)) {
        out.clear();
        return false;
    }
    return true;
}

bool WideToMultiByte(unsigned codePage, std::wstring_view in, std::string& out, bool* usedDefaultChar) {
    out.clear();
    bool usedDefault = false;
    bool known = true;
    if (IsUtf8Page(codePage)) {
        out = WideToUtf8(in);
    } else if (codePage == CP_UTF16LE || codePage == CP_UTF16BE) {
        out = EncodeUtf16Bytes(in, codePage == CP_UTF16BE);
    } else {
        const char* name = IconvNameOf(codePage);
        known = name != nullptr && EncodeWithIconv(name, in, out, usedDefault);
        if (!known) out.clear();
    }
    // *usedDefaultChar is written on every path when given, including for an unknown page, where
    // it is false.
    if (usedDefaultChar != nullptr) *usedDefaultChar = usedDefault;
    return known;
}

}  // namespace win
