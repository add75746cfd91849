#include "UpdaterMain.h"

#include "AppControl.h"
#include "PackageSwap.h"
#include "UpdateWorker.h"
#include "WndMainFrm.h"

#include "client/pc_client/controls/EncipheredSkinReader.h"
#include "files/UpdaterLock.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/win/FileLock.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/TextCodec.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace {

// Window styles the kit accepts and ignores; the window asks for them all
// the same.
constexpr std::uint32_t kBorder = 0x00800000;
constexpr std::uint32_t kSysMenu = 0x00080000;

}  // namespace

CAppControl& TheAppControl() {
    static CAppControl* const control = new CAppControl;
    return *control;
}

int UpdaterMain(const std::wstring& modulePath) {
    ui::CPaintManagerUI::SetInstance(modulePath);
    ui::CPaintManagerUI::SetResourcePath(ui::CPaintManagerUI::GetInstancePath());
    ui::EncipheredSkinReader::install();

    CAppControl& control = TheAppControl();
    control.m_installRoot = ui::CPaintManagerUI::GetInstancePath();
    if (control.m_installRoot.empty() || ::chdir(win::WideToUtf8(control.m_installRoot).c_str()) != 0) return 1;
    // One updater per installation, held to the end: another one's swap
    // must not be rolled back, nor its description rewritten.
    const win::FileLock onlyUpdater(control.m_installRoot + kUpdaterLockName);
    if (onlyUpdater.heldElsewhere()) {
        std::fprintf(stderr, "update: another updater is running for this installation\n");
        return 0;
    }
    {
        std::string reason;
        PackageSwap swap(win::WideToUtf8(control.m_installRoot), UpdaterFolder(control), nullptr);
        if (!swap.recover(reason)) std::fprintf(stderr, "update: %s\n", reason.c_str());
    }
    if (!control.readConfig()) return 0;

    auto* window = new CWndMainFrm(control);
    const std::uint32_t style = ui::WS_POPUP | kBorder | kSysMenu | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS |
                                ui::WS_CLIPCHILDREN | ui::WS_DLGFRAME;
    if (!window->Create(ui::HWND(), L"Main", style, 0)) {
        std::fprintf(stderr, "update: the window could not be created: %ls\n", window->GetSkinError().c_str());
        delete window;
        return 1;
    }
    window->CenterWindow();
    window->ShowWindow(true, true);
    const int exitCode = win::RunMessageLoop();
    // A swap under way finishes before the program ends. Left before the
    // swap (the window closed, a failure), the installation is as it was and
    // its client must offer the update again.
    control.swapGuard().lock();
    if (!control.installed()) control.resetVersion();
    return exitCode;
}
