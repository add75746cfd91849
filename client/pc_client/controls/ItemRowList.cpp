/*
 * Fills list rows as they arrive: Add and AddAt refuse nullptr, pass controls whose class names a
 * list container element to the subclass's fillRow, then add them to the list; createRow makes the
 * rows.
 */
#include "controls/ItemRowList.h"

#include <cwctype>

namespace {

// Compares class names letter by letter without case, so "listcontainerelementui" matches too; a
// name of any other length fails at once.
bool IsListRow(const ui::CControlUI& control) {
    const std::wstring name = control.GetClass();
    const std::wstring_view wanted = L"ListContainerElementUI";
    if (name.size() != wanted.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (std::towlower(name[i]) != std::towlower(wanted[i])) return false;
    }
    return true;
}

}  // namespace

CItemRowListUI::CItemRowListUI(ui::CPaintManagerUI& manager, std::wstring rowFile)
    : m_manager(manager), m_rowFile(std::move(rowFile)) {}

ui::CControlUI* CItemRowListUI::createRow() {
    // The first call parses the row file and the builder keeps that parse; later calls rebuild
    // from it without reading the file.
    ui::CControlUI* row = m_builder.HasDocument() ? m_builder.Create(nullptr, &m_manager)
                                                  : m_builder.Create(m_rowFile, nullptr, &m_manager);
    if (row) row->SetManager(&m_manager, this, false);
    return row;
}

ui::CControlUI* CItemRowListUI::child(ui::CControlUI* row, const wchar_t* name) const {
    return m_manager.FindSubControlByName(row, name);
}

void CItemRowListUI::fillListRow(ui::CControlUI* control) {
    if (IsListRow(*control)) fillRow(control);
}

bool CItemRowListUI::Add(ui::CControlUI* control) {
    if (!control) return false;
    fillListRow(control);
    return ui::CListUI::Add(control);
}

bool CItemRowListUI::AddAt(ui::CControlUI* control, int index) {
    if (!control) return false;
    fillListRow(control);
    return ui::CListUI::AddAt(control, index);
}
