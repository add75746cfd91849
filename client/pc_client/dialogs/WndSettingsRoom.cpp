/*
 * Fills the room settings form from the current room and sends its basic or notice page to the
 * room service. loadRoomSettings copies the room's texts, owner, eight vice-owner ids and
 * attribute bits into the controls, and enables the owner fields only for the room's owner. The
 * tab buttons switch pages, and choosing the managers' page asks for its first page. Confirm saves
 * only the page in view; the welcome and managers pages save nothing.
 */
#include "dialogs/WndSettingsRoom.h"

#include <array>
#include <utility>

#include "core/AppContext.h"
#include "controls/ControlNumbers.h"
#include "dialogs/SignedInRequest.h"
#include "facade/AppSendMsg.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

// One edit per vice slot, in the order of the room's vice getters and of the request's roomvice
// list.
constexpr std::array<const wchar_t*, CWndSettingsRoom::kViceCount> kViceEdits = {
    L"editvisone1", L"editvisone2", L"editvisone3", L"editvisone4",
    L"editvisone5", L"editvisone6", L"editvisone7", L"editvisone8"};

// The gift-scrolling options in the order a save looks at them.
struct ScrollOption {
    const wchar_t* name;
    int bit;
};
// Order matters: a save takes the first selected option and stops, so if several are selected the
// one listed first wins.
constexpr std::array<ScrollOption, 4> kScrollOptions = {{
    {L"chk_scroll_prop_1", CWndSettingsRoom::kScrollOneBit},
    {L"chk_scroll_prop_no", CWndSettingsRoom::kScrollNoneBit},
    {L"chk_scroll_prop_10", CWndSettingsRoom::kScrollTenBit},
    {L"chk_scroll_prop_50", CWndSettingsRoom::kScrollFiftyBit},
}};

// Every bit this form owns; editedAttribute clears all of them before writing the form's choices
// back.
constexpr int kEditedBits = CWndSettingsRoom::kVipBit | CWndSettingsRoom::kScrollNoneBit |
                            CWndSettingsRoom::kScrollOneBit | CWndSettingsRoom::kScrollTenBit |
                            CWndSettingsRoom::kScrollFiftyBit;

// Passed to isUserRole to decide who may edit the owner and vice fields.
constexpr int kOwnerRole = 1;

}  // namespace

CWndSettingsRoom::CWndSettingsRoom(CAppContext& context, MessageBox messageBox)
    : CDialogWnd(context, {L"_SettingsRoomWnd", L"WndSettingsRoom.xml"}), m_messageBox(std::move(messageBox)) {}

void CWndSettingsRoom::InitWindow() {
    m_tabs = dynamic_cast<ui::CTabLayoutUI*>(m_PaintManager.FindControl(L"btn_tab_items"));
    m_managers = dynamic_cast<ui::CListUI*>(m_PaintManager.FindControl(L"_manage_list"));
}

void CWndSettingsRoom::loadRoomSettings() {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!room) return;
    setTextOf(L"editRoomName", room->getRoomName());
    setTextOf(L"editpassword", room->getRoomPass());
    // Both password edits start with the room's password, so an untouched form passes the match
    // check in saveBasic.
    setTextOf(L"newspassword", room->getRoomPass());
    setTextOf(L"editTheme", room->getRoomTheme());
    setTextOf(L"editRoomBk", room->getRoomPubs());
    setTextOf(L"rich_text_note", room->getRoomNote());
    setTextOf(L"rich_imgs_note", room->getRoomImge());

    setTextOf(L"editOwner", std::to_wstring(room->getOwnerId()));
    const std::array<int, kViceCount> vices = {room->getViceAt0(), room->getViceAt1(), room->getViceAt2(),
                                               room->getViceAt3(), room->getViceAt4(), room->getViceAt5(),
                                               room->getViceAt6(), room->getViceAt7()};
    // An empty slot stays empty (saving reads it back as 0).
    for (std::size_t i = 0; i < kViceEdits.size(); ++i)
        setTextOf(kViceEdits[i], vices[i] ? std::to_wstring(vices[i]) : std::wstring());

    const int attr = room->getRoomAttr();
    const auto select = [this](const wchar_t* name, bool on) {
        if (auto* option = dynamic_cast<ui::COptionUI*>(m_PaintManager.FindControl(name))) option->Selected(on, false);
    };
    select(L"chk_vip_room", (attr & kVipBit) != 0);
    for (const ScrollOption& option : kScrollOptions) select(option.name, (attr & option.bit) != 0);

    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    // Without a current user nobody counts as owner; the disabled fields are still read and sent
    // by saveBasic.
    const bool owner = self && room->isUserRole(self->getUserId(), kOwnerRole);
    for (const wchar_t* name : kViceEdits) {
        if (ui::CControlUI* edit = m_PaintManager.FindControl(name)) edit->SetEnabled(owner);
    }
    if (ui::CControlUI* edit = m_PaintManager.FindControl(L"editOwner")) edit->SetEnabled(owner);
}

void CWndSettingsRoom::onNotify(ui::TNotifyUI& msg) {
    // Item clicks from any list reach selectManager, which keeps only rows of the managers' list.
    if (!msg.pSender) return;
    if (msg.sType == L"itemclick") {
        selectManager(msg.pSender);
        return;
    }
    if (msg.sType != L"click") return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close" || name == L"btn_cancel")
        Close(kChanged);
    else if (name == L"btn_set_routine")
        selectPage(kBasic);
    else if (name == L"btn_set_notice")
        selectPage(kNotice);
    else if (name == L"btn_set_welcome")
        selectPage(kWelcome);
    else if (name == L"btn_set_room_mgr")
        selectPage(kManagers);
    else if (name == L"btn_confirm")
        save();
    else if (name == L"btn_del_manage")
        removeManager();
    else if (name == L"btn_manage_upper_page" && m_pageIndex > 0)
        requestManagers(m_pageIndex - 1);
    else if (name == L"btn_manage_down_page" && m_pageIndex < m_pageCount - 1)
        requestManagers(m_pageIndex + 1);
}

// The managers are asked for when their page is chosen: the first page, the
// paging starting again from there.
void CWndSettingsRoom::selectPage(int page) {
    if (m_tabs) m_tabs->SelectItem(page);
    if (page == kManagers) requestManagers(0);
}

void CWndSettingsRoom::save() {
    // Without the tab layout the basic page is assumed.
    const int page = m_tabs ? m_tabs->GetCurSel() : kBasic;
    if (page == kBasic)
        saveBasic();
    else if (page == kNotice)
        saveNotice();
}

void CWndSettingsRoom::saveBasic() {
    const std::wstring password = textOf(L"editpassword");
    // On a mismatch nothing is sent and the window stays open for another try.
    if (password != textOf(L"newspassword")) {
        if (m_messageBox) m_messageBox(m_hWnd, L"对不起，您输入的房间密码不一致");
        return;
    }
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    auto request = SignedInRequest<_msg_room_property_set_req>(m_context);
    // Empty or non-numeric fields go as 0, so an emptied vice slot clears that vice.
    request.ownerid = controlnumbers::numberOr(textOf(L"editOwner"), 0);
    for (const wchar_t* name : kViceEdits) request.roomvice.push_back(controlnumbers::numberOr(textOf(name), 0));
    // Starts from the room's current attribute, or 0 with no room, so the bits this form does not
    // edit keep their values.
    request.roomattr = editedAttribute(room ? room->getRoomAttr() : 0);
    request.roomname = textOf(L"editRoomName");
    request.roompass = password;
    request.roompubimg = textOf(L"editRoomBk");
    request.roomtheme = textOf(L"editTheme");
    // The window closes even when there is no sender to take the request.
    if (m_context.m_pSendMsg) m_context.m_pSendMsg->sendRoomPropertySet(std::move(request));
    Close(kChanged);
}

void CWndSettingsRoom::saveNotice() {
    auto request = SignedInRequest<_msg_room_broadcast_set_req>(m_context);
    request.roomnoteimgs = textOf(L"rich_imgs_note");
    request.roomnotetext = textOf(L"rich_text_note");
    if (m_context.m_pSendMsg) m_context.m_pSendMsg->sendRoomBroadcastSet(std::move(request));
    Close(kChanged);
}

// Bits the window does not show are the room's own (other features keep
// their flags there): only the VIP flag and the one scrolling choice change.
int CWndSettingsRoom::editedAttribute(int current) const {
    // Example: current 0x181 with VIP unchecked and the ten option chosen keeps 0x180 (mask 0x79
    // removed), then adds 0x20, giving 0x1A0.
    int attr = current & ~kEditedBits;
    if (isSelected(L"chk_vip_room")) attr |= kVipBit;
    for (const ScrollOption& option : kScrollOptions) {
        // With no scroll option selected, no scroll bit is set at all.
        if (isSelected(option.name)) {
            attr |= option.bit;
            break;
        }
    }
    return attr;
}

std::wstring CWndSettingsRoom::textOf(const wchar_t* name) const {
    ui::CControlUI* control = m_PaintManager.FindControl(name);
    // A control missing from the layout reads as empty text.
    return control ? control->GetText() : std::wstring();
}

void CWndSettingsRoom::setTextOf(const wchar_t* name, const std::wstring& text) {
    if (ui::CControlUI* control = m_PaintManager.FindControl(name)) control->SetText(text);
}

bool CWndSettingsRoom::isSelected(const wchar_t* name) const {
    auto* option = dynamic_cast<ui::COptionUI*>(m_PaintManager.FindControl(name));
    return option && option->IsSelected();
}
