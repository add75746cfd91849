// The base of every object the kit makes by name: windows, skins,
// interpolators and the engine's animators.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "platform/sui/SuiTypes.h"

namespace sui {

class SObject : public std::enable_shared_from_this<SObject> {
public:
    virtual ~SObject() = default;

    virtual const wchar_t* GetObjectClass() const = 0;
    virtual int GetObjectType() const = 0;
    // True for the object's own class name and for the base names it answers
    // to; compared without regard to case.
    virtual bool IsClass(const std::wstring& name) const;

    // Sets one attribute; see HRESULT in SuiTypes.h for the answers.
    virtual HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, AttrMode mode);
    // Every attribute of the element (as Loading), then OnInitFinished.
    virtual bool InitFromXml(pugi::xml_node node);
    virtual void OnInitFinished(pugi::xml_node node) { (void)node; }

    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }
    int GetID() const { return m_id; }
    void SetID(int id) { m_id = id; }

protected:
    std::wstring m_name;
    int m_id = 0;
};

using SObjectPtr = std::shared_ptr<SObject>;

// The attribute text of an element in program text.
std::wstring XmlText(const char* utf8);
// Sets every attribute of the element on the object as loading; each value
// the object refuses gets one log line.
void SetXmlAttributes(SObject& object, pugi::xml_node node);
// One log line for an element whose class nothing makes.
void LogUnknownElement(pugi::xml_node node);

}  // namespace sui
