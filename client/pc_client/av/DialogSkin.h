// The skin frame picture of the client's dialogs on their "changeskin"
// control.
#pragma once

class CAppConfig;

namespace ui {
class CPaintManagerUI;
}

// `skin` < 0: the saved skin.
void ApplyDialogSkin(ui::CPaintManagerUI& paintManager, CAppConfig* config, int skin = -1);
