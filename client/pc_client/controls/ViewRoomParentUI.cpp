/*
 * Fills each room row from the _tagRoomItems its tag points to: the picture from a CRoomPictures
 * made on the first fill, the room id, the name coloured by how full the room is, the user count,
 * and the room id on the join button. The hide-entry controls appear only for a signed-in user who
 * passes the config's limit check. RemoveAll drops the picture helper, so the next fill makes a
 * new one.
 */
#include "controls/ViewRoomParentUI.h"

#include <algorithm>

#include "controls/RoomPictures.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "webapi/WebsRecords.h"

namespace {

// Limit id handed to checkUserLimit to decide whether a row offers hidden entry.
constexpr int kHidePermission = 14;

}  // namespace

CViewRoomParentUI::CViewRoomParentUI(ui::CPaintManagerUI& manager, CAppContext& context)
    : CItemRowListUI(manager, std::wstring()), m_context(context) {}

CViewRoomParentUI::~CViewRoomParentUI() = default;

std::wstring CViewRoomParentUI::GetClass() const { return L"ViewRoomParentUI"; }

void* CViewRoomParentUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewRoomParent") return this;
    return CItemRowListUI::GetInterface(name);
}

void CViewRoomParentUI::RemoveAll() {
    m_pictures.reset();
    CItemRowListUI::RemoveAll();
}

void CViewRoomParentUI::fillRow(ui::CControlUI* row) {
    // The tag is read back as a room pointer; a row added without one is left untouched.
    const auto* room = reinterpret_cast<const _tagRoomItems*>(row->GetTag());
    if (!room) return;
    if (!m_pictures) m_pictures = std::make_unique<CRoomPictures>(m_context);
    if (ui::CControlUI* picture = child(row, L"items_room_images")) {
        picture->SetBkImage(L"file='" + m_pictures->pathFor(room->roomimage) + L"'");
        picture->Invalidate();
    }
    if (ui::CControlUI* id = child(row, L"items_room_id")) id->SetText(std::to_wstring(room->roomid));
    ui::CControlUI* nameControl = child(row, L"items_room_name");
    if (auto* name = nameControl ? static_cast<ui::CLabelUI*>(nameControl->GetInterface(L"Label")) : nullptr) {
        name->SetText(room->roomname);
        // Below kBusyRoom users the name takes the first colour: 29 users give 0x004E77AA, 30 give
        // 0x00FF0000.
        name->SetTextColor(room->usernumber < kBusyRoom ? 0x004E77AA : 0x00FF0000);
    }
    if (ui::CControlUI* number = child(row, L"items_user_number"))
        number->SetText(std::to_wstring(std::max(room->usernumber, 0)));
    if (ui::CControlUI* join = child(row, L"btn_join_room")) join->SetTag(static_cast<uintptr_t>(room->roomid));
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    // Without a config or a signed-in user these controls are not touched here, so they keep
    // whatever visibility the row already has.
    if (m_context.m_pConfig && user && m_context.m_pConfig->checkUserLimit(kHidePermission, user)) {
        if (ui::CControlUI* show = child(row, L"show_hide_room")) show->SetVisible(true);
        if (ui::CControlUI* hide = child(row, L"btn_hide_room")) hide->SetTag(static_cast<uintptr_t>(room->roomid));
    }
}
