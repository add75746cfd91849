/*
 * Implements what the gift pickers share. bindGiftControls finds the receiver combo, the count
 * edit and its presets once the layout is loaded; every later method does nothing with a control
 * it did not find. The receiver list holds the placeholder "请选择！" at index 0, followed by at most
 * the receiver that setReceiver last added. A gift button is named "btn_send_prop_" plus the gift
 * id. A click sends that gift, a right-click opens a send menu for it, and hovering moves the
 * host's gift tip. Subclasses supply the gift view, sendGift, the rule for secret sends and the
 * handling of their own clicks.
 */
#include "dialogs/WndGiftPanel.h"

#include <memory>

#include "config/AppConfig.h"
#include "controls/ChatInputMenu.h"
#include "controls/ControlNumbers.h"
#include "controls/ElementNames.h"
#include "controls/ItemView.h"
#include "core/AppContext.h"
#include "dialogs/GiftPickerHost.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/EditUI.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/PaintManagerUI.h"

namespace {

// Name prefix of gift buttons; the digits after it are the gift id.
constexpr const wchar_t* kGiftButton = L"btn_send_prop_";
constexpr int kReceiverHeight = 20;
const ui::Rect kReceiverMargins{1, 1, 1, 0};

// The user id is kept in the entry's tag through unsigned, so that EntryUserId gets a negative id
// back unchanged; the placeholder is tagged 0.
ui::CControlUI* ReceiverEntry(int userId, const std::wstring& text) {
    auto* entry = new ui::CListLabelElementUI();
    entry->SetText(text);
    entry->SetTag(static_cast<uintptr_t>(static_cast<unsigned>(userId)));
    entry->SetPadding(kReceiverMargins);
    entry->SetFixedHeight(kReceiverHeight);
    return entry;
}

// A null entry, as when nothing is selected, reads as user 0.
int EntryUserId(const ui::CControlUI* entry) {
    return entry ? static_cast<int>(static_cast<unsigned>(entry->GetTag())) : 0;
}

}  // namespace

CWndGiftPanel::CWndGiftPanel(CAppContext& context, IGiftPickerHost& host, Identity identity)
    : CSkinDialogWnd(context, std::move(identity)), m_host(host) {}

ui::CControlUI* CWndGiftPanel::CreateControl(const std::wstring& pstrClass) {
    // Returns null for every other element class.
    if (SameElementName(pstrClass, L"ItemsPropElement")) return makeGiftView();
    return nullptr;
}

void CWndGiftPanel::loadGiftView() {
    if (auto* view = dynamic_cast<CItemViewUI*>(m_PaintManager.FindControl(L"view_items_prop"))) view->loadLayout();
}

void CWndGiftPanel::bindGiftControls() {
    m_receivers = dynamic_cast<ui::CComboUI*>(m_PaintManager.FindControl(L"room_combo_prop_user"));
    m_presets = dynamic_cast<ui::CComboUI*>(m_PaintManager.FindControl(L"room_combo_prop_size"));
    m_countEdit = m_PaintManager.FindControl(L"room_edit_prop_size");
    // With no preset chosen, the first one is selected so that the count edit starts from a
    // preset.
    if (m_presets && m_presets->GetCurSel() < 0 && m_presets->GetCount() > 0) m_presets->SelectItem(0, false, false);
    copyPresetToCount();
    resetReceivers();
}

void CWndGiftPanel::copyPresetToCount() {
    ui::CControlUI* preset = m_presets ? m_presets->GetItemAt(m_presets->GetCurSel()) : nullptr;
    if (preset && m_countEdit) m_countEdit->SetText(controlnumbers::countFromPreset(preset->GetText()));
}

void CWndGiftPanel::resetReceivers() {
    if (!m_receivers) return;
    // The whole list is replaced: afterwards it holds only the placeholder, and that entry is
    // selected.
    m_receivers->RemoveAll();
    m_receivers->Add(ReceiverEntry(0, L"请选择！"));
    m_receivers->SelectItem(0, false, false);
}

void CWndGiftPanel::setReceiver(int userId) {
    resetReceivers();
    if (!m_receivers) return;
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> user = room ? room->findUser(userId) : nullptr;
    if (!user) return;
    const std::wstring name = user->getUserName();
    // Drops any entry already tagged with this id, walking backward so that a removal cannot skip
    // the next index.
    for (int i = m_receivers->GetCount() - 1; i >= 0; --i) {
        if (EntryUserId(m_receivers->GetItemAt(i)) == userId) m_receivers->RemoveAt(i);
    }
    // The receiver goes to index 1, directly below the placeholder, and is selected; a user
    // without a name is shown by his decimal id.
    m_receivers->AddAt(ReceiverEntry(userId, name.empty() ? std::to_wstring(userId) : name), 1);
    m_receivers->SelectItem(1, false, false);
}

int CWndGiftPanel::getReceiverId() const {
    return m_receivers ? EntryUserId(m_receivers->GetItemAt(m_receivers->GetCurSel())) : 0;
}

int CWndGiftPanel::readCount() {
    // The typed count is read first, because the preset reset below overwrites the edit; text that
    // is not a whole number counts as 0.
    const int count = m_countEdit ? controlnumbers::wholeNumber(m_countEdit->GetText()).value_or(0) : 0;
    if (m_presets && m_presets->GetCount() > 0) {
        m_presets->SelectItem(0, false, false);
        copyPresetToCount();
    }
    return count;
}

void CWndGiftPanel::setCountLimit(int characters, bool presetsEnabled) {
    // The character limit applies only when the count control really is an edit.
    if (auto* edit = dynamic_cast<ui::CEditUI*>(m_countEdit)) edit->SetMaxChar(characters);
    if (m_presets) m_presets->SetEnabled(presetsEnabled);
}

void CWndGiftPanel::onNotify(ui::TNotifyUI& msg) {
    ui::CControlUI* sender = msg.pSender;
    if (!sender) return;
    const std::wstring& name = sender->GetName();
    // Parsed for every notification; each gift branch below also requires the name to start with
    // the prefix.
    const std::optional<int> giftId = controlnumbers::numberAfter(name, kGiftButton);
    if (msg.sType == L"click") {
        if (name == L"btn_close") {
            ShowWindow(false, false);
            // Closing only hides the window and clears the flag that isShown reports.
            m_shown = false;
        } else if (giftId && name.starts_with(kGiftButton)) {
            m_PaintManager.SetFocus(nullptr);
            sendGift(*giftId, false);
        } else {
            onClick(sender);
        }
    } else if (msg.sType == L"menu" && giftId && name.starts_with(kGiftButton)) {
        showSendMenu(sender, msg.ptMouse);
    } else if (msg.sType == L"menuclick") {
        // The menu's command sends the gift remembered when the menu opened; while that id is 0 it
        // sends nothing.
        const std::wstring item = ClickedMenuItem(*this);
        if (m_menuGiftId != 0 && (item == L"_menu_gitfs_normal" || item == L"_menu_gitfs_secret"))
            sendGift(m_menuGiftId, item == L"_menu_gitfs_secret");
    } else if ((msg.sType == L"mouseenter" || msg.sType == L"mouseleave") && giftId && name.starts_with(kGiftButton)) {
        const bool entered = msg.sType == L"mouseenter";
        // On leaving, an empty rectangle and false go to the host instead of the button's
        // position.
        m_host.moveGiftInfo(GetHWND(), entered ? sender->GetPos() : ui::Rect{}, *giftId, entered);
    } else if (msg.sType == L"itemselect" && sender == m_presets) {
        // Choosing a preset copies its count into the count edit.
        copyPresetToCount();
    }
}

// The menu's commands send the gift of the button it was opened on.
void CWndGiftPanel::showSendMenu(ui::CControlUI* button, ui::Point point) {
    const std::optional<int> giftId = controlnumbers::numberAfter(button->GetName(), kGiftButton);
    if (!giftId) return;
    // The button is tagged with its gift id, and the id is kept for the later menuclick.
    button->SetTag(static_cast<uintptr_t>(static_cast<unsigned>(*giftId)));
    m_menuGiftId = *giftId;
    ui::CMenuWnd* menu = ui::CMenuWnd::CreateMenu(L"MenuGiftsState.xml", ClientToScreen(point), &m_PaintManager,
                                                  ui::eMenuAlignment_Left | ui::eMenuAlignment_Top);
    if (!menu) return;
    // Both commands start disabled and stay so without a config, or for a gift that is missing
    // from the catalogue or has id 0.
    menu->SetItemEnabled(L"_menu_gitfs_normal", false);
    menu->SetItemEnabled(L"_menu_gitfs_secret", false);
    if (!m_context.m_pConfig) return;
    const _tagPropItems gift = m_context.m_pConfig->findProp(*giftId);
    if (gift.nGiftId != *giftId || *giftId == 0) return;
    menu->SetItemEnabled(L"_menu_gitfs_normal", true);
    // The normal send is offered for every catalogue gift; the secret send only where the subclass
    // allows it.
    if (offersSecretSend(gift)) menu->SetItemEnabled(L"_menu_gitfs_secret", true);
}
