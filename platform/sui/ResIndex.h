// The resource index of a zip package: which entry holds "TYPE:name".
//
// It is the entry "uires.idx" at the package's root, a UTF-8 XML document:
//
//   <resource>
//     <LAYOUT> <file name="AnimCfg" path="layout/AnimCfg.xml"/> </LAYOUT>
//     <values> <file name="skin" path="values/skin.xml"/> </values>
//     <img>    <file name="rose" path="img/rose.png"/> </img>
//   </resource>
//
// Each child of `resource` is a type (compared without regard to case), each
// `file` in it names a resource (compared exactly) and the zip entry that
// holds it (a relative path with "/" separators, no "..", no leading "/").
// A name listed twice keeps its first entry. At most kMaxEntries files.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace sui {

class ResIndex {
public:
    static constexpr const char* kEntryName = "uires.idx";
    static constexpr size_t kMaxEntries = 4096;

    // False when the text is not such a document or breaks a rule above.
    bool Parse(const std::string& xml);
    // The entry path, or nullptr.
    const std::string* Find(const std::wstring& type, const std::wstring& name) const;
    size_t size() const { return m_entries.size(); }

    static bool IsSafeEntryPath(const std::string& path);

private:
    std::map<std::pair<std::wstring, std::wstring>, std::string> m_entries;
};

}  // namespace sui
