// The accent of the client's layouts follows the chosen skin: their blues
// (selected tabs and options, the main buttons, the active list tab) are
// drawn for the default skin's band, and under another skin the window
// paints them moved as that skin's band is moved from the default one.
#pragma once

#include "platform/uikit/ColorSubstitutes.h"

namespace ui {
class CPaintManagerUI;
}

class CAppConfig;

// The skin the layouts' own colours are drawn for (the installed choice;
// the hall's layout names its frame picture).
constexpr int kLayoutSkin = 1;

// The colours a window paints in place of the layouts' accent blues under
// `skin`: none under the layouts' own skin, or when a frame picture is
// missing.
ui::ColorSubstitutes SkinAccentSubstitutes(CAppConfig& config, int skin);

// Gives the window the accent of `skin`.
void ApplySkinAccent(ui::CPaintManagerUI& paintManager, CAppConfig& config, int skin);
