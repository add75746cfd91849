/*
 * Connects the kit's menu windows to a rich-edit input. ShowChatInputMenu opens the input's menu
 * with items enabled from the input's state. ForwardMenuClick turns the window's menu message into
 * a "menuclick" notification. The handler then takes the item name from ClickedMenuItem and passes
 * it to RunChatInputCommand, which carries out the edit.
 */
#include "controls/ChatInputMenu.h"

#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RichEditUI.h"

bool ForwardMenuClick(ui::CWindowWnd& window, ui::CPaintManagerUI& paintManager, ui::WPARAM wParam, ui::LPARAM lParam) {
    // The target is found at the cursor's position now, not where the menu was opened.
    ui::CControlUI* target = paintManager.FindControl(window.GetClientCursorPos());
    if (!target) return false;
    paintManager.SendNotify(target, L"menuclick", wParam, lParam);
    return true;
}

ui::CMenuWnd* ShowChatInputMenu(ui::CWindowWnd& window, ui::CPaintManagerUI& paintManager, ui::CRichEditUI* input,
                                ui::Point clientPt) {
    // A null input, or a click that lands on any other control, opens nothing.
    if (!input || paintManager.FindControl(clientPt) != input) return nullptr;
    // The raise is subtracted in client coordinates before conversion to screen: a click at (50,
    // 300) opens at client (50, 194).
    const ui::Point at = window.ClientToScreen({clientPt.x, clientPt.y - kChatInputMenuRaise});
    ui::CMenuWnd* menu = ui::CMenuWnd::CreateMenu(L"MenuChatInput.xml", at, &paintManager,
                                                  ui::eMenuAlignment_Left | ui::eMenuAlignment_Top);
    if (!menu) return nullptr;
    // Cut and copy share the one selection test, while select-all is always enabled.
    const bool selection = input->HasSelection();
    menu->SetItemEnabled(L"_menu_chat_cut", selection);
    menu->SetItemEnabled(L"_menu_chat_copy", selection);
    menu->SetItemEnabled(L"_menu_chat_selall", true);
    menu->SetItemEnabled(L"_menu_chat_paste", input->CanPaste());
    return menu;
}

ChatInputCommand RunChatInputCommand(ui::CRichEditUI* input, const std::wstring& item) {
    if (!input) return ChatInputCommand::None;
    if (item == L"_menu_chat_cut") {
        input->Cut();
        return ChatInputCommand::Cut;
    }
    if (item == L"_menu_chat_copy") {
        input->Copy();
        return ChatInputCommand::Copy;
    }
    if (item == L"_menu_chat_paste") {
        input->Paste();
        return ChatInputCommand::Paste;
    }
    if (item == L"_menu_chat_selall") {
        // Start 0 with end -1 selects the whole text.
        input->SetSel(0, -1);
        return ChatInputCommand::SelectAll;
    }
    return ChatInputCommand::None;
}

std::wstring ClickedMenuItem(const ui::CWindowWnd& owner) {
    const ui::MenuCmd* cmd = ui::CMenuWnd::ClickedItem(owner);
    // When the owner has no clicked item, the name the kit last remembered is used instead.
    return cmd ? cmd->name : ui::CMenuWnd::GetLastClickedName();
}
