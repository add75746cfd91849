// The update description, as config/lastver.xml of a scratch installation,
// through the updater's reader, and its rewrite with version 0.
#include "AppControl.h"
#include "xml/XmlEntities.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::filesystem::path& ScratchRoot() {
    static const std::filesystem::path root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "update_fuzz_XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        const std::filesystem::path folder = made ? made : pattern;
        std::filesystem::create_directories(folder / "config");
        return folder;
    }();
    return root;
}

// What a rewrite keeps of a text: characters XML cannot hold are left out.
std::wstring Rewritten(const std::wstring& text) { return DecodeXmlReferences(EncodeXmlText(text)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& root = ScratchRoot();
    {
        std::ofstream out(root / "config" / "lastver.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CAppControl control;
    const std::string text = root.string() + "/";
    control.m_installRoot.assign(text.begin(), text.end());
    if (control.readConfig()) {
        control.resetVersion();
        CAppControl again;
        again.m_installRoot = control.m_installRoot;
        if (!again.readConfig() || again.m_version != L"0" || again.m_clientName != Rewritten(control.m_clientName) ||
            again.m_updateUrl != Rewritten(control.m_updateUrl))
            std::abort();
    }
    return 0;
}
