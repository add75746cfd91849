/*
 * Checks the package's index XML and loads it into a map from lower-cased type and exact name to
 * entry path, which Find then searches.
 */
#include "platform/sui/ResIndex.h"

#include <pugixml.hpp>

#include "platform/sui/AttrValue.h"
#include "platform/sui/Object.h"

namespace sui {

bool ResIndex::IsSafeEntryPath(const std::string& path) {
    // Splits at each "/" and refuses any empty, "." or ".." part, so "img/rose.png" passes while
    // "img//a", "img/" and "a/../b" fail.
    if (path.empty() || path.size() > 512 || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

bool ResIndex::Parse(const std::string& xml) {
    // Cleared first, so entries from an earlier parse never mix with this one.
    m_entries.clear();
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    pugi::xml_node root = doc.child("resource");
    if (!root) return false;
    for (pugi::xml_node type : root.children()) {
        if (type.type() != pugi::node_element) continue;
        std::wstring typeName = ToLower(XmlText(type.name()));
        for (pugi::xml_node file : type.children("file")) {
            std::wstring name = XmlText(file.attribute("name").value());
            std::string path = file.attribute("path").value();
            if (name.empty() || !IsSafeEntryPath(path)) return false;
            // The limit counts stored entries, and a repeated name, which emplace drops, does not
            // grow the map.
            if (m_entries.size() >= kMaxEntries) return false;
            m_entries.emplace(std::make_pair(typeName, name), path);
        }
    }
    return true;
}

const std::string* ResIndex::Find(const std::wstring& type, const std::wstring& name) const {
    // Only the type is lower-cased, matching how Parse stored it.
    auto it = m_entries.find(std::make_pair(ToLower(type), name));
    return it == m_entries.end() ? nullptr : &it->second;
}

}  // namespace sui
