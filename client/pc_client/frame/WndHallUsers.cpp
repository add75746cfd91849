// The room's user lists as the hall reaches them: the search box, the
// location button, the mic buttons and the rows' users.
#include "controls/UserListItems.h"
#include "controls/VListUI.h"
#include "core/AppContext.h"
#include "frame/AppItems.h"
#include "frame/HallActionHost.h"
#include "frame/RoomActions.h"
#include "frame/WndHall.h"
#include "platform/uikit/TabLayoutUI.h"

void CWndHall::applyMicQueue(int type, bool action, int targetUserId) {
    CHallActionHost host(this, m_context);
    ApplyMicQueue(host, type, action ? 1 : 0, targetUserId);
}

void CWndHall::connectPrivateMic(int userId) {
    CHallActionHost host(this, m_context);
    ConnectPrivateMic(host, userId);
}

void CWndHall::selectUserInList(int userId, int page) {
    if (m_context.m_pItems) m_context.m_pItems->selectUser(userId, page);
}

// A user who is not listed leaves the selection as it is.
void CWndHall::selectUserRow(int userId) {
    if (m_context.m_pItems) m_context.m_pItems->selectUserRow(userId, CAppItems::kAllUsers);
}

void CWndHall::searchUserList(const std::wstring& text, int page) {
    if (m_context.m_pItems) m_context.m_pItems->search(text, page);
}

// The tabs are plain buttons: the one of the page shown takes the skin's
// "UserListTabActive" look, the others its "UserListTab" look.
void CWndHall::showUserListPage(int page) {
    if (m_userListTabs) m_userListTabs->SelectItem(page);
    const int shown = userListPage();
    int index = 0;
    for (ui::CControlUI* tab : {m_userItems, m_magrItems, m_micsItems}) {
        const std::wstring* look =
            m_PaintManager.GetDefaultAttributeList(index++ == shown ? L"UserListTabActive" : L"UserListTab");
        if (!tab || !look) continue;
        tab->ApplyAttributeList(*look);
        tab->Invalidate();
    }
}

// Emptying the box raises no "textchanged": each filtered list's search is
// ended here, whichever page shows.
void CWndHall::closeUserSearch() {
    showControl(L"label_show_search", false);
    if (ui::CControlUI* box = m_PaintManager.FindControl(L"edit_user_search")) box->SetText(L"");
    if (!m_context.m_pItems) return;
    for (int page : {CAppItems::kAllUsers, CAppItems::kManagers}) {
        if (!m_context.m_pItems->searchText(page).empty()) searchUserList(L"", page);
    }
}

// The row's entry comes from its list's data source, never from a tag that
// may outlive the entry.
int CWndHall::userOfRow(ui::CControlUI* row) const {
    auto* element = dynamic_cast<ui::CListElement*>(row);
    auto* list = element ? dynamic_cast<CVBaseListUI*>(element->GetOwner()) : nullptr;
    if (!list) return 0;
    const auto* entry = static_cast<const _tagUserListItems*>(list->getDataSource().getItemAt(list->IndexOfRow(row)));
    return entry ? entry->userId : 0;
}
