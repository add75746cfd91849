/*
 * Converts an XML file's bytes to wide text for loading and back to bytes for saving, and writes a
 * note string describing what each conversion did. Decoding takes the encoding from a byte-order
 * mark, else from an encoding declaration in the first 1024 bytes, else UTF-8 when the bytes start
 * with "<", else UTF-8 detection over the bytes. The mark it finds is kept in the document's
 * flags. Encoding reads those flags back, or the text's own declaration, so a saved file gets the
 * same mark and encoding. CXmlDocument::load reads, decodes and parses, and save encodes and
 * replaces the file's contents.
 */
#include "xml/XmlTextFile.h"

#include "files/AtomicFile.h"
#include "xml/XmlDocument.h"
#include "xml/XmlEncoding.h"
#include "platform/win/TextCodec.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

constexpr size_t kHeadLength = 1024;
// The document flag bits that record a byte-order mark; decoding and encodeDoc replace only these
// and keep the others.
constexpr unsigned kMarkBits = CXmlDocument::kUtf16LeMark | CXmlDocument::kUtf8Mark | CXmlDocument::kUtf16BeMark;

struct ByteOrderMark {
    std::string_view bytes;
    const wchar_t* encoding;
    unsigned flag;
    size_t unitSize;
};

// Checked in this order. When flags hold more than one mark bit, encoding therefore picks UTF-8.
const ByteOrderMark kMarks[] = {
    {"\xEF\xBB\xBF", L"UTF-8", CXmlDocument::kUtf8Mark, 1},
    {"\xFF\xFE", L"UTF-16LE", CXmlDocument::kUtf16LeMark, 2},
    {"\xFE\xFF", L"UTF-16BE", CXmlDocument::kUtf16BeMark, 2},
};

std::wstring Number(size_t value) { return std::to_wstring(value); }

// Code pages whose text holds zero bytes cannot come through the 8-bit path
// (zero bytes are dropped there), and UTF-32 has no conversion of its own:
// such names read and write as UTF-8.
unsigned ByteCodePage(std::wstring_view encoding) {
    // A name mapping to a UTF-16 or UTF-32 code page gives UTF-8 here; a name with no valid code
    // page falls back to win::CP_ACP.
    const unsigned codePage = CodePageFromEncodingName(encoding);
    switch (codePage) {
        case win::CP_UTF16LE:
        case win::CP_UTF16BE:
        case win::CP_UTF32LE:
        case win::CP_UTF32BE:
        case kUtf32PseudoCodePage:
            return win::CP_UTF8;
        default:
            return win::IsValidCodePage(codePage) ? codePage : win::CP_ACP;
    }
}

void DecodeUtf16(std::string_view bytes, bool bigEndian, std::wstring& text, std::wstring& notes) {
    // A trailing odd byte is ignored. Example: little-endian bytes 41 00 form unit 0x0041, and
    // big-endian 00 41 give the same unit.
    const size_t units = bytes.size() / 2;
    std::u16string kept;
    kept.reserve(units);
    size_t nulls = 0;
    for (size_t i = 0; i < units; ++i) {
        const unsigned char first = static_cast<unsigned char>(bytes[2 * i]);
        const unsigned char second = static_cast<unsigned char>(bytes[2 * i + 1]);
        const char16_t unit =
            bigEndian ? static_cast<char16_t>(first << 8 | second) : static_cast<char16_t>(second << 8 | first);
        // Zero units are dropped and counted for the note, as zero bytes are on the 8-bit path.
        if (unit == 0) {
            ++nulls;
        } else {
            kept += unit;
        }
    }
    notes += L"length " + Number(units) + L" ";
    if (nulls > 0) {
        notes += L"(" + Number(nulls) + L" nulls removed) ";
    }
    if (bigEndian) {
        notes += L"endian swap ";
    }
    text = win::Utf16ToWide(kept);
}

void DecodeBytes(std::string_view bytes, std::wstring& encoding, std::wstring& text, std::wstring& notes) {
    std::string kept;
    kept.reserve(bytes.size());
    // Zero bytes are removed before detection and conversion; the reported length is that of the
    // input, but the conversion sees only `kept`.
    for (char c : bytes) {
        if (c != 0) {
            kept += c;
        }
    }
    notes += L"length " + Number(bytes.size()) + L" ";
    const size_t nulls = bytes.size() - kept.size();
    if (nulls > 0) {
        notes += L"(" + Number(nulls) + L" nulls removed) ";
    }
    // With no encoding known yet, UTF-8 is chosen only when the bytes look like it; otherwise
    // `encoding` stays empty and the caller's note says "ANSI". The note records that detection
    // ran either way.
    if (encoding.empty()) {
        if (LooksLikeUtf8(kept)) {
            encoding = L"UTF-8";
        }
        notes += L"(used UTF-8 detection) ";
    }
    win::MultiByteToWide(ByteCodePage(encoding), kept, text);
    notes += L"to " + Number(text.size()) + L" wide chars ";
}

}  // namespace

void DecodeXmlTextFile(std::string_view bytes, std::wstring& text, std::wstring& result, unsigned& docFlags) {
    text.clear();
    // Mark bits are cleared first, so a file without a mark leaves none set from an earlier load.
    docFlags &= ~kMarkBits;
    std::wstring encoding;
    const ByteOrderMark* mark = nullptr;
    for (const ByteOrderMark& candidate : kMarks) {
        // substr clamps to the bytes there are, so a file shorter than a mark simply fails to
        // match.
        if (bytes.substr(0, candidate.bytes.size()) == candidate.bytes) {
            mark = &candidate;
            break;
        }
    }
    if (mark != nullptr) {
        docFlags |= mark->flag;
        encoding = mark->encoding;
        bytes.remove_prefix(mark->bytes.size());
    } else {
        const std::string_view head = bytes.substr(0, kHeadLength);
        encoding = FindDeclaredEncoding(win::Utf8ToWide(head));
        if (encoding.empty() && !head.empty() && head[0] == '<') {
            encoding = L"UTF-8";
        }
    }
    std::wstring openNote;
    if (!encoding.empty()) {
        // Written now only when the encoding is known before decoding. Otherwise DecodeBytes may
        // still set it to UTF-8, and the note is built after decoding.
        openNote = encoding + (mark != nullptr ? L" BOM +" : L"") + L" ";
    }

    std::wstring notes;
    if (bytes.empty()) {
        notes = L"0 length ";
    } else if (mark != nullptr && mark->unitSize == 2) {
        DecodeUtf16(bytes, mark->flag == CXmlDocument::kUtf16BeMark, text, notes);
    } else {
        DecodeBytes(bytes, encoding, text, notes);
    }
    if (openNote.empty()) {
        openNote = encoding.empty() ? std::wstring(L"ANSI ") : encoding + L" ";
    }
    // Example: an FF FE file of three characters gives "UTF-16LE BOM + length 3 ".
    result = openNote + notes;
}

XmlEncodedText EncodeXmlTextFile(std::wstring_view text, unsigned docFlags) {
    XmlEncodedText out;
    std::wstring encoding;
    const ByteOrderMark* mark = nullptr;
    for (const ByteOrderMark& candidate : kMarks) {
        if ((docFlags & candidate.flag) != 0) {
            mark = &candidate;
            break;
        }
    }
    // With no mark recorded, the text's own declaration decides, and a leading "<" without one
    // means UTF-8.
    if (mark == nullptr && !text.empty()) {
        encoding = FindDeclaredEncoding(text);
        if (encoding.empty() && text[0] == L'<') {
            encoding = L"UTF-8";
        }
        // A document declaring UTF-16 is written as UTF-16 with its mark, so
        // that it reads back the same.
        const unsigned declared = CodePageFromEncodingName(encoding);
        if (declared == win::CP_UTF16LE) {
            mark = &kMarks[1];
        } else if (declared == win::CP_UTF16BE) {
            mark = &kMarks[2];
        }
    }
    if (mark != nullptr) {
        // out.docFlags carries only the mark bit used, or 0 when there is none.
        out.docFlags = mark->flag;
        out.bytes.assign(mark->bytes);
        encoding = mark->encoding;
        out.result = encoding + L" BOM + ";
    } else if (!encoding.empty()) {
        out.result = encoding + L" ";
    }

    // Empty text still gets the mark bytes, if there is a mark.
    if (text.empty()) {
        out.result += L"0 length ";
        return out;
    }
    if (mark != nullptr && mark->unitSize == 2) {
        const bool bigEndian = mark->flag == CXmlDocument::kUtf16BeMark;
        const std::u16string units = win::WideToUtf16(text);
        // Each UTF-16 unit is split into bytes in the mark's order. Example: unit 0x263A becomes
        // 26 3A big-endian and 3A 26 little-endian.
        for (char16_t unit : units) {
            const char high = static_cast<char>(unit >> 8);
            const char low = static_cast<char>(unit & 0xFF);
            out.bytes += bigEndian ? high : low;
            out.bytes += bigEndian ? low : high;
        }
        if (bigEndian) {
            out.result += L"endian swap ";
        }
        out.result += L"length " + Number(units.size()) + L" ";
        return out;
    }
    std::string encoded;
    bool lost = false;
    win::WideToMultiByte(ByteCodePage(encoding), text, encoded, &lost);
    out.bytes += encoded;
    out.result += L"length " + Number(encoded.size()) + L" from wide length " + Number(text.size()) + L" ";
    // Passes on the conversion's report that characters were lost.
    if (lost) {
        out.result += L"(chars lost in conversion!) ";
    }
    return out;
}

bool CXmlDocument::readTextFile(const std::wstring& path, std::wstring& text, std::wstring& result,
                                unsigned& docFlags) {
    text.clear();
    // The path reaches fopen as UTF-8, and the unique_ptr closes the file on every return.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(win::WideToUtf8(path).c_str(), "rb"), &std::fclose);
    if (!file) {
        result = SystemErrorText(errno);
        return false;
    }
    std::string bytes;
    char chunk[65536];
    size_t got = 0;
    // Reads the whole file in 64 KiB chunks until fread returns 0; ferror then tells a read
    // failure apart from the end of the file.
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        bytes.append(chunk, got);
    }
    if (std::ferror(file.get())) {
        result = SystemErrorText(errno);
        return false;
    }
    // docFlags changes only when the whole file was read.
    DecodeXmlTextFile(bytes, text, result, docFlags);
    return true;
}

bool CXmlDocument::load(const std::wstring& path) {
    m_result.clear();
    // On a read failure the text is emptied and parse still runs on it. The error note is saved
    // across parse so that it survives whatever parse writes to m_result, and load returns false
    // either way.
    if (!readTextFile(path, m_doc, m_result, m_docFlags)) {
        m_doc.clear();
        const std::wstring notes = m_result;
        m_result.clear();
        parse();
        m_result = notes;
        return false;
    }
    return parse();
}

bool CXmlDocument::encodeDoc(std::string& bytes) {
    XmlEncodedText encoded = EncodeXmlTextFile(m_doc, m_docFlags);
    bytes = std::move(encoded.bytes);
    m_result = std::move(encoded.result);
    // Only the mark bits are replaced, so a document that declared UTF-16 without a mark now
    // records the mark it was written with.
    m_docFlags = (m_docFlags & ~kMarkBits) | encoded.docFlags;
    return true;
}

bool CXmlDocument::save(const std::wstring& path) {
    std::string bytes;
    encodeDoc(bytes);
    int error = 0;
    // On failure the system error text is appended after the encoding note, so m_result keeps
    // both.
    if (!ReplaceFileContents(win::WideToUtf8(path), bytes, &error)) {
        m_result += SystemErrorText(error);
        return false;
    }
    return true;
}
