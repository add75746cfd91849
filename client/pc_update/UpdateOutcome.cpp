/*
 * Acts on the update's end from the controller's state, calling out only through the environment's
 * hooks.
 */
#include "UpdateOutcome.h"

#include "AppControl.h"
#include "ClientProcesses.h"

#include "platform/download/PackageUrl.h"
#include "platform/win/TextCodec.h"

bool StartUpdatedClient(const CAppControl& control) {
    // An unset startProgram hook also gives false, with nothing started.
    if (!IsBareFileName(control.m_clientName) || !control.m_environment.startProgram) return false;
    return control.m_environment.startProgram(control.m_installRoot + L"Bin/" + control.m_clientName);
}

void HandleFailedUpdate(const CAppControl& control) {
    control.resetVersion();
    const std::string url = win::WideToUtf8(control.m_downloadUrl);
    // The address is checked as UTF-8, but the hook receives the original wide text.
    if (download::IsDownloadUrl(url) && control.m_environment.openUrl)
        control.m_environment.openUrl(control.m_downloadUrl);
}
