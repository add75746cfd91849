/*
 * Shows a combo box's rows in a popup window whose layout is an inline skin with one scrolling
 * list. InitWindow moves the owner's row controls into that list. Clicking a row or pressing
 * Escape closes the window, and so does losing focus. When the window is destroyed, Detach takes
 * the rows out of the list without deleting them and hands them back to the owner.
 */
#include "platform/uikit/ComboWnd.h"

#include "platform/uikit/ComboUI.h"

namespace ui {

CComboWnd::CComboWnd(CComboUI& owner) : m_owner(&owner) {}

std::wstring CComboWnd::GetSkinFolder() { return CPaintManagerUI::GetResourcePath(); }

std::wstring CComboWnd::GetSkinFile() {
    return LR"(<Window><VerticalLayout name="combo_drop" bkcolor="#FFFFFFFF" bordersize="1" bordercolor="#FF999999" inset="1,1,1,1" vscrollbar="true"/></Window>)";
}

// The rows show in the owner window's colours.
void CComboWnd::InitWindow() {
    if (CPaintManagerUI* owner = m_owner->GetManager())
        m_PaintManager.SetColorSubstitutes(owner->GetColorSubstitutes());
    auto* list = static_cast<CContainerUI*>(m_PaintManager.FindControl(L"combo_drop"));
    // The list now holds the owner's row pointers. Detach must remove them with doNotDestroy
    // before the list goes, or the list would delete them.
    for (int i = 0; i < m_owner->GetCount(); ++i) list->Add(m_owner->GetItemAt(i));
}

void CComboWnd::Notify(TNotifyUI& msg) {
    if (msg.sType == L"itemclick") Close(IDOK);
}

LRESULT CComboWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    if ((uMsg == WM_KEYDOWN && wParam == VK_ESCAPE) || uMsg == WM_KILLFOCUS) {
        bHandled = true;
        Close(IDCANCEL);
        return 0;
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

void CComboWnd::Detach() {
    if (!m_owner) return;
    // The rows are removed with doNotDestroy set, so they are detached from the popup's manager
    // but stay alive for the owner.
    auto* list = static_cast<CContainerUI*>(m_PaintManager.FindControl(L"combo_drop"));
    while (list && list->GetCount() > 0) list->RemoveAt(list->GetCount() - 1, true);
    CComboUI* owner = m_owner;
    // Cleared before the rows are handed back, so a second call, such as the one from
    // OnFinalMessage after an explicit Detach, returns at once.
    m_owner = nullptr;
    for (int i = 0; i < owner->GetCount(); ++i) {
        // Init is not run again (false), because the rows were already initialised under the
        // owner's manager.
        owner->GetItemAt(i)->SetManager(owner->GetManager(), owner, false);
    }
    owner->DropClosed();
}

void CComboWnd::OnFinalMessage(HWND hWnd) {
    Detach();
    WindowImplBase::OnFinalMessage(hWnd);
    // Nothing may touch members after this delete, which is why Detach and the base handler run
    // first.
    delete this;
}

}  // namespace ui
