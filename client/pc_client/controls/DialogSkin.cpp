/*
 * Finds the window's "changeskin" control, sets its background from the skin's frame attribute,
 * then applies the skin's accent.
 */
#include "controls/DialogSkin.h"

#include "config/AppConfig.h"
#include "controls/SkinAccent.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

void ApplyChangeSkin(ui::CPaintManagerUI& paintManager, CAppConfig& config) {
    // Checked first so that windows without the control never load the saved skin.
    if (!paintManager.FindControl(L"changeskin")) return;
    ApplySkinFrame(paintManager, config, config.loadSkin());
}

void ApplySkinFrame(ui::CPaintManagerUI& paintManager, CAppConfig& config, int skin) {
    ui::CControlUI* changeskin = paintManager.FindControl(L"changeskin");
    if (!changeskin) return;
    changeskin->SetBkImage(config.getSkinFrameAttr(skin));
    changeskin->Invalidate();
    // Reached only when the control exists, so windows without it get no accent either.
    ApplySkinAccent(paintManager, config, skin);
}
