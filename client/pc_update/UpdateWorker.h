// The update worker: downloads the package into the updater's own folder,
// verifies it, unpacks it into a staging folder, ends this installation's
// clients, swaps the files in with backups, cleans up and reports. Every
// failure before the swap leaves the installation as it was; a failed swap
// is rolled back. Its calls on the window are posted, in order.
#pragma once

#include <filesystem>
#include <string>

class CAppControl;

// Runs the whole update and ends with onSuccess or onError on the window.
void RunUpdate(CAppControl& control);

// The updater's own folder inside the installation root.
std::filesystem::path UpdaterFolder(const CAppControl& control);
