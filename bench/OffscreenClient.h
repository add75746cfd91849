// What the benchmarks of the client's windows share before they make their
// context: the user's data in a scratch folder, and the kit over the built
// installation with offscreen windows.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "controls/ClientKit.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/TextCodec.h"

// Returns the scratch folder, "<name>-<pid>" in the temporary folder, for the
// benchmark to remove at its end.
inline std::filesystem::path SetUpOffscreenClient(const std::string& name) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
    ui::ClientKit::setUp(win::Utf8ToWide(CORVINA_INSTALLED_ROOT "/Bin/corvina_client"));
    return data;
}
