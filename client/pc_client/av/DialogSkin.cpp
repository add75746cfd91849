/*
 * Applies the skin frame to a dialog. Without a configuration it does nothing.
 */
#include "av/DialogSkin.h"

#include "config/AppConfig.h"
#include "controls/DialogSkin.h"

void ApplyDialogSkin(ui::CPaintManagerUI& paintManager, CAppConfig* config, int skin) {
    if (config) ApplySkinFrame(paintManager, *config, skin < 0 ? config->loadSkin() : skin);
}
