/*
 * Translates between raw text and XML character references. Decoding looks at each "&" and
 * measures a name closed by ";" within nine ASCII characters. It resolves that name as a decimal
 * or hex number or through the entity table, and splices in the character only when the result is
 * a nonzero Unicode scalar value; anything else is copied through unchanged. Encoding passes the
 * text, up to its first NUL, through one switch shared by element text and attribute values. The
 * two differ only in whether quote characters become references.
 */
#include "xml/XmlEntities.h"

#include <cstdint>

namespace {

// One row of the name table: a NUL-terminated name and the code point it stands for.
struct NamedEntity {
    const wchar_t* name;
    std::uint32_t codePoint;
};

// The character entities of HTML 4.01, and "apos".
constexpr NamedEntity kEntities[] = {
    {L"quot", 0x22},     {L"amp", 0x26},      {L"lt", 0x3C},        {L"gt", 0x3E},       {L"apos", 0x27},
    {L"OElig", 0x152},   {L"oelig", 0x153},   {L"Scaron", 0x160},   {L"scaron", 0x161},  {L"Yuml", 0x178},
    {L"circ", 0x2C6},    {L"tilde", 0x2DC},   {L"ensp", 0x2002},    {L"emsp", 0x2003},   {L"thinsp", 0x2009},
    {L"zwnj", 0x200C},   {L"zwj", 0x200D},    {L"lrm", 0x200E},     {L"rlm", 0x200F},    {L"ndash", 0x2013},
    {L"mdash", 0x2014},  {L"lsquo", 0x2018},  {L"rsquo", 0x2019},   {L"sbquo", 0x201A},  {L"ldquo", 0x201C},
    {L"rdquo", 0x201D},  {L"bdquo", 0x201E},  {L"dagger", 0x2020},  {L"Dagger", 0x2021}, {L"permil", 0x2030},
    {L"lsaquo", 0x2039}, {L"rsaquo", 0x203A}, {L"euro", 0x20AC},    {L"nbsp", 0xA0},     {L"iexcl", 0xA1},
    {L"cent", 0xA2},     {L"pound", 0xA3},    {L"curren", 0xA4},    {L"yen", 0xA5},      {L"brvbar", 0xA6},
    {L"sect", 0xA7},     {L"uml", 0xA8},      {L"copy", 0xA9},      {L"ordf", 0xAA},     {L"laquo", 0xAB},
    {L"not", 0xAC},      {L"shy", 0xAD},      {L"reg", 0xAE},       {L"macr", 0xAF},     {L"deg", 0xB0},
    {L"plusmn", 0xB1},   {L"sup2", 0xB2},     {L"sup3", 0xB3},      {L"acute", 0xB4},    {L"micro", 0xB5},
    {L"para", 0xB6},     {L"middot", 0xB7},   {L"cedil", 0xB8},     {L"sup1", 0xB9},     {L"ordm", 0xBA},
    {L"raquo", 0xBB},    {L"frac14", 0xBC},   {L"frac12", 0xBD},    {L"frac34", 0xBE},   {L"iquest", 0xBF},
    {L"Agrave", 0xC0},   {L"Aacute", 0xC1},   {L"Acirc", 0xC2},     {L"Atilde", 0xC3},   {L"Auml", 0xC4},
    {L"Aring", 0xC5},    {L"AElig", 0xC6},    {L"Ccedil", 0xC7},    {L"Egrave", 0xC8},   {L"Eacute", 0xC9},
    {L"Ecirc", 0xCA},    {L"Euml", 0xCB},     {L"Igrave", 0xCC},    {L"Iacute", 0xCD},   {L"Icirc", 0xCE},
    {L"Iuml", 0xCF},     {L"ETH", 0xD0},      {L"Ntilde", 0xD1},    {L"Ograve", 0xD2},   {L"Oacute", 0xD3},
    {L"Ocirc", 0xD4},    {L"Otilde", 0xD5},   {L"Ouml", 0xD6},      {L"times", 0xD7},    {L"Oslash", 0xD8},
    {L"Ugrave", 0xD9},   {L"Uacute", 0xDA},   {L"Ucirc", 0xDB},     {L"Uuml", 0xDC},     {L"Yacute", 0xDD},
    {L"THORN", 0xDE},    {L"szlig", 0xDF},    {L"agrave", 0xE0},    {L"aacute", 0xE1},   {L"acirc", 0xE2},
    {L"atilde", 0xE3},   {L"auml", 0xE4},     {L"aring", 0xE5},     {L"aelig", 0xE6},    {L"ccedil", 0xE7},
    {L"egrave", 0xE8},   {L"eacute", 0xE9},   {L"ecirc", 0xEA},     {L"euml", 0xEB},     {L"igrave", 0xEC},
    {L"iacute", 0xED},   {L"icirc", 0xEE},    {L"iuml", 0xEF},      {L"eth", 0xF0},      {L"ntilde", 0xF1},
    {L"ograve", 0xF2},   {L"oacute", 0xF3},   {L"ocirc", 0xF4},     {L"otilde", 0xF5},   {L"ouml", 0xF6},
    {L"divide", 0xF7},   {L"oslash", 0xF8},   {L"ugrave", 0xF9},    {L"uacute", 0xFA},   {L"ucirc", 0xFB},
    {L"uuml", 0xFC},     {L"yacute", 0xFD},   {L"thorn", 0xFE},     {L"yuml", 0xFF},     {L"fnof", 0x192},
    {L"Alpha", 0x391},   {L"Beta", 0x392},    {L"Gamma", 0x393},    {L"Delta", 0x394},   {L"Epsilon", 0x395},
    {L"Zeta", 0x396},    {L"Eta", 0x397},     {L"Theta", 0x398},    {L"Iota", 0x399},    {L"Kappa", 0x39A},
    {L"Lambda", 0x39B},  {L"Mu", 0x39C},      {L"Nu", 0x39D},       {L"Xi", 0x39E},      {L"Omicron", 0x39F},
    {L"Pi", 0x3A0},      {L"Rho", 0x3A1},     {L"Sigma", 0x3A3},    {L"Tau", 0x3A4},     {L"Upsilon", 0x3A5},
    {L"Phi", 0x3A6},     {L"Chi", 0x3A7},     {L"Psi", 0x3A8},      {L"Omega", 0x3A9},   {L"alpha", 0x3B1},
    {L"beta", 0x3B2},    {L"gamma", 0x3B3},   {L"delta", 0x3B4},    {L"epsilon", 0x3B5}, {L"zeta", 0x3B6},
    {L"eta", 0x3B7},     {L"theta", 0x3B8},   {L"iota", 0x3B9},     {L"kappa", 0x3BA},   {L"lambda", 0x3BB},
    {L"mu", 0x3BC},      {L"nu", 0x3BD},      {L"xi", 0x3BE},       {L"omicron", 0x3BF}, {L"pi", 0x3C0},
    {L"rho", 0x3C1},     {L"sigmaf", 0x3C2},  {L"sigma", 0x3C3},    {L"tau", 0x3C4},     {L"upsilon", 0x3C5},
    {L"phi", 0x3C6},     {L"chi", 0x3C7},     {L"psi", 0x3C8},      {L"omega", 0x3C9},   {L"thetasym", 0x3D1},
    {L"upsih", 0x3D2},   {L"piv", 0x3D6},     {L"bull", 0x2022},    {L"hellip", 0x2026}, {L"prime", 0x2032},
    {L"Prime", 0x2033},  {L"oline", 0x203E},  {L"frasl", 0x2044},   {L"weierp", 0x2118}, {L"image", 0x2111},
    {L"real", 0x211C},   {L"trade", 0x2122},  {L"alefsym", 0x2135}, {L"larr", 0x2190},   {L"uarr", 0x2191},
    {L"rarr", 0x2192},   {L"darr", 0x2193},   {L"harr", 0x2194},    {L"crarr", 0x21B5},  {L"lArr", 0x21D0},
    {L"uArr", 0x21D1},   {L"rArr", 0x21D2},   {L"dArr", 0x21D3},    {L"hArr", 0x21D4},   {L"forall", 0x2200},
    {L"part", 0x2202},   {L"exist", 0x2203},  {L"empty", 0x2205},   {L"nabla", 0x2207},  {L"isin", 0x2208},
    {L"notin", 0x2209},  {L"ni", 0x220B},     {L"prod", 0x220F},    {L"sum", 0x2211},    {L"minus", 0x2212},
    {L"lowast", 0x2217}, {L"radic", 0x221A},  {L"prop", 0x221D},    {L"infin", 0x221E},  {L"ang", 0x2220},
    {L"and", 0x2227},    {L"or", 0x2228},     {L"cap", 0x2229},     {L"cup", 0x222A},    {L"int", 0x222B},
    {L"there4", 0x2234}, {L"sim", 0x223C},    {L"cong", 0x2245},    {L"asymp", 0x2248},  {L"ne", 0x2260},
    {L"equiv", 0x2261},  {L"le", 0x2264},     {L"ge", 0x2265},      {L"sub", 0x2282},    {L"sup", 0x2283},
    {L"nsub", 0x2284},   {L"sube", 0x2286},   {L"supe", 0x2287},    {L"oplus", 0x2295},  {L"otimes", 0x2297},
    {L"perp", 0x22A5},   {L"sdot", 0x22C5},   {L"lceil", 0x2308},   {L"rceil", 0x2309},  {L"lfloor", 0x230A},
    {L"rfloor", 0x230B}, {L"lang", 0x2329},   {L"rang", 0x232A},    {L"loz", 0x25CA},    {L"spades", 0x2660},
    {L"clubs", 0x2663},  {L"hearts", 0x2665}, {L"diams", 0x2666},
};

// Longest name ReferenceLength accepts between "&" and ";"; "thetasym" and "#x10FFFF" (eight
// characters each) both fit.
constexpr size_t kMaxReferenceLength = 9;

// Folds only A to Z; every other character, non-ASCII letters included, compares as it is.
wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Walks `a`: a NUL in `b` before `a` runs out means `b` is shorter, and the final test rejects a
// longer `b`. Example: "AMP" against "amp" matches; "am" against "amp" fails at the final test.
bool EqualsIgnoringCase(std::wstring_view a, const wchar_t* b) {
    size_t i = 0;
    for (; i < a.size(); ++i) {
        if (b[i] == 0 || AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return b[i] == 0;
}

// Exact spelling first, so that pairs such as Oslash/oslash keep their own
// characters; otherwise the first entry equal without regard to case.
std::uint32_t LookUpEntity(std::wstring_view name) {
    // An exact match wins outright, so "Oslash" gives 0xD8 and never the 0xF8 of "oslash".
    for (const NamedEntity& entity : kEntities) {
        if (name == entity.name) {
            return entity.codePoint;
        }
    }
    // The fallback goes in table order. "OSLASH" has no exact entry and reaches Oslash (0xD8)
    // before oslash, so an all-capitals spelling picks whichever of a pair is listed first.
    for (const NamedEntity& entity : kEntities) {
        if (EqualsIgnoringCase(name, entity.name)) {
            return entity.codePoint;
        }
    }
    // 0 marks an unknown name; ResolveReference rejects it through IsScalarValue.
    return 0;
}

// Value of one decimal or hex digit, or -1 when the character is no digit or is not below `base`.
// For base 10, "a" gives 10 and so -1.
int DigitValue(wchar_t c, int base) {
    int value = -1;
    if (c >= L'0' && c <= L'9') {
        value = c - L'0';
    } else if (c >= L'a' && c <= L'f') {
        value = c - L'a' + 10;
    } else if (c >= L'A' && c <= L'F') {
        value = c - L'A' + 10;
    }
    return value < base ? value : -1;
}

// Parses what follows "#", where a leading "x" or "X" switches to hex. Example: "x41" gives 0x41
// and "65" gives 65, while "x" alone, "" or a stray character as in "6a" gives 0.
std::uint32_t NumericReference(std::wstring_view digits) {
    int base = 10;
    if (!digits.empty() && (digits[0] == L'x' || digits[0] == L'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return 0;
    }
    std::uint32_t value = 0;
    for (wchar_t c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return 0;
        }
        value = value * base + digit;
    }
    return value;
}

// 0 is excluded because callers use it for "no character"; surrogate code points and anything past
// 0x10FFFF are excluded as well.
bool IsScalarValue(std::uint32_t value) {
    return value != 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

// The character of the reference whose name lies between "&" and ";", or 0.
std::uint32_t ResolveReference(std::wstring_view reference) {
    // The caller passes only a nonempty name, so reference[0] is in range; a leading "#" selects
    // the numeric form, otherwise the name table.
    const std::uint32_t value = reference[0] == L'#' ? NumericReference(reference.substr(1)) : LookUpEntity(reference);
    return IsScalarValue(value) ? value : 0;
}

// Length of the reference name after the "&" at `amp`, or 0 when no ";" closes
// a run of at most nine ASCII characters.
size_t ReferenceLength(std::wstring_view text, size_t amp) {
    // Looks at no more than ten characters past "&", so a ";" found there leaves a name of at most
    // nine. Example: "&amp;" with amp at 0 finds ";" at 4 and returns 3; "&;" returns 0, which the
    // caller treats as no reference.
    for (size_t i = amp + 1; i < text.size() && i <= amp + kMaxReferenceLength + 1; ++i) {
        const wchar_t c = text[i];
        if (c == L';') {
            return i - amp - 1;
        }
        // Non-ASCII before the ";" ends the search, so names and digits are ASCII only.
        if (static_cast<std::uint32_t>(c) > 0x7F) {
            return 0;
        }
    }
    return 0;
}

// Characters that XML 1.0 allows in a document at all, even as references.
bool IsXmlChar(wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c);
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Text ends at its first NUL, as everywhere in the program. Tab, line feed
// and carriage return are written as references, so that readers keep them
// as they are; other characters that XML cannot hold are left out.
void AppendEncoded(std::wstring_view text, bool attribute, std::wstring& out) {
    // Anything after an embedded NUL is dropped; the reserve assumes about one output character
    // per input character.
    text = text.substr(0, text.find(L'\0'));
    out.reserve(out.size() + text.size());
    for (wchar_t c : text) {
        switch (c) {
            case L'<':
                out += L"&lt;";
                break;
            case L'&':
                out += L"&amp;";
                break;
            case L'>':
                out += L"&gt;";
                break;
            case L'\t':
                out += L"&#9;";
                break;
            case L'\n':
                out += L"&#10;";
                break;
            case L'\r':
                out += L"&#13;";
                break;
            // Quotes need references only inside an attribute value, so element text keeps them
            // literal.
            case L'\'':
                out += attribute ? L"&apos;" : L"'";
                break;
            case L'"':
                out += attribute ? L"&quot;" : L"\"";
                break;
            // Everything else is copied only if IsXmlChar allows it; other control characters
            // vanish without a trace.
            default:
                if (IsXmlChar(c)) out += c;
                break;
        }
    }
}

}  // namespace

// `done` is the end of the input already copied to `out`. Text between references is copied in one
// append when a reference resolves, not character by character.
void AppendDecodedXmlReferences(std::wstring_view text, std::wstring& out) {
    size_t done = 0;
    size_t amp = text.find(L'&');
    while (amp != std::wstring_view::npos) {
        const size_t length = ReferenceLength(text, amp);
        const std::uint32_t value = length > 0 ? ResolveReference(text.substr(amp + 1, length)) : 0;
        // On success the text since `done` is appended, then the character, and `done` jumps past
        // "&name;" (length + 2 characters). Example: in "a&lt;b", amp is 1 and length is 2, so "a"
        // and "<" are appended and done becomes 5.
        if (value != 0) {
            out.append(text.substr(done, amp - done));
            out += static_cast<wchar_t>(value);
            done = amp + length + 2;
        }
        // After a failed reference the search restarts one past that "&", so in "&&amp;" the
        // second reference still decodes. The failed "&" stays in the uncopied range and goes out
        // with the next append.
        amp = text.find(L'&', value != 0 ? done : amp + 1);
    }
    // Copies the tail after the last resolved reference, or the whole text when none resolved.
    out.append(text.substr(done));
}

// The input length is enough, because each reference of at least three characters is replaced by
// one.
std::wstring DecodeXmlReferences(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    AppendDecodedXmlReferences(text, out);
    return out;
}

std::wstring EncodeXmlText(std::wstring_view text) {
    std::wstring out;
    AppendEncoded(text, false, out);
    return out;
}

// Both quote characters become references, so the value can sit inside either kind of quote.
std::wstring EncodeXmlAttribute(std::wstring_view text) {
    std::wstring out;
    AppendEncoded(text, true, out);
    return out;
}
