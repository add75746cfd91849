// The program's set-up of the UI kit at start-up: the installation root as
// instance and resource path, enciphered skin files, and the program's own
// layout elements.
#pragma once

#include <string>

namespace ui {

class ClientKit {
public:
    // `modulePath` is the full file name of the running program, which lies
    // in the installation's Bin folder.
    static void setUp(const std::wstring& modulePath);
};

}  // namespace ui
