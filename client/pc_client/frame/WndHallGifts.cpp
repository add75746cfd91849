// Gifts in the room window: a gift of the room plays over the window (its
// package through the animation engine, its mp4 effect through the outside
// player), and the gift panel sends gifts to the chosen user.
#include "frame/WndHall.h"

#include <string>

#include "anim_engine/pageant/Pageant.h"
#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppDownload.h"
#include "core/AppEncode.h"
#include "core/LaunchQueue.h"
#include "files/AppRoute.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "controls/ViewPropUI.h"
#include "frame/AppPopupMgr.h"
#include "frame/HallActionHost.h"
#include "frame/HallNames.h"
#include "frame/RoomActions.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/UIlib.h"

namespace {

// Display option 9 ("_menu_gift_flash"): no gift effects.
constexpr int kNoGiftEffects = 1 << 8;
constexpr int kSecretGift = 1;
constexpr int kBigGift = 1;
constexpr int kSecretAllowed = 0;
constexpr const wchar_t* kSecretSender = L"神秘人";
constexpr const wchar_t* kGiftButton = L"btn_send_prop_";

// The catalogue's effect name may name no folder: it is joined to the prop
// folder and to the download address.
bool IsBareEffectName(const std::wstring& name) {
    // An effect name passes only when the download helper takes it as a plain file name and it
    // holds no single quote. playGift drops any gift whose name fails, since the same name is
    // joined both to the local prop folder and to a download address.
    return CAppDownload::isPlainFileName(name) && name.find(L'\'') == std::wstring::npos;
}

std::wstring EffectAddress(const std::wstring& base, const std::wstring& name) {
    // The name goes through queryValue before it is joined to the base address, and a fixed query
    // string is appended to every result.
    return CAppDownload::joinUrl(base, hallnames::queryValue(name)) + L"?a=1";
}

}  // namespace

// Plays a room gift only while the room page is in front and the config, encoder and route
// services exist. Each failed check returns silently, so the gift is not shown and nothing is
// reported.
void CWndHall::playGift(const _tagSendPropResp& gift) {
    if (!isRoomPageShown() || !m_context.m_pConfig || !m_context.m_pEncode || !m_context.m_pRoute) return;
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    // A gift with a count below one, or one arriving with no current user or room, plays nothing.
    if (!self || !room || gift.propnum < 1) return;
    // The sender must be found in the room; a missing receiver only leaves the receiver name
    // unset.
    const std::shared_ptr<CUserObj> sender = room->findUser(gift.fromid);
    const std::shared_ptr<CUserObj> receiver = room->findUser(gift.toid);
    // Attribute bit 8 (1 << 8 = 256) is display option 9, the same bit the display-option menu
    // toggles for its gift item. When it is set, no effect of either kind plays.
    if (!sender || (self->getUserAttr() & kNoGiftEffects) != 0) return;
    const _tagPropItems item = m_context.m_pConfig->findProp(gift.propid);
    // findProp's result counts as a hit only when its id equals the requested one. An entry with
    // an empty effect name, or a name failing IsBareEffectName, also ends here.
    if (item.nGiftId != gift.propid || item.nGiftSvga.empty() || !IsBareEffectName(item.nGiftSvga)) return;
    const CAppEncode& encode = *m_context.m_pEncode;
    // An .mp4 effect is not played in this window. Its download address and the outside player's
    // path are queued for launch, and the function returns whether or not a launch queue exists.
    if (encode.endsWith(item.nGiftSvga, L".mp4")) {
        if (m_context.m_pLaunchQueue)
            m_context.m_pLaunchQueue->pushUrl(m_context.m_pRoute->getKinettaExePath(),
                                              EffectAddress(m_context.m_pConfig->getAppDown(), item.nGiftSvga));
        return;
    }
    // Any effect name not ending in .mp4 or .zip plays nothing.
    if (!encode.endsWith(item.nGiftSvga, L".zip")) return;
    // sendtype 1 marks a secret gift and hides the sender's name. Any non-zero sendtype leaves the
    // receiver's name out.
    const bool secret = gift.sendtype == kSecretGift;
    auto request = std::make_unique<_msg_play_prop>();
    request->propnum = gift.propnum;
    request->proptype = item.nGiftIsBig == kBigGift ? 1 : 0;
    // The sender's real name is used only for a non-secret gift whose sender the room reports as
    // visible; otherwise the fixed kSecretSender text is used.
    request->fromname = !secret && room->isUserVisible(sender) ? sender->getUserName() : kSecretSender;
    if (receiver && gift.sendtype == 0) request->toname = receiver->getUserName();
    request->propunit = gift.propunit;
    request->propname = gift.propname;
    // The package path is the prop folder with the catalogue file name appended directly. For
    // example, nGiftSvga "rose.zip" gives getPropPath() + "rose.zip", with no separator added
    // here.
    request->respath = m_context.m_pRoute->getPropPath() + item.nGiftSvga;
    playOnEngine(*request);
}

// With no engine the request is dropped. Otherwise the engine is positioned against this window's
// handle before every animation.
void CWndHall::playOnEngine(const _msg_play_prop& request) {
    if (!m_context.m_pPageant) return;
    m_context.m_pPageant->setPos(GetHWND());
    m_context.m_pPageant->animProp(&request);
}

// The panel's layout was composed: load it and set the room page's audio
// and gift controls from it.
void CWndHall::onGiftPanelReady() {
    if (auto* panel = static_cast<CViewPropUI*>(m_viewProp ? m_viewProp->GetInterface(L"ViewProp") : nullptr))
        panel->loadLayout();
    // The input slider's value drives two things. The close-input option is selected for volumes
    // below 2 (1 selects it, 2 does not), and the value is saved to the config.
    if (m_sliderInput) {
        const int volume = m_sliderInput->GetValue();
        if (m_closeInput) m_closeInput->Selected(volume < 2);
        if (m_context.m_pConfig) m_context.m_pConfig->saveInputVolume(volume);
    }
    // The count edit is filled from the preset combo's current entry through countFromPreset.
    // Nothing changes when either control or the current entry is missing.
    auto* presets = static_cast<ui::CComboUI*>(m_PaintManager.FindControl(L"room_combo_min_prop_size"));
    ui::CControlUI* count = m_PaintManager.FindControl(L"room_edit_min_prop_size");
    ui::CControlUI* preset = presets ? presets->GetItemAt(presets->GetCurSel()) : nullptr;
    if (preset && count) count->SetText(hallnames::countFromPreset(preset->GetText()));
    // Both named options are switched on each time the panel becomes ready.
    for (const wchar_t* name : {L"btn_show_prop_items", L"show_min_horn_chat"}) {
        auto* option = static_cast<ui::COptionUI*>(m_PaintManager.FindControl(name));
        if (option) option->Selected(true);
    }
}

void CWndHall::refreshRucksack() {
    if (auto* panel = static_cast<CViewPropUI*>(m_viewProp ? m_viewProp->GetInterface(L"ViewProp") : nullptr))
        panel->refreshRucksack();
}

// The chosen user id lives in the selected combo item's tag and is narrowed through unsigned to
// int. A missing combo or item yields 0.
int CWndHall::giftTargetUserId() const {
    auto* combo = static_cast<ui::CComboUI*>(m_PaintManager.FindControl(L"room_combo_min_prop_user"));
    ui::CControlUI* item = combo ? combo->GetItemAt(combo->GetCurSel()) : nullptr;
    return item ? static_cast<int>(static_cast<unsigned>(item->GetTag())) : 0;
}

// A positive mass-gift count from the popup manager overrides the edit. Otherwise the edit's text
// is parsed as a whole number, giving 0 for a missing edit or unparsable text.
int CWndHall::giftCount() {
    if (m_context.m_pPopupMgr) {
        const int massCount = m_context.m_pPopupMgr->massGiftCount();
        if (massCount > 0) return massCount;
    }
    ui::CControlUI* edit = m_PaintManager.FindControl(L"room_edit_min_prop_size");
    const int count = edit ? hallnames::wholeNumber(edit->GetText()).value_or(0) : 0;
    auto* presets = static_cast<ui::CComboUI*>(m_PaintManager.FindControl(L"room_combo_min_prop_size"));
    // Reading the count also resets the presets to their first entry and rewrites the edit from
    // it, so each call uses up the typed count. For example, an edit holding "520" returns 520 and
    // then shows the first preset's count; the value is read before this reset.
    if (presets && presets->IsEnabled() && presets->GetCount() > 0) {
        presets->SelectItem(0);
        if (edit) edit->SetText(hallnames::countFromPreset(presets->GetItemAt(0)->GetText()));
    }
    return count;
}

// The combo and its current item are enabled or disabled together.
void CWndHall::setGiftTargetEnabled(bool enabled) {
    auto* combo = static_cast<ui::CComboUI*>(m_PaintManager.FindControl(L"room_combo_min_prop_user"));
    if (!combo) return;
    combo->SetEnabled(enabled);
    if (ui::CControlUI* chosen = combo->GetItemAt(combo->GetCurSel())) chosen->SetEnabled(enabled);
}

// Target and count are read once, before sending, because giftCount resets the count edit. The
// same values are captured for the result handler, so a mass-send retry repeats them.
void CWndHall::sendGiftChecked(int giftId, bool fromRucksack, bool secret) {
    const int target = giftTargetUserId();
    const int count = giftCount();
    CHallActionHost host(this, m_context);
    SendGift(host, giftId, secret ? kSecretGift : 0, count, target, fromRucksack,
             m_PaintManager.FindControl(L"room_combo_min_prop_user"),
             guarded([this, giftId, secret, count, fromRucksack](int32_t code) {
                 onSendGiftResult(code, giftId, secret, count, fromRucksack);
             }));
}

void CWndHall::onSendGiftResult(int code, int giftId, bool secret, int count, bool fromRucksack) {
    switch (code) {
        case 0:
            if (m_propHint) m_propHint->SetVisible(true);
            // Stopping before starting restarts the 3000 ms hide timer, so a second success keeps
            // the hint up for a full three seconds again.
            stopHallTimer(TIMER_HALL_TIP_HIDE);
            startHallTimer(TIMER_HALL_TIP_HIDE, 3000);
            break;
        // Code 1 retries as a mass gift with the same gift, secrecy, count and rucksack flag, but
        // with no target user.
        case 1: {
            CHallActionHost host(this, m_context);
            SendMassGift(host, giftId, secret ? kSecretGift : 0, count, fromRucksack,
                         guarded([this](int32_t massCode) { onSendMassResult(massCode); }));
            break;
        }
        case 2:
            if (m_context.m_pChatMessage) m_context.m_pChatMessage->showLimitsTip(L"对不起，你的操作权限不够！");
            break;
        default:
            break;
    }
}

void CWndHall::onSendMassResult(int code) {
    // Codes 0 to 2 each show their own fixed text: 0 through the chat limits tip, 1 and 2 as
    // messages. Other codes are ignored.
    switch (code) {
        case 0:
            if (m_context.m_pChatMessage) m_context.m_pChatMessage->showLimitsTip(L"对不起，群刷不能赠送大烟花！");
            break;
        case 1:
            showMessage(L"请选择赠送礼物的用户");
            break;
        case 2:
            showMessage(L"对不起，您的余额已不足！");
            break;
        default:
            break;
    }
}

// The menu's commands send the gift of the button it was opened on.
void CWndHall::showGiftStateMenu(ui::TNotifyUI& msg) {
    ui::CControlUI* button = msg.pSender;
    if (!button) return;
    // The gift id is the number after the button name prefix; for example, "btn_send_prop_25"
    // gives 25. Names without such a number open no menu.
    const std::optional<int> giftId = hallnames::numberAfter(button->GetName(), kGiftButton);
    if (!giftId) return;
    button->SetTag(static_cast<uintptr_t>(static_cast<unsigned>(*giftId)));
    // The target is stored before the menu opens because runGiftMenuCommand reads it when a menu
    // command arrives later. The button's user data, read as a whole number, marks a rucksack gift
    // when non-zero.
    m_giftMenuTarget = {*giftId, hallnames::wholeNumber(button->GetUserData()).value_or(0) != 0};
    ui::CMenuWnd* menu = ui::CMenuWnd::CreateMenu(L"MenuGiftsState.xml", ClientToScreen(msg.ptMouse), &m_PaintManager,
                                                  ui::eMenuAlignment_Left | ui::eMenuAlignment_Top);
    if (!menu) return;
    // Both commands start disabled. They stay disabled when the config is missing or the gift is
    // not in the catalogue, leaving nothing to pick.
    menu->SetItemEnabled(L"_menu_gitfs_normal", false);
    menu->SetItemEnabled(L"_menu_gitfs_secret", false);
    if (!m_context.m_pConfig) return;
    const _tagPropItems item = m_context.m_pConfig->findProp(*giftId);
    if (item.nGiftId != *giftId) return;
    // Secret sending is offered only when the catalogue attribute equals 0; normal sending is
    // enabled for every found gift.
    if (item.nGiftAttr == kSecretAllowed) menu->SetItemEnabled(L"_menu_gitfs_secret", true);
    menu->SetItemEnabled(L"_menu_gitfs_normal", true);
}

// Returns true for either gift command even when no gift id is stored, so the dispatcher counts
// the item as handled. A stored id of 0 sends nothing.
bool CWndHall::runGiftMenuCommand(const std::wstring& item) {
    if (item != L"_menu_gitfs_normal" && item != L"_menu_gitfs_secret") return false;
    if (m_giftMenuTarget.giftId != 0)
        sendGiftChecked(m_giftMenuTarget.giftId, m_giftMenuTarget.fromRucksack, item == L"_menu_gitfs_secret");
    return true;
}

void CWndHall::onGiftHover(ui::TNotifyUI& msg, bool entered) {
    if (!msg.pSender || !m_context.m_pPopupMgr) return;
    const std::optional<int> giftId = hallnames::numberAfter(msg.pSender->GetName(), kGiftButton);
    if (!giftId) return;
    // On enter the info popup is placed at the button's rectangle; on leave an empty rectangle is
    // passed with entered false.
    m_context.m_pPopupMgr->moveGiftInfo(entered ? msg.pSender->GetPos() : ui::Rect{}, *giftId, entered);
}
