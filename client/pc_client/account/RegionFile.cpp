/*
 * Answers the cascading region combos from an XML file under a Location root and reloads the file
 * on each query. Countries are the CountryRegion children, provinces the State children of a named
 * country, and cities the City children of a named state.
 */
#include "account/RegionFile.h"

#include <utility>

#include "xml/XmlDocument.h"

namespace {

// The names of the children called `child` of the element the document
// stands on.
std::vector<std::wstring> ChildNames(CXmlDocument& doc, const wchar_t* child) {
    std::vector<std::wstring> names;
    // An element with no children gives an empty list; leaveElem returns the position to the
    // element itself.
    if (!doc.intoElem()) return names;
    while (doc.findElem(child)) names.push_back(doc.getAttrib(L"Name"));
    doc.leaveElem();
    return names;
}

// Steps into the root and onto the first child `name` whose "Name" is `value`.
bool FindNamed(CXmlDocument& doc, const wchar_t* name, const std::wstring& value) {
    // Scans the siblings in file order and stops on the first match, leaving the document
    // positioned on it for the next intoElem.
    while (doc.findElem(name)) {
        if (doc.getAttrib(L"Name") == value) return true;
    }
    return false;
}

bool LoadLocation(const std::wstring& path, CXmlDocument& doc) { return doc.load(path) && doc.findElem(L"Location"); }

}  // namespace

CRegionFile::CRegionFile(std::wstring path) : m_path(std::move(path)) {}

std::vector<std::wstring> CRegionFile::countries() const {
    CXmlDocument doc;
    if (!LoadLocation(m_path, doc)) return {};
    return ChildNames(doc, L"CountryRegion");
}

std::vector<std::wstring> CRegionFile::provinces(const std::wstring& country) const {
    CXmlDocument doc;
    if (!LoadLocation(m_path, doc) || !doc.intoElem() || !FindNamed(doc, L"CountryRegion", country)) return {};
    return ChildNames(doc, L"State");
}

std::vector<std::wstring> CRegionFile::cities(const std::wstring& country, const std::wstring& province) const {
    CXmlDocument doc;
    if (!LoadLocation(m_path, doc) || !doc.intoElem() || !FindNamed(doc, L"CountryRegion", country) ||
        !doc.intoElem() || !FindNamed(doc, L"State", province))
        return {};
    return ChildNames(doc, L"City");
}
