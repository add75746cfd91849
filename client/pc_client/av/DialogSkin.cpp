#include "av/DialogSkin.h"

#include "config/AppConfig.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

void ApplyDialogSkin(ui::CPaintManagerUI& paintManager, CAppConfig* config, int skin) {
    ui::CControlUI* bar = paintManager.FindControl(L"changeskin");
    if (!bar || !config) return;
    bar->SetBkImage(config->getSkinFrameAttr(skin < 0 ? config->loadSkin() : skin));
    bar->Invalidate();
}
