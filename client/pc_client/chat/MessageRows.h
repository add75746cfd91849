// The rows of the common-message lists: one row per message, built from the
// row layout "WndViewMessage.xml", its text as read (markup left out) in
// "items_msg", the message's id as its tag and its HTML as its user data.
#pragma once

#include "config/CommonPhrases.h"
#include "platform/uikit/DialogBuilder.h"

namespace ui {
class CControlUI;
class CListUI;
class CPaintManagerUI;
}  // namespace ui

class CMessageRows {
public:
    static constexpr int kRowHeight = 20;

    // Empties `list` and adds a row per message, in the list's order.
    void fill(ui::CListUI& list, ui::CPaintManagerUI& manager, const CommonMessageList& messages);
    // Adds a row showing `label` for the item `id`; null when the row layout
    // cannot be built.
    ui::CControlUI* addRow(ui::CListUI& list, ui::CPaintManagerUI& manager, int id, const std::wstring& label);

    // The id and text a row stands for.
    static int idOf(const ui::CControlUI& row);
    static std::wstring textOf(const ui::CControlUI& row);
    // Whether the notification's sender is a row of the list named `listName`.
    static bool isRowOf(const ui::CControlUI* sender, const wchar_t* listName);

private:
    ui::CDialogBuilder m_builder;
};
