/*
 * Builds and reads the rows of a common-message list, keeping the id in each row's tag and the raw
 * HTML in its user data, so a clicked row yields both without a lookup.
 */
#include "chat/MessageRows.h"

#include "chat/ChatHtmlInput.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/PaintManagerUI.h"

void CMessageRows::fill(ui::CListUI& list, ui::CPaintManagerUI& manager, const CommonMessageList& messages) {
    list.RemoveAll();
    for (const auto& message : messages) {
        ui::CControlUI* row = addRow(list, manager, message->id, ChatHtmlToPlain(message->text));
        // A row that cannot be built stops the fill, leaving the rows added so far in the list.
        if (!row) return;
        row->SetUserData(message->text);
    }
}

ui::CControlUI* CMessageRows::addRow(ui::CListUI& list, ui::CPaintManagerUI& manager, int id,
                                     const std::wstring& label) {
    // The first call loads the layout file; later calls reuse the document the builder already
    // parsed.
    ui::CControlUI* built = m_builder.HasDocument() ? m_builder.Create(nullptr, &manager)
                                                    : m_builder.Create(L"WndViewMessage.xml", nullptr, &manager);
    auto* row = dynamic_cast<ui::CListContainerElementUI*>(built);
    if (!row) {
        delete built;
        return nullptr;
    }
    row->SetFixedHeight(kRowHeight);
    // Casting through unsigned keeps negative ids intact: idOf casts back the same way, so -1
    // comes back as -1.
    row->SetTag(static_cast<uintptr_t>(static_cast<unsigned>(id)));
    if (ui::CControlUI* text = manager.FindSubControlByName(row, L"items_msg")) text->SetText(label);
    list.Add(row);
    return row;
}

int CMessageRows::idOf(const ui::CControlUI& row) { return static_cast<int>(static_cast<unsigned>(row.GetTag())); }

std::wstring CMessageRows::textOf(const ui::CControlUI& row) { return row.GetUserData(); }

bool CMessageRows::isRowOf(const ui::CControlUI* sender, const wchar_t* listName) {
    if (!sender || sender->GetClass() != L"ListContainerElementUI") return false;
    const auto* element = dynamic_cast<const ui::CListElement*>(sender);
    // The owner of the row's element is the list that holds it; only its name is compared.
    const auto* owner = element ? dynamic_cast<const ui::CControlUI*>(element->GetOwner()) : nullptr;
    return owner && owner->GetName() == listName;
}
