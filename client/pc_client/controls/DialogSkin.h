// The skin background of the client's windows: the "changeskin" control of a
// layout shows the frame picture of the user's skin.
#pragma once

namespace ui {
class CPaintManagerUI;
}

class CAppConfig;

// The "windowinit" step of the client's dialogs: the window's "changeskin"
// control, when it has one, takes the frame picture of the saved skin.
void ApplyChangeSkin(ui::CPaintManagerUI& paintManager, CAppConfig& config);

// The same with a given skin number (a skin change being broadcast, before
// it is saved). The window's accent follows the skin too.
void ApplySkinFrame(ui::CPaintManagerUI& paintManager, CAppConfig& config, int skin);
