// Writes a zip package that SResProviderZip reads: the entries, the resource
// index (ResIndex.h) made from them, each encrypted with the password
// (traditional zip encryption, as the package format has it) unless the
// password is empty.
#pragma once

#include <string>
#include <tuple>
#include <vector>

namespace sui {

class SPackageWriter {
public:
    // A resource "type:name" stored in the entry `path`.
    void AddResource(const std::string& type, const std::string& name, const std::string& path, std::string bytes);
    // An entry the index does not list.
    void AddEntry(const std::string& path, std::string bytes);
    // The index's text.
    std::string IndexText() const;
    // False, with `error`, when the zip cannot be written.
    bool Write(const std::string& zipPath, const std::string& password, std::string& error) const;
    // The package's bytes, or an empty string on failure.
    std::string WriteToMemory(const std::string& password) const;

private:
    struct Resource {
        std::string type, name, path;
    };
    std::vector<Resource> m_resources;
    std::vector<std::pair<std::string, std::string>> m_entries;
};

}  // namespace sui
