// The hall window's notifications: the dispatcher, and the menu
// commands, options, sliders and timers of the window frame.
#include "frame/WndHall.h"

#include <iterator>
#include <utility>

#include "av/AppAvModel.h"
#include "chat/AppChatMessage.h"
#include "controls/ChatInputMenu.h"
#include "controls/HtmlContainerUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "frame/HallNames.h"
#include "frame/RoomActions.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/UIlib.h"

namespace {

// Display-option menu items and the option numbers they switch.
constexpr std::pair<const wchar_t*, int> kDisplayOptions[] = {
    {L"_menu_pub_scrol", 1},     {L"_menu_pri_scrol", 2},         {L"_menu_room_image", 4},
    {L"_menu_pub_shield", 5},    {L"_menu_pri_shield", 6},        {L"_menu_cheer_shield", 7},
    {L"_menu_gift_shield", 8},   {L"_menu_gift_flash", 9},        {L"_menu_horn_shield", 10},
    {L"_menu_userimport_shield", 11}, {L"_menu_prigift_shield", 12},
};

}  // namespace

void CWndHall::Notify(ui::TNotifyUI& msg) {
    using Handler = void (CWndHall::*)(ui::TNotifyUI&);
    // In the order the types are tested; a type without a handler is
    // swallowed.
    static const std::pair<const wchar_t*, Handler> kDispatch[] = {
        {L"windowinit", &CWndHall::onWindowInit},
        {L"click", &CWndHall::onClick},
        {L"scroll", nullptr},
        {L"setfocus", &CWndHall::onSetFocus},
        {L"return", &CWndHall::onReturn},
        {L"itemclick", &CWndHall::onItemClick},
        {L"valuechanged", &CWndHall::onValueChanged},
        {L"menuclick", &CWndHall::onMenuClick},
        {L"mouseenter", &CWndHall::onGiftMouseEnter},
        {L"mouseleave", &CWndHall::onGiftMouseLeave},
        {L"itemonsize", &CWndHall::layoutRoom},
        {L"textchanged", &CWndHall::onSearchText},
        {L"menu", &CWndHall::onListItemMenu},
        {L"itemselect", &CWndHall::onItemSelect},
        {L"itemactivate", &CWndHall::onItemActivate},
        {L"selectchanged", &CWndHall::onSelectChanged},
    };
    for (const auto& [type, handler] : kDispatch) {
        if (msg.sType != type) continue;
        if (handler) (this->*handler)(msg);
        return;
    }
}

void CWndHall::onMenuClick(ui::TNotifyUI&) {
    const std::wstring item = ClickedMenuItem(*this);
    if (RunChatInputCommand(m_richSend, item) != ChatInputCommand::None) return;
    if (runGiftMenuCommand(item)) return;
    if (item == L"MenuAllClear") {
        if (m_pubChat) m_pubChat->clearContent();
        if (m_priChat) m_priChat->clearContent();
    } else if (item == L"MenuPubCopy") {
        if (m_pubChat) m_pubChat->copySelection();
    } else if (item == L"MenuPubClear") {
        if (m_pubChat) m_pubChat->clearContent();
    } else if (item == L"MenuPriCopy") {
        if (m_priChat) m_priChat->copySelection();
    } else if (item == L"MenuPriClear") {
        if (m_priChat) m_priChat->clearContent();
    } else if (item == L"MenuHronClear") {
        if (m_hornChat) m_hornChat->clearContent();
    } else if (item == L"MenuHronCopy") {
        if (m_hornChat) m_hornChat->copySelection();
    } else if (item == L"menu_show_win") {
        ShowWindow(true);
    } else if (item == L"menu_hidden_win") {
        ShowWindow(false, false);
    } else if (item == L"menu_user_exte") {
        exitRoom();
        leaveRoom();
        closeHall();
    } else if (item == L"MenuCollect") {
        collectRoom(m_roomMenuTarget.roomId);
    } else if (item == L"MenuJionRoom") {
        if (m_roomMenuTarget.roomId > 0) enterRoom(m_roomMenuTarget.roomId, false);
    } else if (item == L"MenuDeletRoom") {
        deleteLogRoom(m_roomMenuTarget.roomId, m_roomMenuTarget.category);
    } else {
        for (const auto& [name, option] : kDisplayOptions) {
            if (item != name) continue;
            if (m_context.m_pConfig) m_context.m_pConfig->toggleUserOption(option);
            return;
        }
    }
}

void CWndHall::onSetFocus(ui::TNotifyUI& msg) {
    if (!msg.pSender || msg.pSender != m_richSend || !m_showRoomFont || !m_showRoomFont->IsSelected()) return;
    m_showRoomFont->Selected(false);
    if (m_fontControl) m_fontControl->SetVisible(false);
}

void CWndHall::onItemSelect(ui::TNotifyUI& msg) {
    if (onChatFontSelect(msg)) return;
    if (!msg.pSender || msg.pSender->GetName() != L"room_combo_min_prop_size" || !msg.pSender->IsEnabled()) return;
    auto* presets = static_cast<ui::CComboUI*>(msg.pSender);
    ui::CControlUI* chosen = presets->GetItemAt(presets->GetCurSel());
    ui::CControlUI* count = m_PaintManager.FindControl(L"room_edit_min_prop_size");
    if (chosen && count) count->SetText(hallnames::countFromPreset(chosen->GetText()));
}

void CWndHall::onSelectChanged(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    auto* option = static_cast<ui::COptionUI*>(msg.pSender->GetInterface(L"Option"));
    if (!option) return;
    const bool selected = option->IsSelected();
    const std::shared_ptr<CAppAvModel> av = m_context.getAvModel();
    if (name == L"btn_show_room_font") {
        if (m_fontControl) m_fontControl->SetVisible(selected);
    } else if (name == L"room_lock_prop") {
        if (ui::CControlUI* presets = m_PaintManager.FindControl(L"room_combo_min_prop_size"))
            presets->SetEnabled(!selected);
    } else if (name == L"btn_min_close_input") {
        if (av) {
            av->muteMicrophone(selected);
            av->mutePublishStreamAudio(selected);
        }
    } else if (name == L"btn_min_close_output") {
        if (av) av->muteAllPlayStreamAudio(selected);
    }
}

// Slider values up to 2 count as silence.
void CWndHall::onValueChanged(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const bool input = msg.pSender == m_sliderInput;
    if (!input && msg.pSender != m_sliderOutput) return;
    ui::CSliderUI* slider = input ? m_sliderInput : m_sliderOutput;
    ui::COptionUI* mute = input ? m_closeInput : m_closeOutput;
    const int volume = slider->GetValue() <= 2 ? 0 : slider->GetValue();
    const std::shared_ptr<CAppAvModel> av = m_context.getAvModel();
    if (mute) mute->Selected(volume == 0);
    if (input) {
        if (m_context.m_pConfig) m_context.m_pConfig->saveInputVolume(volume);
        if (av) {
            av->muteMicrophone(volume == 0);
            av->setCaptureVolume(volume);
        }
    } else {
        if (av) av->muteSpeaker(volume == 0);
        if (m_context.m_pConfig) m_context.m_pConfig->saveOutputVolume(volume);
        if (av) av->setAllPlayStreamVolume(volume);
    }
}

void CWndHall::onTimer(ui::WPARAM id, bool& bHandled) {
    bHandled = true;
    switch (id) {
        case TIMER_HALL_TIP_HIDE:
            if (m_propHint) m_propHint->SetVisible(false);
            stopHallTimer(TIMER_HALL_TIP_HIDE);
            break;
        case TIMER_HALL_GIFT_QUEUE:
            onGiftTick();
            break;
        case TIMER_HALL_TRACK_HOVER:
            checkTrackHover();
            break;
        case TIMER_HALL_ROOM_BROADCAST:
            if (m_context.m_pChatMessage) m_context.m_pChatMessage->showRoomBroadcast();
            break;
        case TIMER_HALL_WEALTH_REFRESH:
            RefreshSelfWealth(m_minuteMoney, m_userMoney, m_propMoney);
            break;
        default:
            bHandled = false;
            break;
    }
}
