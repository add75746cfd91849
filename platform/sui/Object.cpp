/*
 * Base object behaviour: the name and id attributes, and applying an XML element's attributes with
 * a log line for each one refused.
 */
#include "platform/sui/Object.h"

#include "platform/sui/AttrValue.h"
#include "platform/sui/Log.h"
#include "platform/win/TextCodec.h"

namespace sui {

bool SObject::IsClass(const std::wstring& name) const { return EqualsNoCase(name, GetObjectClass()); }

HRESULT SObject::SetAttribute(const std::wstring& name, const std::wstring& value, AttrMode mode) {
    (void)mode;
    if (EqualsNoCase(name, L"name")) {
        m_name = value;
        // S_FALSE for the two attributes known here; E_NOTIMPL for any other name.
        return S_FALSE;
    }
    if (EqualsNoCase(name, L"id")) {
        m_id = StrToIntEx(value);
        return S_FALSE;
    }
    return E_NOTIMPL;
}

bool SObject::InitFromXml(pugi::xml_node node) {
    SetXmlAttributes(*this, node);
    OnInitFinished(node);
    return true;
}

std::wstring XmlText(const char* utf8) { return win::Utf8ToWide(utf8 ? utf8 : ""); }

void SetXmlAttributes(SObject& object, pugi::xml_node node) {
    for (auto attr : node.attributes()) {
        std::wstring name = XmlText(attr.name()), value = XmlText(attr.value());
        // Only E_FAIL is logged, so unknown names (E_NOTIMPL) pass silently.
        if (object.SetAttribute(name, value, AttrMode::Loading) != E_FAIL) continue;
        // Long values and names are cut to 64 characters plus "..." to keep each log line short.
        if (value.size() > 64) value = value.substr(0, 64) + L"...";
        LogLine(std::wstring(L"attribute refused: <") + object.GetObjectClass() + L" " + name + L"=\"" + value +
                L"\">");
    }
}

void LogUnknownElement(pugi::xml_node node) {
    std::string name = node.name();
    if (name.size() > 64) name = name.substr(0, 64) + "...";
    LogLine("element of no known class skipped: <" + name + ">");
}

}  // namespace sui
