/*
 * Text and encoding helpers for the client. It converts between UTF-8 and the ANSI code page
 * through wide text, and does base64 with boost iterators. It builds escaped chat HTML from a
 * rich-edit control's text and inline emotion pictures, and inserts emotion pictures into such a
 * control. It renders a QR code into a BMP file in the data folder, and formats numbers, trims
 * text and replaces placeholders. m_config supplies emotions and fonts, and m_route supplies
 * folders; when no config is set, pictures are dropped and the default font is used.
 */
#include "core/AppEncode.h"

#include <boost/archive/iterators/base64_from_binary.hpp>
#include <boost/archive/iterators/binary_from_base64.hpp>
#include <boost/archive/iterators/transform_width.hpp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <qrencode.h>
#include <vector>

#include "config/AppConfig.h"
#include "files/AppRoute.h"
#include "config/CatalogueItems.h"
#include "platform/uikit/RichEditText.h"
#include "platform/win/TextCodec.h"

namespace {

namespace bai = boost::archive::iterators;
using Base64Writer = bai::base64_from_binary<bai::transform_width<std::string::const_iterator, 6, 8>>;
using Base64Reader = bai::transform_width<bai::binary_from_base64<std::string::const_iterator>, 8, 6>;

// The standard base64 alphabet without '='; whitespace and URL-safe characters are refused.
bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Typed text must not turn into markup in the chat panes.
void AppendEscaped(std::wstring& html, wchar_t c) {
    // Both quote kinds are escaped because the results go into the single-quoted img src as well
    // as the double-quoted font style.
    switch (c) {
        case L'&':
            html += L"&amp;";
            break;
        case L'<':
            html += L"&lt;";
            break;
        case L'>':
            html += L"&gt;";
            break;
        case L'"':
            html += L"&quot;";
            break;
        case L'\'':
            html += L"&#39;";
            break;
        default:
            html += c;
            break;
    }
}

// Only these four characters are trimmed; other whitespace stays.
bool IsTrimmed(wchar_t c) { return c == L' ' || c == L'\n' || c == L'\r' || c == L'\t'; }

// Empty, or only line breaks and tabs: the trims leave such a text alone.
bool IsKeptByTrims(const std::wstring& text) { return text.find_first_not_of(L"\n\r\t") == std::wstring::npos; }

// Searching resumes past the inserted value, so a value that contains the placeholder is not
// replaced again; "{x}" with value "a{x}" gives "a{x}". An empty placeholder is refused because
// its search would never advance.
std::wstring& ReplaceAll(std::wstring& text, const std::wstring& placeholder, const std::wstring& value) {
    if (text.empty() || placeholder.empty()) return text;
    size_t position = 0;
    while ((position = text.find(placeholder, position)) != std::wstring::npos) {
        text.replace(position, placeholder.size(), value);
        position += value.size();
    }
    return text;
}

// The program's format texts follow the convention that %s and %c in a wide
// format take wide arguments (%S and %C narrow ones); the C library here reads
// them the other way round, so the conversions are rewritten.
std::wstring WithWideStringConversions(const wchar_t* formatText) {
    // "%%" is copied as is; flags, width, precision and length letters are copied through. "%-5s
    // %S %hs %d" becomes "%-5ls %s %hs %d": s and c without a length letter gain 'l', and S and C
    // drop to s and c.
    std::wstring result;
    for (const wchar_t* p = formatText; *p; ++p) {
        result += *p;
        if (*p != L'%') continue;
        if (p[1] == L'%') {
            result += *++p;
            continue;
        }
        while (p[1] && std::wcschr(L"-+ #0123456789.*", p[1])) result += *++p;
        bool sized = false;
        while (p[1] && std::wcschr(L"hlLqjzt", p[1])) {
            result += *++p;
            sized = true;
        }
        // A format that ends inside a conversion is copied up to that point.
        if (!p[1]) break;
        wchar_t conversion = *++p;
        if (!sized && (conversion == L's' || conversion == L'c')) result += L'l';
        if (!sized && (conversion == L'S' || conversion == L'C'))
            conversion = static_cast<wchar_t>(conversion - L'S' + L's');
        result += conversion;
    }
    return result;
}

// Writes the least significant byte first; 0x01020304 with 4 bytes gives 04 03 02 01.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A 24-bit bitmap of the symbol, 5 by 5 pixels a module, black on white,
// rows stored top first (negative height).
std::vector<uint8_t> RenderBitmap(const QRcode& code) {
    constexpr uint32_t kModulePixels = 5;
    const uint32_t modules = static_cast<uint32_t>(code.width);
    const uint32_t side = modules * kModulePixels;
    // Rows are padded to a multiple of 4 bytes. For 21 modules, side is 105 pixels, and 315 bytes
    // of colour become a row of 316.
    const uint32_t rowBytes = (side * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * side;

    std::vector<uint8_t> file;
    file.reserve(54 + pixelBytes);
    file.push_back('B');
    file.push_back('M');
    // The header holds the file size, a reserved word and the pixel offset 54 (a 14-byte file
    // header plus a 40-byte info header), then width, negative height, 1 plane, 24 bits and no
    // compression. The resize zero-fills the remaining 20 bytes of fields.
    PutLittleEndian(file, 54 + pixelBytes, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, 54, 4);
    PutLittleEndian(file, 40, 4);
    PutLittleEndian(file, side, 4);
    PutLittleEndian(file, static_cast<uint32_t>(-static_cast<int32_t>(side)), 4);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, 24, 2);
    PutLittleEndian(file, 0, 4);
    file.resize(54, 0);

    // Every pixel starts white, padding included, and dark modules are painted black over it.
    file.resize(54 + pixelBytes, 0xFF);
    uint8_t* pixels = file.data() + 54;
    for (uint32_t y = 0; y < modules; ++y) {
        for (uint32_t x = 0; x < modules; ++x) {
            // libqrencode marks a dark module with the lowest bit of its byte.
            if (!(code.data[y * modules + x] & 1)) continue;
            for (uint32_t dy = 0; dy < kModulePixels; ++dy) {
                uint8_t* row = pixels + (y * kModulePixels + dy) * rowBytes;
                std::fill_n(row + x * kModulePixels * 3, kModulePixels * 3, 0);
            }
        }
    }
    return file;
}

// A close failure counts as a write failure, and any partly written file is removed.
bool WriteWholeFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    std::string name = win::WideToAnsi(path);
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fclose(file) == 0 && written;
    if (!written) std::remove(name.c_str());
    return written;
}

}  // namespace

CAppEncode::CAppEncode(const CAppRoute& route) : m_route(route) {}

// A null pointer is treated as empty text, and the result is always true.
bool CAppEncode::utf8ToAnsi(const char* utf8, std::string& out) const {
    out = win::WideToAnsi(win::Utf8ToWide(utf8 ? utf8 : ""));
    return true;
}

bool CAppEncode::ansiToUtf8(const char* ansi, std::string& out) const {
    out = win::WideToUtf8(win::AnsiToWide(ansi ? ansi : ""));
    return true;
}

// The boost iterators add no padding, so it is appended here: 5 input bytes leave 2 over, which
// takes one '='. The result is false only for empty input.
bool CAppEncode::base64Encode(const std::string& bytes, std::string& out) const {
    out.assign(Base64Writer(bytes.begin()), Base64Writer(bytes.end()));
    out.append((3 - bytes.size() % 3) % 3, '=');
    return !out.empty();
}

// Missing padding is restored first ("QQ" becomes "QQ=="). More than two '=' fail, as does any '='
// before the end. The padding is then swapped for 'A', which carries zero bits, and as many bytes
// are cut from the result: "QQAA" decodes to 'A', 0, 0, and cutting 2 leaves "A".
bool CAppEncode::base64Decode(const std::string& text, std::string& out) const {
    std::string padded = text;
    padded.append((4 - padded.size() % 4) % 4, '=');
    size_t fill = padded.size() - (padded.find_last_not_of('=') + 1);
    if (fill > 2) return false;
    for (size_t i = 0; i < padded.size() - fill; ++i) {
        if (!IsBase64Character(padded[i])) return false;
    }
    padded.replace(padded.size() - fill, fill, fill, 'A');
    std::string decoded;
    try {
        decoded.assign(Base64Reader(padded.begin()), Base64Reader(padded.end()));
    } catch (const std::exception&) {
        return false;
    }
    decoded.resize(decoded.size() - std::min(fill, decoded.size()));
    out = std::move(decoded);
    return !out.empty();
}

// Puts "{n}" between characters, so "abc" gives "a{n}b{n}c". The result is appended to out without
// clearing it first.
bool CAppEncode::toVerticalText(std::wstring text, std::wstring& out) const {
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0) out += L"{n}";
        out += text[i];
    }
    return true;
}

// Type 1 gives the escaped body and type 2 also wraps it in the font's tags; any other type gives
// empty. A position holding an inline picture becomes an img tag with the {FACE} placeholder and
// the emotion's icon name. The picture is dropped when its id is 0, is unknown, or there is no
// config.
std::wstring CAppEncode::chatToHtml(int type, int fontKind, const ui::IRichEditText* edit) const {
    if (type != 1 && type != 2) return {};
    std::wstring text;
    CHARRANGE all{0, getRichEditLength(edit)};
    getRichEditRange(edit, &all, text);
    if (text.empty()) return {};
    const ui::IRichEditText* objects = getRichEditOle(edit);
    std::wstring html;
    for (size_t i = 0; i < text.size(); ++i) {
        const ui::InlinePicture* picture = objects ? objects->GetPictureAt(static_cast<int>(i)) : nullptr;
        if (!picture) {
            AppendEscaped(html, text[i]);
            continue;
        }
        if (!m_config) continue;
        _tagEmotionItems emotion = m_config->findEmotion(picture->emotionId);
        if (emotion.nId != picture->emotionId || emotion.nId == 0) continue;
        html += L"<img src='{FACE}";
        for (wchar_t c : emotion.nIcon) AppendEscaped(html, c);
        html += L"'/>";
    }
    trim(html);
    if (type == 1) return html;

    // The colour is stored with red in the low byte, so 0x000000FF prints as "#FF0000".
    CHARFORMATW font = m_config ? m_config->loadFont(fontKind) : CHARFORMATW{};
    std::wstring face;
    for (int i = 0; i < CHARFORMATW::kFaceNameSize && font.szFaceName[i]; ++i) AppendEscaped(face, font.szFaceName[i]);
    uint32_t color = font.crTextColor;
    wchar_t rgb[8];
    std::swprintf(rgb, 8, L"#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    std::wstring result = L"<font style=\"font-family:" + face + L";font-size:" +
                          std::to_wstring(static_cast<int>(font.cbSize)) + L"pt;color:" + rgb + L"\">";
    static const wchar_t* const kOpen[] = {L"<b>", L"<i>", L"<u>"};
    static const wchar_t* const kClose[] = {L"</b>", L"</i>", L"</u>"};
    // Bits 0, 1 and 2 of dwEffects select bold, italic and underline, in that order.
    for (int bit = 0; bit < 3; ++bit) {
        if (font.dwEffects & (1u << bit)) result += kOpen[bit];
    }
    result += html;
    // Closed in reverse so that the tags nest.
    for (int bit = 2; bit >= 0; --bit) {
        if (font.dwEffects & (1u << bit)) result += kClose[bit];
    }
    return result + L"</font>";
}

int CAppEncode::getRichEditRange(const ui::IRichEditText* edit, const CHARRANGE* range, std::wstring& out) const {
    out.clear();
    // A null control, null range or empty range gives 0 and empty text.
    if (!edit || !range || range->cpMin >= range->cpMax) return 0;
    out = edit->GetTextRange(range->cpMin, range->cpMax);
    return static_cast<int>(out.size());
}

// The control itself serves as the source of inline pictures.
const ui::IRichEditText* CAppEncode::getRichEditOle(const ui::IRichEditText* edit) const { return edit; }

int CAppEncode::getRichEditLength(const ui::IRichEditText* edit) const { return edit ? edit->GetTextLength() : 0; }

bool CAppEncode::insertEmotion(ui::IRichEditText* edit, int emotionId) const {
    if (!edit || !m_config) return false;
    _tagEmotionItems emotion = m_config->findEmotion(emotionId);
    if (emotion.nId != emotionId) return false;
    std::wstring path = m_route.getEmotionPath() + emotion.nIcon;
    std::wstring scheme = path.substr(0, 7);
    for (wchar_t& c : scheme) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    if (scheme != L"http://" && !std::filesystem::exists(win::WideToUtf8(path))) return false;
    if (!edit->InsertPicture({emotionId, path})) return false;
    edit->ShowEndWithFocus();
    return true;
}

bool CAppEncode::isZipFile(std::wstring path) const {
    // The extension is taken from the last dot and compared in lower case: "a.ZIP" is true and
    // "a.zip.bak" is false.
    size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos) return false;
    std::wstring extension = path.substr(dot);
    for (wchar_t& c : extension) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return extension == L".zip";
}

void CAppEncode::saveQrCodeBitmap(std::wstring text, QrCodeCallback callback) const {
    std::string bytes = win::WideToAnsi(text);
    // The text is encoded in 8-bit mode at the highest error correction. Version 0 lets the
    // library pick the smallest size that fits, and a failed encoding returns silently.
    QRcode* code = QRcode_encodeString(bytes.c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 1);
    if (!code) return;
    std::vector<uint8_t> bitmap = RenderBitmap(*code);
    QRcode_free(code);
    // Each call overwrites the same file, and the callback runs only after a complete write.
    std::wstring path = m_route.getAppDataPath() + L"wechatcode.bmp";
    if (WriteWholeFile(path, bitmap) && callback) callback(path);
}

bool CAppEncode::endsWith(const std::wstring& text, const std::wstring& suffix) const {
    // An empty suffix always matches.
    return suffix.size() <= text.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::wstring& CAppEncode::replaceInt64(std::wstring& text, std::wstring placeholder, int64_t value) const {
    return ReplaceAll(text, placeholder, std::to_wstring(value));
}

std::wstring& CAppEncode::replaceInt(std::wstring& text, std::wstring placeholder, int value) const {
    return ReplaceAll(text, placeholder, std::to_wstring(value));
}

std::wstring& CAppEncode::replaceText(std::wstring& text, std::wstring placeholder, std::wstring value) const {
    return ReplaceAll(text, placeholder, value);
}

std::wstring& CAppEncode::trimLeft(std::wstring& text) const {
    // Text made only of \n, \r and \t is left as is, while "  " trims to empty.
    if (IsKeptByTrims(text)) return text;
    size_t first = 0;
    while (first < text.size() && IsTrimmed(text[first])) ++first;
    text.erase(0, first);
    return text;
}

std::wstring& CAppEncode::trimRight(std::wstring& text) const {
    if (IsKeptByTrims(text)) return text;
    size_t end = text.size();
    while (end > 0 && IsTrimmed(text[end - 1])) --end;
    text.erase(end);
    return text;
}

// Right first, then left; the result is the same in either order.
std::wstring& CAppEncode::trim(std::wstring& text) const { return trimLeft(trimRight(text)); }

std::wstring CAppEncode::formatThousands(int64_t value) const {
    std::wstring digits = std::to_wstring(value);
    std::wstring sign;
    if (!digits.empty() && digits.front() == L'-') {
        sign = L"-";
        digits.erase(0, 1);
    }
    std::wstring grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        grouped += digits[i];
        // A comma follows each digit that has a multiple of three digits after it: 1234567 gives
        // "1,234,567" and -1234567 gives "-1,234,567".
        if ((digits.size() - 1 - i) % 3 == 0 && i + 1 < digits.size()) grouped += L',';
    }
    return sign + grouped;
}

std::wstring CAppEncode::formatSpacedDigits(int64_t value) const {
    std::wstring spaced;
    // Every character gains a following space, the last one and the sign included: -12 gives "- 1
    // 2 ".
    for (wchar_t c : std::to_wstring(value)) {
        spaced += c;
        spaced += L' ';
    }
    return spaced;
}

std::wstring CAppEncode::format(const wchar_t* formatText, ...) const {
    if (!formatText) return {};
    std::wstring conventional = WithWideStringConversions(formatText);
    wchar_t* buffer = nullptr;
    size_t length = 0;
    // The memory stream grows the buffer as needed. buffer and length hold the text once the
    // stream is closed, and a formatting error gives empty.
    std::FILE* stream = open_wmemstream(&buffer, &length);
    if (!stream) return {};
    va_list arguments;
    va_start(arguments, formatText);
    int written = std::vfwprintf(stream, conventional.c_str(), arguments);
    va_end(arguments);
    std::fclose(stream);
    std::wstring result;
    if (written >= 0 && buffer) result.assign(buffer, length);
    std::free(buffer);
    return result;
}
