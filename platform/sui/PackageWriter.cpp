/*
 * Builds a resource package: resources and loose entries are gathered in memory, an XML index
 * lists the resources by type, and Write stores the index first and then every entry in a zip
 * file, each entry encrypted when a password is given. WriteToMemory writes to a temporary file
 * and reads it back.
 */
#include "platform/sui/PackageWriter.h"

#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/sui/ResIndex.h"

namespace sui {

namespace {

// Escapes &, <, > and double quotes for the index's quoted attributes.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

void SPackageWriter::AddResource(const std::string& type, const std::string& name, const std::string& path,
                                 std::string bytes) {
    // Every resource is also an entry, so its bytes land in the zip at its path.
    m_resources.push_back({type, name, path});
    AddEntry(path, std::move(bytes));
}

void SPackageWriter::AddEntry(const std::string& path, std::string bytes) {
    m_entries.emplace_back(path, std::move(bytes));
}

std::string SPackageWriter::IndexText() const {
    std::map<std::string, std::vector<const Resource*>> byType;
    // Grouped by type; std::map sorts the types, while the files keep the order in which they were
    // added.
    for (const auto& r : m_resources) byType[r.type].push_back(&r);
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resource>\n";
    for (const auto& [type, list] : byType) {
        xml += "  <" + type + ">\n";
        for (const Resource* r : list)
            xml += "    <file name=\"" + Escape(r->name) + "\" path=\"" + Escape(r->path) + "\"/>\n";
        xml += "  </" + type + ">\n";
    }
    return xml + "</resource>\n";
}

bool SPackageWriter::Write(const std::string& zipPath, const std::string& password, std::string& error) const {
    std::error_code ec;
    std::filesystem::remove(zipPath, ec);
    int code = 0;
    zip_t* zip = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        error = "cannot create " + zipPath;
        return false;
    }
    std::string index = IndexText();
    // The index goes first, under the name that ResIndex uses to find it.
    std::vector<std::pair<std::string, const std::string*>> all{{ResIndex::kEntryName, &index}};
    for (const auto& [path, bytes] : m_entries) all.emplace_back(path, &bytes);
    for (const auto& [path, bytes] : all) {
        // The buffers are not copied, so the index and m_entries must stay alive until zip_close;
        // both do.
        zip_source_t* source = zip_source_buffer(zip, bytes->data(), bytes->size(), 0);
        zip_int64_t at = source ? zip_file_add(zip, path.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (at < 0) {
            // A source that libzip did not take is freed here; the archive is discarded, leaving
            // no file.
            if (source) zip_source_free(source);
            error = "cannot add " + path + ": " + zip_strerror(zip);
            zip_discard(zip);
            return false;
        }
        if (!password.empty() &&
            zip_file_set_encryption(zip, static_cast<zip_uint64_t>(at), ZIP_EM_TRAD_PKWARE, password.c_str()) != 0) {
            error = "cannot encrypt " + path + ": " + zip_strerror(zip);
            zip_discard(zip);
            return false;
        }
    }
    // Nothing is written until zip_close; on failure the archive is discarded.
    if (zip_close(zip) != 0) {
        error = std::string("cannot write the package: ") + zip_strerror(zip);
        zip_discard(zip);
        return false;
    }
    return true;
}

std::string SPackageWriter::WriteToMemory(const std::string& password) const {
    auto path =
        std::filesystem::temp_directory_path() / ("sui-package-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".zip");
    std::string error;
    // Any failure gives an empty string; the error text is dropped.
    if (!Write(path.string(), password, error)) return {};
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return bytes;
}

}  // namespace sui
