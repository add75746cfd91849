// What follows the update's end, besides the message boxes.
#pragma once

class CAppControl;

// Starts Bin/<ClientName> of the installation, with no arguments; false,
// with nothing started, when ClientName is not a bare file name.
bool StartUpdatedClient(const CAppControl& control);

// Sets the description's "version" back to 0, so that the client offers the
// update again, and opens DownloadUrl (http or https only) with the
// desktop's handler so that the user can fetch the full installer.
void HandleFailedUpdate(const CAppControl& control);
