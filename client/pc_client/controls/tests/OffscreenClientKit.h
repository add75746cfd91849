// Window tests draw their windows offscreen from the skins installed in the
// build's root/ folder, which ctest names in CORVINA_ROOT.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "controls/ClientKit.h"
#include "platform/uikit/WindowWnd.h"

namespace kittest {

// The build's installation root; empty when CORVINA_ROOT is not set.
inline std::filesystem::path InstalledRoot() {
    const char* root = std::getenv("CORVINA_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::path();
}

// False, doing nothing, without an installation root.
inline bool SetUpOffscreenClientKit() {
    const std::filesystem::path root = InstalledRoot();
    if (root.empty()) return false;
    ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
    ui::ClientKit::setUp((root / "Bin" / "corvina_client").wstring());
    return true;
}

}  // namespace kittest
