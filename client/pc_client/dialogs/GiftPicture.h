// A gift's moving picture in the gift tip and the mass confirmation: the GIF
// file of the prop folder measured, fitted to a square box, and shown.
#pragma once

#include <string>

namespace ui {
class CControlUI;
}

class CAppContext;

// `box` takes the fitted height, `gif` (a GifAnimation control) the fitted
// width and the file. A picture that is missing, broken or named with a
// folder leaves both at the box's side with no file.
void ShowGiftPicture(CAppContext& context, const std::wstring& fileName, ui::CControlUI* box, ui::CControlUI* gif,
                     int side);
