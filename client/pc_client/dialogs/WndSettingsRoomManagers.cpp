// The managers' page of the room settings: one page of the room's managers
// at a time from the web service, and the removal of one of them.
#include "dialogs/WndSettingsRoom.h"

#include <algorithm>

#include "controls/GifAnimationUI.h"
#include "controls/ShownRows.h"
#include "core/AppContext.h"
#include "controls/ControlNumbers.h"
#include "dialogs/SignedInRequest.h"
#include "facade/AppSendMsg.h"
#include "files/AppRoute.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

namespace {

// Height of each manager row and of the row noting managers left out.
constexpr int kRowHeight = 26;
constexpr ui::Color kRowTextColor = 0xFFFF0000;

// Puts number in place of the first %d in format; the rest of the format, markup included, stays
// as written.
std::wstring PagesText(const wchar_t* format, int number) {
    std::wstring text = format;
    text.replace(text.find(L"%d"), 2, std::to_wstring(number));
    return text;
}

}  // namespace

// The page shown changes only when the service answered.
void CWndSettingsRoom::requestManagers(int page) {
    if (!m_context.m_pSendMsg) return;
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!self || !room) return;
    m_context.m_pSendMsg->requestRoomManageList(self->getUserId(), self->getUserToken(), room->getRoomId(), page,
                                                [this, page](std::list<_tagRoomManageItems> entries, int pageCount) {
                                                    m_pageIndex = page;
                                                    fillManagers(entries, pageCount);
                                                });
}

// The room's owner and vice owners are on the settings' first page, not
// among the managers.
void CWndSettingsRoom::fillManagers(const std::list<_tagRoomManageItems>& entries, int pageCount) {
    // A negative page count from the service is shown as 0 pages.
    m_pageCount = std::max(0, pageCount);
    m_shownIds.clear();
    if (m_managers) m_managers->RemoveAll();
    setTextOf(L"label_manage_pages", PagesText(L"共 {c #002295DA}%d{/c} 页", m_pageCount));
    setTextOf(L"label_ordinat_pages", PagesText(L"第 {c #002295DA}%d{/c} 页", m_pageIndex + 1));
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    std::size_t listed = 0;
    for (const _tagRoomManageItems& entry : entries) {
        // Entries without a positive id, the owner and the vices are skipped without counting
        // toward the row limit.
        if (entry.userid <= 0) continue;
        if (room && (entry.userid == room->getOwnerId() || room->isVice(entry.userid))) continue;
        // Entries past shownrows::kMaxRows are still counted but get no row, so listed ends as all
        // eligible managers and leftOut gives how many are hidden.
        if (++listed > shownrows::kMaxRows) continue;
        m_shownIds.push_back(entry.userid);
        addManagerRow(entry);
    }
    if (m_managers) {
        // The notice row comes after every manager row and is not in m_shownIds, so row indexes
        // and m_shownIds positions stay equal.
        if (ui::CControlUI* notice = shownrows::leftOutRow(shownrows::leftOut(listed), kRowHeight))
            m_managers->Add(notice);
    }
}

void CWndSettingsRoom::addManagerRow(const _tagRoomManageItems& entry) {
    if (!m_managers) return;
    // The row layout is parsed from its file on first use; later rows reuse the builder's
    // document.
    ui::CControlUI* built = m_rowBuilder.HasDocument()
                                ? m_rowBuilder.Create(nullptr, &m_PaintManager)
                                : m_rowBuilder.Create(L"WndViewManage.xml", nullptr, &m_PaintManager);
    auto* row = dynamic_cast<ui::CListContainerElementUI*>(built);
    // A built control that is not a list row never joins the list, so it is deleted here.
    if (!row) {
        delete built;
        return;
    }
    row->SetFixedHeight(kRowHeight);
    row->SetPadding({2, 0, 2, 0});
    const std::wstring id = std::to_wstring(entry.userid);
    // User data holds the id as text; selectManager reads it back as a number.
    row->SetUserData(id);
    if (auto* level = dynamic_cast<ui::CGifAnimationUI*>(m_PaintManager.FindSubControlByName(row, L"user_level"))) {
        const std::wstring folder = m_context.m_pRoute ? m_context.m_pRoute->getLevelPath() : std::wstring();
        // Level 5 gives u_5.gif in the route's level folder; without a route only the bare file
        // name is set.
        level->setGifFile(folder + L"u_" + std::to_wstring(entry.userlevel) + L".gif");
    }
    if (auto* label = dynamic_cast<ui::CLabelUI*>(m_PaintManager.FindSubControlByName(row, L"user_id"))) {
        label->SetText(id);
        label->SetTextColor(kRowTextColor);
    }
    if (auto* label = dynamic_cast<ui::CLabelUI*>(m_PaintManager.FindSubControlByName(row, L"user_name"))) {
        label->SetText(entry.username);
        label->SetTextColor(kRowTextColor);
    }
    m_managers->Add(row);
}

void CWndSettingsRoom::selectManager(ui::CControlUI* row) {
    // Only rows whose owner is the managers' list set the selection; user data that is not a
    // number selects 0, which removal ignores.
    if (row->GetClass() != L"ListContainerElementUI") return;
    const auto* element = dynamic_cast<const ui::CListElement*>(row);
    const auto* owner = element ? dynamic_cast<const ui::CControlUI*>(element->GetOwner()) : nullptr;
    if (!owner || owner->GetName() != L"_manage_list") return;
    m_selectedManager = controlnumbers::numberOr(row->GetUserData(), 0);
}

// The request goes out for any selected id; only a shown manager's row goes.
void CWndSettingsRoom::removeManager() {
    if (m_selectedManager == 0) return;
    if (m_context.m_pSendMsg) {
        auto request = SignedInRequest<_msg_del_room_manager_req>(m_context);
        request.type = 0;
        request.toid = m_selectedManager;
        m_context.m_pSendMsg->sendDelRoomManager(std::move(request));
    }
    const auto shown = std::find(m_shownIds.begin(), m_shownIds.end(), m_selectedManager);
    if (shown == m_shownIds.end()) return;
    // The index in m_shownIds is the row's index in the list, since rows are added in the same
    // order and the notice comes last.
    const int position = static_cast<int>(shown - m_shownIds.begin());
    m_shownIds.erase(shown);
    if (m_managers) m_managers->RemoveAt(position);
    // The selection clears only after a shown row is removed; otherwise it stays, and another
    // press sends the request again.
    m_selectedManager = 0;
}
