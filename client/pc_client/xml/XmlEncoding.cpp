/*
 * Maps encoding names to code pages and finds the encoding that a text names for itself.
 * FindDeclaredEncoding reads the text token by token with the XML scanner. It returns the encoding
 * attribute of a leading xml declaration, or the charset of the Content-Type meta element in an
 * HTML head. CodePageFromEncodingName turns such a name into a code page through a lowercase name
 * table that is built once, on first use. LooksLikeUtf8 is a separate check on raw bytes.
 */
#include "xml/XmlEncoding.h"

#include "xml/XmlEntities.h"
#include "xml/XmlScanner.h"

#include <unordered_map>

namespace {

// One row of the name table: a lowercase name and its code page.
struct EncodingName {
    const wchar_t* name;
    unsigned codePage;
};

// Keys are lowercase to match the lowered lookup key, and several names can share one code page.
constexpr EncodingName kEncodingNames[] = {
    {L"ebcdic-cp-us", 37},
    {L"x-ebcdic-arabic", 420},
    {L"437", 437},
    {L"codepage437", 437},
    {L"cp437", 437},
    {L"cspc8", 437},
    {L"ibm437", 437},
    {L"asmo-708", 708},
    {L"dos-720", 720},
    {L"ibm737", 737},
    {L"cp500", 775},
    {L"ibm775", 775},
    {L"ibm850", 850},
    {L"cp852", 852},
    {L"ibm852", 852},
    {L"ibm857", 857},
    {L"ibm861", 861},
    {L"dos-862", 862},
    {L"cp866", 866},
    {L"ibm866", 866},
    {L"ibm869", 869},
    {L"cp870", 870},
    {L"dos-874", 874},
    {L"iso-8859-11", 874},
    {L"tis-620", 874},
    {L"windows-874", 874},
    {L"x-ebcdic-greekmodern", 875},
    {L"csshiftjis", 932},
    {L"cswindows31j", 932},
    {L"ms_kanji", 932},
    {L"shift-jis", 932},
    {L"shift_jis", 932},
    {L"x-ms-cp932", 932},
    {L"x-sjis", 932},
    {L"chinese", 936},
    {L"cn-gb", 936},
    {L"csgb2312", 936},
    {L"csgb231280", 936},
    {L"csiso58gb231280", 936},
    {L"gb2312", 936},
    {L"gb2312-80", 936},
    {L"gb231280", 936},
    {L"gb_2312-80", 936},
    {L"gbk", 936},
    {L"iso-ir-58", 936},
    {L"csksc56011987", 949},
    {L"euc-kr", 949},
    {L"iso-ir-149", 949},
    {L"korean", 949},
    {L"ks_c_5601", 949},
    {L"ks_c_5601-1987", 949},
    {L"ks_c_5601-1989", 949},
    {L"ks_c_5601_1987", 949},
    {L"ksc5601", 949},
    {L"ksc_5601", 949},
    {L"big5", 950},
    {L"cn-big5", 950},
    {L"csbig5", 950},
    {L"x-x-big5", 950},
    {L"cp1026", 1026},
    {L"x-ebcdic-cp-us-euro", 1140},
    {L"x-ebcdic-denmarknorway-euro", 1142},
    {L"x-ebcdic-finlandsweden-euro", 1143},
    {L"x-ebcdic-france", 1143},
    {L"x-ebcdic-germany-euro", 1143},
    {L"x-ebcdic-italy-euro", 1144},
    {L"x-ebcdic-spain-euro", 1145},
    {L"x-ebcdic-uk-euro", 1146},
    {L"x-ebcdic-france-euro", 1147},
    {L"x-ebcdic-international-euro", 1148},
    {L"x-ebcdic-icelandic-euro", 1149},
    {L"unicode", 1200},
    {L"utf-16", 1200},
    {L"unicodefffe", 1201},
    {L"windows-1250", 1250},
    {L"x-cp1250", 1250},
    {L"windows-1251", 1251},
    {L"x-cp1251", 1251},
    {L"iso-ir-6", 1252},
    {L"us", 1252},
    {L"windows-1252", 1252},
    {L"x-ansi", 1252},
    {L"windows-1253", 1253},
    {L"windows-1254", 1254},
    {L"iso_8859-8-i", 1255},
    {L"windows-1255", 1255},
    {L"cp1256", 1256},
    {L"windows-1256", 1256},
    {L"windows-1257", 1257},
    {L"windows-1258", 1258},
    {L"johab", 1361},
    {L"macintosh", 10000},
    {L"x-mac-japanese", 10001},
    {L"x-mac-chinesetrad", 10002},
    {L"x-mac-korean", 10003},
    {L"x-mac-arabic", 10004},
    {L"x-mac-hebrew", 10005},
    {L"x-mac-greek", 10006},
    {L"x-mac-cyrillic", 10007},
    {L"x-mac-chinesesimp", 10008},
    {L"x-mac-ce", 10029},
    {L"x-mac-icelandic", 10079},
    {L"x-mac-turkish", 10081},
    {L"x-chinese-cns", 20000},
    {L"x-chinese-eten", 20002},
    {L"x-ia5", 20105},
    {L"x-ia5-german", 20106},
    {L"x-ia5-swedish", 20107},
    {L"x-ia5-norwegian", 20108},
    {L"ansi_x3.4-1968", 20127},
    {L"ansi_x3.4-1986", 20127},
    {L"ascii", 20127},
    {L"cp367", 20127},
    {L"csascii", 20127},
    {L"ibm367", 20127},
    {L"iso-ir-6us", 20127},
    {L"iso646-us", 20127},
    {L"iso_646.irv:1991", 20127},
    {L"us-ascii", 20127},
    {L"x-ebcdic-germany", 20273},
    {L"x-ebcdic-denmarknorway", 20277},
    {L"x-ebcdic-finlandsweden", 20278},
    {L"x-ebcdic-italy", 20280},
    {L"x-ebcdic-spain", 20284},
    {L"x-ebcdic-uk", 20285},
    {L"x-ebcdic-japanesekatakana", 20290},
    {L"x-ebcdic-greek", 20423},
    {L"x-ebcdic-hebrew", 20424},
    {L"x-ebcdic-koreanextended", 20833},
    {L"x-ebcdic-thai", 20838},
    {L"cskoi8r", 20866},
    {L"koi", 20866},
    {L"koi8", 20866},
    {L"koi8-r", 20866},
    {L"koi8r", 20866},
    {L"x-ebcdic-icelandic", 20873},
    {L"x-ebcdic-cyrillicrussian", 20880},
    {L"x-ebcdic-turkish", 20905},
    {L"x-ebcdic-cyrillicserbianbulgarian", 21025},
    {L"koi8-ru", 21866},
    {L"koi8-u", 21866},
    {L"cp819", 28591},
    {L"ibm819", 28591},
    {L"iso-8859-1", 28591},
    {L"iso-ir-100", 28591},
    {L"iso8859-1", 28591},
    {L"iso_8859-1", 28591},
    {L"iso_8859-1:1987", 28591},
    {L"l1", 28591},
    {L"latin1", 28591},
    {L"csisolatin2", 28592},
    {L"iso-8859-2", 28592},
    {L"iso-ir-101", 28592},
    {L"iso8859-2", 28592},
    {L"iso_8859-2", 28592},
    {L"iso_8859-2:1987", 28592},
    {L"l2", 28592},
    {L"latin2", 28592},
    {L"csiso", 28593},
    {L"iso-8859-3", 28593},
    {L"iso-ir-109", 28593},
    {L"iso_8859-3", 28593},
    {L"iso_8859-3:1988", 28593},
    {L"l3", 28593},
    {L"latin3", 28593},
    {L"csisolatin4", 28594},
    {L"iso-8859-4", 28594},
    {L"iso-ir-110", 28594},
    {L"iso_8859-4", 28594},
    {L"iso_8859-4:1988", 28594},
    {L"l4", 28594},
    {L"latin4", 28594},
    {L"csisolatin5", 28595},
    {L"csisolatincyrillic", 28595},
    {L"cyrillic", 28595},
    {L"iso-8859-5", 28595},
    {L"iso-ir-144", 28595},
    {L"iso_8859-5", 28595},
    {L"iso_8859-5:1988", 28595},
    {L"l5", 28595},
    {L"arabic", 28596},
    {L"csisolatinarabic", 28596},
    {L"ecma-114", 28596},
    {L"iso-8859-6", 28596},
    {L"iso-ir-127", 28596},
    {L"iso_8859-6", 28596},
    {L"iso_8859-6:1987", 28596},
    {L"csisolatingreek", 28597},
    {L"ecma-118", 28597},
    {L"elot_928", 28597},
    {L"greek", 28597},
    {L"greek8", 28597},
    {L"iso-8859-7", 28597},
    {L"iso-ir-126", 28597},
    {L"iso_8859-7", 28597},
    {L"iso_8859-7:1987", 28597},
    {L"csisolatinhebrew", 28598},
    {L"hebrew", 28598},
    {L"iso-8859-8", 28598},
    {L"iso-ir-138", 28598},
    {L"iso_8859-8", 28598},
    {L"iso_8859-8:1988", 28598},
    {L"visual", 28598},
    {L"iso-8859-9", 28599},
    {L"iso-ir-148", 28599},
    {L"iso_8859-9", 28599},
    {L"iso_8859-9:1989", 28599},
    {L"latin5", 28599},
    {L"iso-8859-15", 28605},
    {L"iso_8859-15", 28605},
    {L"l9", 28605},
    {L"latin9", 28605},
    {L"x-europa", 29001},
    {L"iso-8859-8-i", 38598},
    {L"logical", 38598},
    {L"iso-2022-jp", 50220},
    {L"_iso-2022-jp", 50221},
    {L"csiso2022jp", 50221},
    {L"_iso-2022-jp$sio", 50222},
    {L"csiso2022kr", 50225},
    {L"iso-2022-kr", 50225},
    {L"x-ebcdic-japaneseandkana", 50930},
    {L"x-ebcdic-japaneseanduscanada", 50933},
    {L"x-ebcdic-koreanandkoreanextended", 50933},
    {L"x-ebcdic-simplifiedchinese", 50935},
    {L"x-ebcdic-traditionalchinese", 50937},
    {L"x-ebcdic-japaneseandjapaneselatin", 50939},
    {L"cseucpkdfmtjapanese", 51932},
    {L"euc-jp", 51932},
    {L"extended_unix_code_packed_format_for_japanese", 51932},
    {L"x-euc", 51932},
    {L"x-euc-jp", 51932},
    {L"euc-cn", 51936},
    {L"x-euc-cn", 51936},
    {L"cseuckr", 51949},
    {L"hz-gb-2312", 52936},
    {L"x-iscii-de", 57002},
    {L"x-iscii-be", 57003},
    {L"x-iscii-ta", 57004},
    {L"x-iscii-te", 57005},
    {L"x-iscii-as", 57006},
    {L"x-iscii-or", 57007},
    {L"x-iscii-ka", 57008},
    {L"x-iscii-ma", 57009},
    {L"x-iscii-gu", 57010},
    {L"x-iscii-pa", 57011},
    {L"csunicode11utf7", 65000},
    {L"unicode-1-1-utf-7", 65000},
    {L"utf-7", 65000},
    {L"x-unicode-2-0-utf-7", 65000},
    {L"unicode-1-1-utf-8", 65001},
    {L"unicode-2-0-utf-8", 65001},
    {L"utf-8", 65001},
    {L"x-unicode-2-0-utf-8", 65001},
};

// Names this long are never looked up.
constexpr size_t kMaxEncodingNameLength = 100;

// The map is filled from kEncodingNames on the first call and reused afterwards. A function-local
// static is initialised only once, even when first calls run concurrently. emplace keeps the first
// row for any repeated name.
const std::unordered_map<std::wstring, unsigned>& EncodingTable() {
    static const std::unordered_map<std::wstring, unsigned> table = [] {
        std::unordered_map<std::wstring, unsigned> map;
        for (const EncodingName& entry : kEncodingNames) {
            map.emplace(entry.name, entry.codePage);
        }
        return map;
    }();
    return table;
}

// Only ASCII A to Z are lowered; every other character and the length stay as they are. So offsets
// found in the result hold in the input too.
std::wstring AsciiLower(std::wstring_view text) {
    std::wstring lower(text);
    for (wchar_t& c : lower) {
        if (c >= L'A' && c <= L'Z') {
            c = static_cast<wchar_t>(c - L'A' + L'a');
        }
    }
    return lower;
}

// The attribute scan begins after "<", after a "?" when the tag is a processing instruction, and
// after the tag name. For <?xml encoding="x"?> that is 1 + 1 + 3 = 5. A missing attribute, or one
// without a value, gives an empty string. A found value has its references decoded.
std::wstring AttributeOf(std::wstring_view tag, std::wstring_view name) {
    XmlAttributeSpan span;
    const size_t from = 1 + (tag.size() > 1 && tag[1] == L'?' ? 1 : 0) + XmlTagName(tag, 0).size();
    if (!FindXmlAttribute(tag, from, name, span, nullptr, true) || !span.hasValue) {
        return {};
    }
    return DecodeXmlReferences(tag.substr(span.valueStart, span.valueEnd - span.valueStart));
}

// "text/html; charset=gb2312" gives "gb2312".
std::wstring CharsetOfContentType(std::wstring_view content) {
    // Only the search for "charset" uses the lowered copy. Lowering keeps offsets, so the value is
    // cut from the original content and keeps its case. For "text/html; charset=gb2312", "charset"
    // is found at 11, pos becomes 18 at "=", and the value runs from 19 to the end.
    const std::wstring lower = AsciiLower(content);
    size_t pos = lower.find(L"charset");
    if (pos == std::wstring::npos) {
        return {};
    }
    pos += 7;
    while (pos < content.size() && IsXmlBlank(content[pos])) {
        ++pos;
    }
    // Without "=" after the word, as in "charset gb2312", no charset is taken.
    if (pos >= content.size() || content[pos] != L'=') {
        return {};
    }
    ++pos;
    while (pos < content.size() && IsXmlBlank(content[pos])) {
        ++pos;
    }
    size_t end = pos;
    // The value ends at a blank, a ";", a quote or the end of the content, and it may be empty.
    while (end < content.size() && !IsXmlBlank(content[end]) && content[end] != L';' && content[end] != L'"' &&
           content[end] != L'\'') {
        ++end;
    }
    return std::wstring(content.substr(pos, end - pos));
}

}  // namespace

unsigned CodePageFromEncodingName(std::wstring_view name) {
    if (name.empty()) {
        return 0;
    }
    // The UTF-32 prefix is checked case-insensitively and before the length limit. So "utf-32le"
    // or "UTF-32BE" maps to the pseudo code page whatever follows the prefix.
    if (XmlNamesEqualIgnoringCase(name.substr(0, std::min<size_t>(6, name.size())), L"UTF-32")) {
        return kUtf32PseudoCodePage;
    }
    // Names this long are never lowered or looked up; they give 0, as an unknown name would.
    if (name.size() >= kMaxEncodingNameLength) {
        return 0;
    }
    const auto& table = EncodingTable();
    // The key is the name with its ASCII letters lowered, so "UTF-8" finds the "utf-8" row. A name
    // the table lacks gives 0.
    const auto found = table.find(AsciiLower(name));
    return found == table.end() ? 0 : found->second;
}

std::wstring FindDeclaredEncoding(std::wstring_view text) {
    // seenElement turns true at the html start tag. Until then, only an xml declaration can supply
    // the answer.
    bool seenElement = false;
    size_t offset = 0;
    while (offset < text.size()) {
        // Tokens are taken one after another from offset, and a scan error ends the search with no
        // encoding.
        const XmlToken token = ScanXmlToken(text, offset);
        const std::wstring_view tag = text.substr(token.start, token.end - token.start);
        switch (token.kind) {
            case XmlTokenKind::Error:
                return {};
            case XmlTokenKind::ProcessingInstruction:
                // Only a declaration named xml, matched regardless of case, counts, and only
                // before any element. Its encoding attribute is returned even when that attribute
                // is empty or missing.
                if (!seenElement && XmlNamesEqualIgnoringCase(XmlTagName(tag, 0), L"xml")) {
                    return AttributeOf(tag, L"encoding");
                }
                break;
            case XmlTokenKind::StartTag: {
                const std::wstring_view name = XmlTagName(tag, 0);
                // The first element must be html; any other first element ends the search empty.
                if (!seenElement) {
                    if (!XmlNamesEqualIgnoringCase(name, L"html")) {
                        return {};
                    }
                    seenElement = true;
                } else if (XmlNamesEqualIgnoringCase(name, L"meta")) {
                    // The first meta element after html decides the result. If its http-equiv is
                    // not Content-Type, the search ends empty; otherwise its content is parsed for
                    // a charset.
                    if (!XmlNamesEqualIgnoringCase(AttributeOf(tag, L"http-equiv"), L"Content-Type")) {
                        return {};
                    }
                    return CharsetOfContentType(AttributeOf(tag, L"content"));
                }
                break;
            }
            case XmlTokenKind::EndTag:
                // The head's end tag ends the search, so meta elements after it are never read. An
                // end tag before html is skipped.
                if (seenElement && XmlNamesEqualIgnoringCase(XmlTagName(tag, 0), L"head")) {
                    return {};
                }
                break;
            default:
                break;
        }
        offset = token.end;
    }
    return {};
}

// Walks the bytes group by group, taking the number of trail bytes from the lead byte's top bits.
// A zero lead byte stops the check with true, so only the bytes before it are judged.
bool LooksLikeUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead == 0) {
            return true;
        }
        ++i;
        if (lead < 0x80) {
            continue;
        }
        size_t more = 0;
        // For a lead of 0x80 or more: bit 0x20 clear asks for one trail byte, else bit 0x10 clear
        // for two, else bit 0x08 clear for three. A lead with all three bits set fails. For
        // example, 0xC3 needs one, 0xE4 two, and 0xF8 fails.
        if ((lead & 0x20) == 0) {
            more = 1;
        } else if ((lead & 0x10) == 0) {
            more = 2;
        } else if ((lead & 0x08) == 0) {
            more = 3;
        } else {
            return false;
        }
        for (; more > 0; --more, ++i) {
            // Each trail byte must exist and be 0x80 or more, so bytes that end inside a group
            // fail. For C3 A9 the A9 passes, and the check goes on after it.
            if (i >= bytes.size() || static_cast<unsigned char>(bytes[i]) < 0x80) {
                return false;
            }
        }
    }
    return true;
}
