// The file in the installation root that a running updater keeps locked
// (win::FileLock) from its start to its end: a second updater for the same
// installation ends at once, and the client starts none while it is held.
#pragma once

inline constexpr const wchar_t* kUpdaterLockName = L".update.lock";
