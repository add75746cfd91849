// The popup manager's chat input windows: common messages, the automatic
// reply, quick send, and the colour and font dialogs.
#include "frame/AppPopupMgr.h"

int CAppPopupMgr::showEditMsg(win::HWND) { return 0; }

int CAppPopupMgr::showAddMsg(win::HWND, int, int) { return 0; }

int CAppPopupMgr::showAutoReply(win::HWND) { return 0; }

void CAppPopupMgr::showShortcut(win::HWND, const ui::Rect&) {}

void CAppPopupMgr::chooseColor(win::HWND, const ui::Rect&) {}

void CAppPopupMgr::chooseFont(win::HWND, ui::CRichEditUI*) {}
