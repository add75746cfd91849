/*
 * Lists the room's private-mic users in a checkable list and connects or disconnects their video.
 * refresh rebuilds the list from the current room, ordered by the config's sort rank. Each row's
 * tag points at an int owned by m_ids, so a row maps back to its user until clear drops both. Row
 * clicks, option clicks and select-all record their choices in m_chosen. The connect and
 * disconnect buttons act on every listed user.
 */
#include "frame/WndShowPri.h"

#include <cwchar>
#include <iterator>

#include "av/AppVideo.h"
#include "av/WndVideo.h"
#include "controls/ElementNames.h"
#include "controls/ViewPriItemUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "frame/AppPopupMgr.h"
#include "frame/RoomActions.h"
#include "platform/uikit/UIlib.h"

namespace {

int UserIdOf(ui::CControlUI* control) {
    // Reads the decimal id the control carries as user data; text without digits gives 0.
    return static_cast<int>(std::wcstol(control->GetUserData().c_str(), nullptr, 10));
}

}  // namespace

CWndShowPri::CWndShowPri(CAppContext& context) : m_context(context) {}

CWndShowPri::~CWndShowPri() { detachAll(); }

std::wstring CWndShowPri::GetWindowClassName() const { return L"_ShowMassWnd"; }

std::wstring CWndShowPri::GetSkinFolder() { return L"skin/"; }

std::wstring CWndShowPri::GetSkinFile() { return L"WndShowPri.xml"; }

ui::CControlUI* CWndShowPri::CreateControl(const std::wstring& pstrClass) {
    if (SameElementName(pstrClass, L"ItemsPriElement")) return new CViewPriItemUI(m_PaintManager, m_context);
    return nullptr;
}

void CWndShowPri::InitWindow() {
    m_list = static_cast<CViewPriItemUI*>(m_PaintManager.FindControl(L"room_mass_list"));
    m_allChoose = static_cast<ui::COptionUI*>(m_PaintManager.FindControl(L"btn_all_choose"));
    m_count = static_cast<ui::CLabelUI*>(m_PaintManager.FindControl(L"items_video_number"));
}

int CWndShowPri::receive(SkinChangedParam param) {
    if (m_context.m_pConfig) ApplySkinFrame(m_PaintManager, *m_context.m_pConfig, param.skin);
    return 1;
}

void CWndShowPri::clear() {
    // The rows are removed before m_ids frees the ints their tags point at, so no live row keeps a
    // freed tag.
    m_chosen.clear();
    if (m_list) m_list->RemoveAll();
    m_order.clear();
    m_ids.clear();
    if (m_allChoose) m_allChoose->Selected(false, false);
}

void CWndShowPri::refresh() {
    clear();
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    // Starts from an empty list; without a room, or without the list control, it stays empty.
    if (!room || !m_list) return;
    room->forEachUser([&](const std::shared_ptr<CUserObj>& user) {
        if (!user) return;
        const int id = user->getUserId();
        const int status = user->getMicStatus();
        // Skips the current user, users with role 0, users whose mic status is neither 2 nor 3,
        // users the room hides, and ids already listed.
        if ((self && id == self->getUserId()) || room->isUserRole(id, 0) || (status != 2 && status != 3) ||
            !room->isUserVisible(user) || m_ids.count(id))
            return;
        const int rank = m_context.m_pConfig ? m_context.m_pConfig->getUserSortRank(user) : 0;
        // m_order keeps its entries sorted, so the new entry's distance from the start is the row
        // index that keeps the list in the same order. With ranks 1 and 3 listed, a rank-2 user
        // goes to position 1.
        const auto placed = m_order.insert({rank, id}).first;
        const int position = static_cast<int>(std::distance(m_order.begin(), placed));
        // The id gets its own heap int so its address can live in the row's tag as long as m_ids
        // keeps it.
        auto& kept = m_ids[id] = std::make_unique<int>(id);
        ui::CControlUI* row = m_list->createRow();
        if (!row) return;
        row->SetTag(reinterpret_cast<uintptr_t>(kept.get()));
        if (ui::CControlUI* connect = m_PaintManager.FindSubControlByName(row, L"btn_connect_one"))
            connect->SetUserData(std::to_wstring(id));
        // A row the list refuses is deleted here. Its m_ids entry stays, so the user is skipped
        // until the next clear.
        if (!m_list->AddAt(row, position)) delete row;
    });
    // The count label shows the number of rows the list actually holds.
    if (m_count) m_count->SetText(L"共" + std::to_wstring(m_list->GetCount()) + L"个私麦");
}

std::vector<int> CWndShowPri::listedUsers() const {
    std::vector<int> users;
    if (!m_list) return users;
    for (int i = 0; i < m_list->GetCount(); ++i) users.push_back(rowUser(m_list->GetItemAt(i)));
    return users;
}

// The list keeps its rows in an inner body: a row is known by its owner.
bool CWndShowPri::isRow(ui::CControlUI* control) const {
    const ui::CListElement* element = ui::AsListElement(control);
    return m_list && element && element->GetOwner() == static_cast<ui::IListOwnerUI*>(m_list);
}

int CWndShowPri::rowUser(ui::CControlUI* row) const {
    // A null row or a zero tag gives user 0.
    const auto* id = row ? reinterpret_cast<const int*>(row->GetTag()) : nullptr;
    return id ? *id : 0;
}

ui::COptionUI* CWndShowPri::rowOption(ui::CControlUI* row) const {
    ui::CControlUI* option = row ? m_PaintManager.FindSubControlByName(row, L"btn_choose") : nullptr;
    return option ? static_cast<ui::COptionUI*>(option->GetInterface(L"Option")) : nullptr;
}

void CWndShowPri::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        if (m_context.m_pConfig) ApplyChangeSkin(m_PaintManager, *m_context.m_pConfig);
        return;
    }
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"click") {
        if (name == L"btn_close") {
            clear();
            ShowWindow(false, false);
        } else if (name == L"btn_choose") {
            auto* option = static_cast<ui::COptionUI*>(msg.pSender->GetInterface(L"Option"));
            // The click comes before the option changes.
            if (option) setChosen(UserIdOf(msg.pSender), !option->IsSelected());
        } else if (name == L"btn_connect") {
            connectAll();
        } else if (name == L"btn_connect_one") {
            connectPrivateMic(UserIdOf(msg.pSender));
        } else if (name == L"btn_disconnect") {
            disconnectAll();
        }
    } else if (msg.sType == L"itemclick" && name == L"list_mass_items" && isRow(msg.pSender)) {
        // A row click flips that row's option silently and records the new state, matching what an
        // option click would record.
        if (ui::COptionUI* option = rowOption(msg.pSender)) {
            option->Selected(!option->IsSelected(), false);
            setChosen(rowUser(msg.pSender), option->IsSelected());
        }
    } else if (msg.sType == L"selectchanged" && name == L"btn_all_choose" && m_allChoose) {
        chooseAll(m_allChoose->IsSelected());
    }
}

void CWndShowPri::setChosen(int userId, bool chosen) {
    if (chosen)
        m_chosen.insert(userId);
    else
        m_chosen.erase(userId);
}

// Every row's option follows the select-all state, and every listed user is added to or removed
// from m_chosen.
void CWndShowPri::chooseAll(bool chosen) {
    if (!m_list) return;
    for (int i = 0; i < m_list->GetCount(); ++i) {
        ui::CControlUI* row = m_list->GetItemAt(i);
        if (ui::COptionUI* option = rowOption(row)) option->Selected(chosen, false);
        setChosen(rowUser(row), chosen);
    }
}

void CWndShowPri::connectAll() {
    // Works from the listed rows, not from m_chosen.
    for (int userId : listedUsers()) connectPrivateMic(userId);
}

// Only a pane that still shows the row's user is closed.
void CWndShowPri::disconnectAll() {
    if (!m_context.m_pVideo) return;
    for (int userId : listedUsers()) {
        CWndVideo* pane = m_context.m_pVideo->findGridWindowByUser(userId);
        if (pane && pane->getUserId() == userId) pane->closeVideo();
    }
}

void CWndShowPri::connectPrivateMic(int userId) { ConnectPrivateMic(userId); }
