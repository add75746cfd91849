// The updater program.
#pragma once

#include <string>

class CAppControl;

// The program's one controller; it lives until the process ends.
CAppControl& TheAppControl();

// Runs the updater installed around `modulePath` (the program lies in the
// installation's Bin folder): finishes an interrupted swap, reads the update
// description (without one it ends at once, showing nothing), shows the
// window and runs the message loop. Returns the exit code once the window
// is gone and no swap is under way.
int UpdaterMain(const std::wstring& modulePath);
