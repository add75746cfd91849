// The modal colour dialog: GTK's colour chooser, starting at a colour and
// offering the caller's custom colours. Colours are 0x00BBGGRR, as rich-edit
// fonts keep them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/win/WindowTypes.h"

namespace ui {

using CustomColors = std::array<uint32_t, 16>;

// Runs the dialog over `owner` (which takes no input meanwhile). True when
// the user confirmed: `colour` holds the choice and a choice that was not
// among `custom` takes the place of its oldest entry. False, changing
// nothing, when the user cancelled or no display is open.
bool ChooseColorDialog(win::HWND owner, uint32_t& colour, CustomColors& custom);

// Answers every later dialog in its place: the hook gets the starting colour
// and the custom colours and returns whether it confirmed. An empty function
// removes the hook. For tests and automation.
void SetColorDialogHook(std::function<bool(uint32_t& colour, CustomColors& custom)> hook);

}  // namespace ui
