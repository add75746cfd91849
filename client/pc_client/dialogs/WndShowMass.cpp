/*
 * Builds the mass gift window, where the user picks room users from a list, a gift by class, and a
 * count, and sees the total cost. refreshUsers filters the room's users, orders them in m_order
 * and owns each record in m_rows; each list row's tag points at its record. m_chosen holds the
 * picked ids apart from the rows, so a clear must empty the list before freeing the records. The
 * gift combos chain: fillClasses fills the classes and calls fillGifts, which calls
 * updateGiftInfo, which redraws the picture, name, price and total. Closing clears everything and
 * turns the host's own gift target back on.
 */
#include "dialogs/WndShowMass.h"

#include <algorithm>
#include <utility>

#include "config/AppConfig.h"
#include "controls/ControlNumbers.h"
#include "controls/ElementNames.h"
#include "controls/ViewMassItemUI.h"
#include "core/AppContext.h"
#include "dialogs/GiftWindowText.h"
#include "dialogs/GiftWindowsHost.h"
#include "dialogs/MassFilter.h"
#include "files/AppRoute.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/UIlib.h"

namespace {

// Users holding role 0 in the room are never listed.
constexpr int kMicGuardRole = 0;
constexpr int kEntryHeight = 20;
const ui::Rect kEntryMargins{1, 1, 1, 0};

// The tag passes through unsigned, so a negative id such as -1 survives the round trip through
// SelectedTag.
ui::CControlUI* ComboEntry(const std::wstring& text, int tag) {
    auto* entry = new ui::CListLabelElementUI();
    entry->SetText(text);
    entry->SetTag(static_cast<uintptr_t>(static_cast<unsigned>(tag)));
    entry->SetPadding(kEntryMargins);
    entry->SetFixedHeight(kEntryHeight);
    return entry;
}

// Gives 0 when there is no combo or no entry at the current selection.
int SelectedTag(ui::CComboUI* combo) {
    ui::CControlUI* entry = combo ? combo->GetItemAt(combo->GetCurSel()) : nullptr;
    return entry ? static_cast<int>(static_cast<unsigned>(entry->GetTag())) : 0;
}

template <class Control>
Control* Find(ui::CPaintManagerUI& manager, const wchar_t* name, std::wstring_view kind) {
    ui::CControlUI* control = manager.FindControl(name);
    return control ? static_cast<Control*>(control->GetInterface(kind)) : nullptr;
}

}  // namespace

CWndShowMass::CWndShowMass(CAppContext& context, IGiftWindowsHost& host)
    : CSkinDialogWnd(context, {L"_ShowMassWnd", L"WndShowMass.xml"}), m_host(host) {}

// The rows point at the records: the list goes before them.
CWndShowMass::~CWndShowMass() {
    if (m_list) m_list->RemoveAll();
}

ui::CControlUI* CWndShowMass::CreateControl(const std::wstring& pstrClass) {
    // Only ItemsMassElement is built here; null lets the layout fall back for every other class.
    if (SameElementName(pstrClass, L"ItemsMassElement")) return new CViewMassItemUI(m_PaintManager, m_context);
    return nullptr;
}

void CWndShowMass::InitWindow() {
    ui::CPaintManagerUI& pm = m_PaintManager;
    m_allChoose = Find<ui::COptionUI>(pm, L"btn_all_choose", L"Option");
    m_list = Find<CViewMassItemUI>(pm, L"room_mass_list", L"ViewMassItem");
    m_gifts = Find<ui::CComboUI>(pm, L"gift_combo_name", L"Combo");
    m_classes = Find<ui::CComboUI>(pm, L"gift_combo_class", L"Combo");
    m_counts = Find<ui::CComboUI>(pm, L"gift_combo_number", L"Combo");
    m_name = pm.FindControl(L"gift_label_name");
    m_price = pm.FindControl(L"gift_label_price");
    m_total = pm.FindControl(L"gift_label_allmoney");
    m_picture = pm.FindControl(L"label_gift_image");
    m_count = pm.FindControl(L"gift_edit_number");
    // The layout chooses nothing: the first filter and the first preset.
    for (ui::CComboUI* combo : {Find<ui::CComboUI>(pm, L"mass_combo_user", L"Combo"), m_counts}) {
        if (combo && combo->GetCurSel() < 0 && combo->GetCount() > 0) combo->SelectItem(0, false, false);
    }
    // Fills the count edit from the preset's text so the total starts from a real count.
    if (m_counts && m_count) m_count->SetText(controlnumbers::countFromPreset(m_counts->GetText()));
    fillClasses();
}

void CWndShowMass::clearUsers() {
    m_chosen.clear();
    // The list is emptied before m_rows is cleared, because each row's tag points into m_rows.
    if (m_list) m_list->RemoveAll();
    m_order.clear();
    m_rows.clear();
    if (m_allChoose) m_allChoose->Selected(false, false);
}

// Excludes the signed-in user, role-0 users, users the filter rejects, users the room marks
// invisible, and ids already in m_rows, so a duplicate id is listed once.
bool CWndShowMass::listable(const std::shared_ptr<CUserObj>& user) const {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!user || !room || !m_context.m_pConfig) return false;
    const int id = user->getUserId();
    return !(self && id == self->getUserId()) && !room->isUserRole(id, kMicGuardRole) &&
           PassesMassFilter(m_filter, *user, *m_context.m_pConfig) && room->isUserVisible(user) && !m_rows.count(id);
}

// Every row is made before any is added, in list order: a crowded room is
// listed by appending, never by inserting in the middle.
void CWndShowMass::refreshUsers() {
    // Starting from an empty m_rows keeps the duplicate check in listable correct.
    clearUsers();
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!room || !m_list || !m_context.m_pConfig) return;
    CAppConfig& config = *m_context.m_pConfig;
    room->forEachUser([&](const std::shared_ptr<CUserObj>& user) {
        if (!listable(user)) return;
        auto row = std::make_unique<Row>(Row{user->getUserId(), config.getUserSortRank(user),
                                             config.getUserLevelSort(user), config.getUserRoleRank(user)});
        // Ordering is by sort rank, with ties broken by id: ranks (5, 30), (5, 12) and (2, 40)
        // list as 40, 12, 30.
        m_order.insert({row->sortRank, row->userId});
        m_rows[row->userId] = std::move(row);
    });
    for (const auto& [rank, userId] : m_order) {
        ui::CControlUI* control = m_list->createRow();
        // If a row cannot be created, the rest of the list is left out.
        if (!control) break;
        // Each record is owned by a unique_ptr, so its address stays fixed while the map changes.
        control->SetTag(reinterpret_cast<uintptr_t>(m_rows[userId].get()));
        if (!m_list->Add(control)) delete control;
    }
    // Nobody is chosen after the refresh, so the total is redrawn from a chosen count of 0.
    updateGiftInfo();
}

// m_chosen is a std::set, which is why the ids come out ascending.
std::vector<int> CWndShowMass::getUserList() const { return {m_chosen.begin(), m_chosen.end()}; }

// A non-numeric count reads as 0.
int CWndShowMass::getGiftCount() const { return m_count ? controlnumbers::numberOr(m_count->GetText(), 0) : 0; }

void CWndShowMass::chooseUser(int userId, bool chosen) {
    if (chosen)
        m_chosen.insert(userId);
    else
        m_chosen.erase(userId);
    updateGiftInfo();
}

// Walks only the listed rows: choosing none keeps users who were chosen but are no longer listed.
void CWndShowMass::chooseAll(bool chosen) {
    if (!m_list) return;
    for (int i = 0; i < m_list->GetCount(); ++i) {
        ui::CControlUI* row = m_list->GetItemAt(i);
        if (chosen)
            m_chosen.insert(rowUser(row));
        else
            m_chosen.erase(rowUser(row));
        if (ui::COptionUI* choice = rowChoice(row)) choice->Selected(chosen, false);
    }
    updateGiftInfo();
}

std::vector<int> CWndShowMass::listedUsers() const {
    std::vector<int> users;
    for (int i = 0; m_list && i < m_list->GetCount(); ++i) users.push_back(rowUser(m_list->GetItemAt(i)));
    return users;
}

void CWndShowMass::fillClasses() {
    if (!m_classes || !m_context.m_pConfig) return;
    m_classes->RemoveAll();
    for (const _tagPropClass& giftClass : m_context.m_pConfig->getPropClassList()) {
        // Classes with a negative id are left out of the combo.
        if (giftClass.nClassId >= 0) m_classes->Add(ComboEntry(giftClass.nClassName, giftClass.nClassId));
    }
    if (m_classes->GetCount() > 0) m_classes->SelectItem(0, false, false);
    fillGifts();
}

void CWndShowMass::fillGifts() {
    if (!m_gifts || !m_context.m_pConfig) return;
    m_gifts->RemoveAll();
    // With no class selected, the gift combo stays empty and the old gift info stays on screen.
    if (m_classes && m_classes->GetCurSel() >= 0) {
        for (const _tagPropItems& gift : m_context.m_pConfig->getPropListByClass(SelectedTag(m_classes)))
            m_gifts->Add(ComboEntry(gift.nGiftName, gift.nGiftId));
    }
    if (m_gifts->GetCount() > 0) m_gifts->SelectItem(0, false, false);
    updateGiftInfo();
}

// The total counts every chosen user, those who left the room since too.
void CWndShowMass::updateGiftInfo() {
    // Without a selected, known gift the labels keep their last values.
    if (!m_gifts || m_gifts->GetCurSel() < 0 || !m_context.m_pConfig) return;
    const int giftId = SelectedTag(m_gifts);
    const _tagPropItems gift = m_context.m_pConfig->findProp(giftId);
    if (gift.nGiftId != giftId) return;
    // The catalogue's picture name stays a name inside the prop folder.
    if (m_picture) {
        const std::wstring& icon = gift.nGiftIcon;
        // Only a bare file name is used: an empty name, a slash, a backslash, a quote, or ".."
        // clears the picture instead of building a path.
        const bool bare = !icon.empty() && icon.find_first_of(L"/\\'") == std::wstring::npos && icon != L"..";
        const std::wstring folder = m_context.m_pRoute ? m_context.m_pRoute->getPropPath() : std::wstring();
        // The quote is excluded because the name sits inside file='…' in the image text.
        m_picture->SetBkImage(bare ? L"file='" + folder + icon + L"'" : std::wstring());
    }
    if (m_name) m_name->SetText(gift.nGiftName);
    if (m_price) m_price->SetText(std::to_wstring(gift.nGiftPrice));
    if (m_total)
        m_total->SetText(std::to_wstring(
            gifttext::moneyProduct({static_cast<int64_t>(m_chosen.size()), gift.nGiftPrice, getGiftCount()})));
}

void CWndShowMass::close() {
    // Clearing first empties the list and the chosen set before the host's own target is turned
    // back on.
    clearUsers();
    ShowWindow(false, false);
    m_host.setGiftTargetEnabled(true);
}

// The list keeps its rows in an inner body: a row is known by its owner.
bool CWndShowMass::isRow(ui::CControlUI* control) const {
    const ui::CListElement* element = ui::AsListElement(control);
    // Rows live in the list's inner body, so a row is recognised by its owner rather than by its
    // parent.
    return m_list && element && element->GetOwner() == static_cast<ui::IListOwnerUI*>(m_list);
}

ui::COptionUI* CWndShowMass::rowChoice(ui::CControlUI* row) const {
    ui::CControlUI* choice = row ? m_PaintManager.FindSubControlByName(row, L"btn_choose") : nullptr;
    return choice ? static_cast<ui::COptionUI*>(choice->GetInterface(L"Option")) : nullptr;
}

int CWndShowMass::rowUser(ui::CControlUI* row) {
    const auto* record = row ? reinterpret_cast<const Row*>(row->GetTag()) : nullptr;
    // Untagged rows give user 0.
    return record ? record->userId : 0;
}

void CWndShowMass::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"click") {
        if (name == L"btn_close" || name == L"btn_cancel") {
            close();
        } else if (name == L"btn_send") {
            // Only the gift id is passed; the host finds the recipients itself.
            if (m_gifts && m_gifts->GetCurSel() >= 0) m_host.sendGift(SelectedTag(m_gifts));
        } else if (name == L"btn_choose") {
            auto* choice = static_cast<ui::COptionUI*>(msg.pSender->GetInterface(L"Option"));
            // The user id comes from the box's user data; a value that is not a whole number is
            // ignored.
            const std::optional<int> userId = controlnumbers::wholeNumber(msg.pSender->GetUserData());
            // The click comes before the box changes.
            if (choice && userId) chooseUser(*userId, !choice->IsSelected());
        }
    } else if (msg.sType == L"itemclick" && name == L"list_mass_items" && isRow(msg.pSender)) {
        if (ui::COptionUI* choice = rowChoice(msg.pSender)) {
            choice->Selected(!choice->IsSelected(), false);
            // The box is toggled even for an untagged row, but only a tagged row changes who is
            // chosen.
            if (msg.pSender->GetTag()) chooseUser(rowUser(msg.pSender), choice->IsSelected());
        }
    } else if (msg.sType == L"selectchanged" && name == L"btn_all_choose" && m_allChoose) {
        chooseAll(m_allChoose->IsSelected());
    } else if (msg.sType == L"itemselect") {
        if (name == L"mass_combo_user") {
            // The filter is the combo's new index, carried in wParam; the list is rebuilt under it
            // and all choices are dropped.
            m_filter = static_cast<int>(msg.wParam);
            refreshUsers();
        } else if (name == L"gift_combo_class") {
            fillGifts();
        } else if (name == L"gift_combo_name") {
            updateGiftInfo();
        } else if (name == L"gift_combo_number" && m_counts && m_count) {
            // Picking a preset rewrites the count edit, and the total is then redrawn.
            m_count->SetText(controlnumbers::countFromPreset(m_counts->GetText()));
            updateGiftInfo();
        }
    } else if (msg.sType == L"textchanged" && name == L"gift_edit_number") {
        // Typed counts redraw the total on every change.
        updateGiftInfo();
    }
}
