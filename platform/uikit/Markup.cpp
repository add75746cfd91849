/*
 * Loads a layout document into pugixml. The text comes from a skin zip when the paint manager
 * names one, otherwise from a replaceable loader function that reads a plain file by default, and
 * it passes through SeparateAttributes before parsing. Every load calls Release first, so a failed
 * load leaves an empty, invalid document with m_error set; IsValid turns true only after a parse
 * that yields a root element.
 */
#include "platform/uikit/Markup.h"

#include <cctype>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/SkinZip.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

// A function-local static holds the loader; it starts as the plain-file reader.
SkinLoader& SkinLoaderSlot() {
    static SkinLoader loader = &CMarkup::LoadPlainFile;
    return loader;
}

}  // namespace

CMarkup::CMarkup() : m_document(std::make_unique<pugi::xml_document>()) {}
CMarkup::~CMarkup() = default;

void CMarkup::SetSkinLoader(SkinLoader loader) {
    // Passing an empty loader restores the plain-file reader, so the slot never holds an empty
    // function.
    SkinLoaderSlot() = loader ? std::move(loader) : SkinLoader(&CMarkup::LoadPlainFile);
}

const SkinLoader& CMarkup::GetSkinLoader() { return SkinLoaderSlot(); }

bool CMarkup::LoadPlainFile(const std::wstring& path, std::string& xml, std::wstring& error) {
    std::ifstream in(win::WideToUtf8(path), std::ios::binary);
    if (!in) {
        error = L"Error opening file";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    xml = buffer.str();
    return true;
}

// Inside tags, adds a space after a closing quote when the next character can start a name, so
// a="1"b="2" becomes a="1" b="2" and the parser sees two attributes.
std::string CMarkup::SeparateAttributes(std::string_view xml) {
    std::string out;
    out.reserve(xml.size() + 16);
    bool inTag = false;
    char quote = 0;
    for (size_t i = 0; i < xml.size(); ++i) {
        char c = xml[i];
        out.push_back(c);
        if (quote) {
            if (c == quote) {
                quote = 0;
                // At the end of the input the next character counts as a space, so nothing is
                // added.
                char next = i + 1 < xml.size() ? xml[i + 1] : ' ';
                if (std::isalpha(static_cast<unsigned char>(next)) || next == '_') out.push_back(' ');
            }
        } else if (inTag) {
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                inTag = false;
        } else if (c == '<') {
            char next = i + 1 < xml.size() ? xml[i + 1] : 0;
            // Comments and CDATA are copied whole, to the end of input if unclosed, so quotes or
            // '>' inside them change no state; the '<' was already copied, so the copy starts one
            // character later.
            if (xml.substr(i, 4) == "<!--") {
                size_t end = xml.find("-->", i + 4);
                size_t stop = end == std::string_view::npos ? xml.size() : end + 3;
                out.append(xml.substr(i + 1, stop - i - 1));
                i = stop - 1;
            } else if (xml.substr(i, 9) == "<![CDATA[") {
                size_t end = xml.find("]]>", i + 9);
                size_t stop = end == std::string_view::npos ? xml.size() : end + 3;
                out.append(xml.substr(i + 1, stop - i - 1));
                i = stop - 1;
            } else {
                // Declarations starting with "<!" are not treated as tags; everything else after
                // '<' is.
                inTag = next != '!';
            }
        }
    }
    return out;
}

bool CMarkup::Load(std::string_view xmlUtf8) {
    Release();
    if (xmlUtf8.empty()) {
        m_error = L"Error parsing XML: empty document";
        return false;
    }
    std::string text = SeparateAttributes(xmlUtf8);
    pugi::xml_parse_result result = m_document->load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!result) {
        // The offset counts positions in the text after spaces were inserted, so it can lie past
        // the matching spot in the source.
        m_error = L"Error parsing XML: " + win::Utf8ToWide(result.description()) + L" at offset " +
                  std::to_wstring(result.offset);
        return false;
    }
    // A parse that succeeds but finds no element still fails.
    if (!m_document->document_element()) {
        m_error = L"Error parsing XML: no root element";
        return false;
    }
    m_valid = true;
    return true;
}

bool CMarkup::Load(std::wstring_view xml) { return Load(win::WideToUtf8(xml)); }

bool CMarkup::LoadFromFile(const std::wstring& fileName) {
    Release();
    const std::wstring& zip = CPaintManagerUI::GetResourceZip();
    // A named zip is opened under the resource path, and fileName is read as an entry, capped at
    // the layout size limit; parse errors here get no path prefix.
    if (!zip.empty()) {
        std::string xml;
        std::wstring error;
        if (!SkinZip::readEntry(CPaintManagerUI::GetResourcePath() + zip, fileName, SkinZip::kMaxLayoutSize, xml,
                                error)) {
            m_error = error;
            return false;
        }
        return Load(std::string_view(xml));
    }
    std::wstring path = fileName;
    // A name not starting with '/' is taken as relative to the resource path.
    if (path.empty() || path[0] != L'/') path = CPaintManagerUI::GetResourcePath() + fileName;
    std::string xml;
    std::wstring error;
    if (!GetSkinLoader()(path, xml, error)) {
        // A loader that fails without an error message gets the generic one.
        m_error = error.empty() ? L"Error opening file" : error;
        return false;
    }
    if (!Load(std::string_view(xml))) {
        // The file path is prefixed to the parse error.
        m_error = path + L": " + m_error;
        return false;
    }
    return true;
}

void CMarkup::Release() {
    m_document->reset();
    m_valid = false;
    m_error.clear();
}

bool CMarkup::IsValid() const { return m_valid; }

pugi::xml_node CMarkup::GetRoot() const { return m_document->document_element(); }

}  // namespace ui
