// A parsed skin layout document.
//
// Layout text is XML; attributes written directly behind the closing quote of
// the previous one (no blank) are accepted. Files are read through the
// process-wide skin loader, which the program may replace (for instance by a
// reader of enciphered skin files).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace ui {

// Turns a skin file's full path into its XML text. Returns false, with an
// error text, when the file cannot be read.
using SkinLoader = std::function<bool(const std::wstring& path, std::string& xml, std::wstring& error)>;

class CMarkup {
public:
    CMarkup();
    ~CMarkup();
    CMarkup(const CMarkup&) = delete;
    CMarkup& operator=(const CMarkup&) = delete;

    bool Load(std::string_view xmlUtf8);
    bool Load(std::wstring_view xml);
    // `fileName` is taken relative to the kit's resource path unless it is
    // absolute. With a skin zip set, it names an entry of the zip, read plain.
    bool LoadFromFile(const std::wstring& fileName);
    void Release();
    bool IsValid() const;

    // The root element, or an empty node.
    pugi::xml_node GetRoot() const;
    const std::wstring& GetLastErrorMessage() const { return m_error; }

    static void SetSkinLoader(SkinLoader loader);
    static const SkinLoader& GetSkinLoader();
    // Reads the file as it lies on disk.
    static bool LoadPlainFile(const std::wstring& path, std::string& xml, std::wstring& error);
    // Inserts a blank between attributes that follow each other without one.
    static std::string SeparateAttributes(std::string_view xml);

private:
    std::unique_ptr<pugi::xml_document> m_document;
    bool m_valid = false;
    std::wstring m_error;
};

}  // namespace ui
