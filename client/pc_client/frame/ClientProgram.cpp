#include "frame/ClientProgram.h"

#include "controls/ClientKit.h"
#include "core/AppContext.h"
#include "frame/ClientLayers.h"
#include "frame/CrashDump.h"
#include "frame/MainFrm.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/WindowWnd.h"
#include "platform/win/Memory.h"
#include "platform/win/MessageLoop.h"

#include <cstdio>

std::wstring g_exeFileName;

// OLE, the rich-edit library and the registration of the rich edit's
// picture control have no counterpart here: the kit's rich edit carries its
// pictures itself.
int RunClientProgram(const std::wstring& modulePath) {
    // Windows nobody can see would leave the user waiting for nothing.
    const std::string refused = ui::CWindowWnd::RefusedDisplay();
    if (!refused.empty()) {
        std::fprintf(stderr, "The client cannot open the display \"%s\"; it ends.\n", refused.c_str());
        return 1;
    }
    win::KeepLargeBlocksApart();
    ui::ClientKit::setUp(modulePath);
    g_exeFileName = CCrashDump::exeFileName(modulePath);

    // The layers must outlive the context, which is torn down when the
    // loop ends; they hold nothing but references.
    CAppContext& context = CAppContext::instance();
    static CClientLayers* const layers = new CClientLayers(context);
    context.init(ui::CPaintManagerUI::GetInstancePath(), layers);

    g_pMainFrm = new CWndMainFrm(context);
    if (!g_pMainFrm->Create(ui::HWND(), L"Main", ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0)) {
        std::fprintf(stderr, "The main frame could not be created: %ls\n", g_pMainFrm->GetSkinError().c_str());
        delete g_pMainFrm;
        g_pMainFrm = nullptr;
        return 1;
    }
    g_pMainFrm->CenterWindow();
    g_pMainFrm->ShowWindow(false);

    g_pMainFrm->showLogin();
    const int exitCode = win::RunMessageLoop();

    delete g_pMainFrm;
    g_pMainFrm = nullptr;
    // The channels' and the engine's threads end here, while everything
    // they may touch still exists: at static destruction a thread still
    // running would end the program with an abort.
    context.release();
    return exitCode;
}
