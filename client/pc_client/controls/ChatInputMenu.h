// The kit menus of the client's windows: a menu's click reaching the control
// under the pointer as "menuclick", and the context menu of a rich-edit
// input box ("MenuChatInput.xml") with its four commands. Shared by the hall
// window and the dialogs.
#pragma once

#include <string>

#include "platform/uikit/UIBase.h"
#include "platform/uikit/WindowMessages.h"

namespace ui {
class CMenuWnd;
class CPaintManagerUI;
class CRichEditUI;
class CWindowWnd;
}  // namespace ui

// How far above the click the input's menu opens.
constexpr int kChatInputMenuRaise = 106;

// Sends "menuclick" (with the menu message's parameters) to the control
// under the pointer. False, sending nothing, when the pointer is over none.
bool ForwardMenuClick(ui::CWindowWnd& window, ui::CPaintManagerUI& paintManager, ui::WPARAM wParam, ui::LPARAM lParam);

// Opens "MenuChatInput.xml" for a right click at `clientPt` when the click
// is on `input`: 106 pixels above the click, cut and copy enabled only with
// a selection, paste only when the input can paste. nullptr when the click
// is elsewhere or the menu cannot be built.
ui::CMenuWnd* ShowChatInputMenu(ui::CWindowWnd& window, ui::CPaintManagerUI& paintManager, ui::CRichEditUI* input,
                                ui::Point clientPt);

// What an item of the input's menu did.
enum class ChatInputCommand { None, Cut, Copy, Paste, SelectAll };

// Carries out the input menu's item `item` on `input` ("_menu_chat_cut",
// "_menu_chat_copy", "_menu_chat_paste", "_menu_chat_selall"); None for any
// other item.
ChatInputCommand RunChatInputCommand(ui::CRichEditUI* input, const std::wstring& item);

// The name of the menu item whose click is being handled: the one the menu
// message carries, else the one the kit remembers.
std::wstring ClickedMenuItem(const ui::CWindowWnd& owner);
