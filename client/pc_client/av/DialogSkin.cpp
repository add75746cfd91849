#include "av/DialogSkin.h"

#include "config/AppConfig.h"
#include "controls/SkinAccent.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

void ApplyDialogSkin(ui::CPaintManagerUI& paintManager, CAppConfig* config, int skin) {
    ui::CControlUI* bar = paintManager.FindControl(L"changeskin");
    if (!bar || !config) return;
    const int shown = skin < 0 ? config->loadSkin() : skin;
    bar->SetBkImage(config->getSkinFrameAttr(shown));
    bar->Invalidate();
    ApplySkinAccent(paintManager, *config, shown);
}
