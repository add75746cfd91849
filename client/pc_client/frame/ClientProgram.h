// The client program's life: the application context, the hidden main frame,
// the modal login window, the message loop and the teardown.
#pragma once

#include <string>

// The executable's file name (the text after the last '/' of its path).
extern std::wstring g_exeFileName;

// Runs the client installed around `modulePath` (the program's full path in
// the installation's Bin folder; the installation root is the folder above)
// and returns the process's exit code. The crash writer is armed before.
int RunClientProgram(const std::wstring& modulePath);
