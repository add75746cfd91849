#include "platform/sui/Object.h"

#include "platform/sui/AttrValue.h"
#include "platform/win/TextCodec.h"

namespace sui {

bool SObject::IsClass(const std::wstring& name) const { return EqualsNoCase(name, GetObjectClass()); }

HRESULT SObject::SetAttribute(const std::wstring& name, const std::wstring& value, AttrMode mode) {
    (void)mode;
    if (EqualsNoCase(name, L"name")) {
        m_name = value;
        return S_FALSE;
    }
    if (EqualsNoCase(name, L"id")) {
        m_id = StrToIntEx(value);
        return S_FALSE;
    }
    return E_NOTIMPL;
}

bool SObject::InitFromXml(pugi::xml_node node) {
    for (auto attr : node.attributes())
        SetAttribute(XmlText(attr.name()), XmlText(attr.value()), AttrMode::Loading);
    OnInitFinished(node);
    return true;
}

std::wstring XmlText(const char* utf8) { return win::Utf8ToWide(utf8 ? utf8 : ""); }

}  // namespace sui
