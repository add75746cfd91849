// What the hall's menus open that the program does not have yet.
#include "frame/AppPopupMgr.h"

void CAppPopupMgr::showAddSeal(win::HWND) {}
