/*
 * Parses lenient decimal integers for the configuration files and starts or loads their XML
 * documents. Both TextToInt overloads share one parser templated on the character type.
 */
#include "config/ConfigXml.h"

#include "xml/XmlDocument.h"

#include <climits>
#include <cwctype>

namespace {

template <typename Char>
int ParseInt(std::basic_string_view<Char> text) {
    size_t i = 0;
    // Blanks are tested with iswspace for both narrow and wide text, after widening each
    // character.
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX+1 stops long digit runs from overflowing. So "-99999999999" gives
        // INT_MIN and "99999999999" gives INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace

int TextToInt(std::wstring_view text) { return ParseInt(text); }

int TextToInt(std::string_view text) { return ParseInt(text); }

void StartConfigDocument(CXmlDocument& doc, std::wstring_view rootName) {
    doc.setDoc(kXmlDeclaration);
    doc.addElem(rootName);
    doc.intoElem();
}

bool LoadPlainRoot(const std::wstring& path, CXmlDocument& doc) { return doc.load(path) && doc.findElem(L"root"); }
