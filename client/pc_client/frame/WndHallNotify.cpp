// The hall window's notifications: the dispatcher, and the options,
// sliders and timers of the window frame.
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
    // The loop stops at the first matching type, whether or not it has a handler. A type absent
    // from the table runs through the whole loop and nothing happens.
    for (const auto& [type, handler] : kDispatch) {
        if (msg.sType != type) continue;
        if (handler) (this->*handler)(msg);
        return;
    }
}

void CWndHall::onSetFocus(ui::TNotifyUI& msg) {
    // Focus on the chat input closes an open font panel: the option is deselected and the panel
    // hidden. Every other focus change is ignored.
    if (!msg.pSender || msg.pSender != m_richSend || !m_showRoomFont || !m_showRoomFont->IsSelected()) return;
    m_showRoomFont->Selected(false);
    if (m_fontControl) m_fontControl->SetVisible(false);
}

void CWndHall::onItemSelect(ui::TNotifyUI& msg) {
    // The chat font combo is served first. Otherwise only the gift-count preset combo acts, and
    // only while enabled, since locking the prop disables it.
    if (onChatFontSelect(msg)) return;
    if (!msg.pSender || msg.pSender->GetName() != L"room_combo_min_prop_size" || !msg.pSender->IsEnabled()) return;
    // The cast rests on the name check above: that control is a combo.
    auto* presets = static_cast<ui::CComboUI*>(msg.pSender);
    ui::CControlUI* chosen = presets->GetItemAt(presets->GetCurSel());
    ui::CControlUI* count = m_PaintManager.FindControl(L"room_edit_min_prop_size");
    // countFromPreset turns the chosen preset's text into the text for the count edit.
    if (chosen && count) count->SetText(hallnames::countFromPreset(chosen->GetText()));
}

void CWndHall::onSelectChanged(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    // Senders that are not options are ignored.
    auto* option = static_cast<ui::COptionUI*>(msg.pSender->GetInterface(L"Option"));
    if (!option) return;
    const bool selected = option->IsSelected();
    const std::shared_ptr<CAppAvModel> av = m_context.getAvModel();
    if (name == L"btn_show_room_font") {
        if (m_fontControl) m_fontControl->SetVisible(selected);
    } else if (name == L"room_lock_prop") {
        // Locking the prop disables the preset combo, so onItemSelect then ignores it.
        if (ui::CControlUI* presets = m_PaintManager.FindControl(L"room_combo_min_prop_size"))
            presets->SetEnabled(!selected);
    } else if (name == L"btn_min_close_input") {
        // Closing input mutes both the local microphone and the published stream's audio.
        if (av) {
            av->muteMicrophone(selected);
            av->mutePublishStreamAudio(selected);
        }
    } else if (name == L"btn_min_close_output") {
        // Closing output mutes the audio of every played stream.
        if (av) av->muteAllPlayStreamAudio(selected);
    }
}

// Slider values up to 2 count as silence.
void CWndHall::onValueChanged(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    // Only the two volume sliders are handled, and any other sender returns.
    const bool input = msg.pSender == m_sliderInput;
    if (!input && msg.pSender != m_sliderOutput) return;
    ui::CSliderUI* slider = input ? m_sliderInput : m_sliderOutput;
    ui::COptionUI* mute = input ? m_closeInput : m_closeOutput;
    // For example, value 2 gives volume 0, selects the mute option and mutes the device, while
    // value 3 stays 3 and clears the mute option.
    const int volume = slider->GetValue() <= 2 ? 0 : slider->GetValue();
    const std::shared_ptr<CAppAvModel> av = m_context.getAvModel();
    if (mute) mute->Selected(volume == 0);
    // Input saves the volume to config first, then mutes or unmutes the mic and sets the capture
    // volume. Output mutes or unmutes the speaker first, then saves, then sets the play volume.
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
    // Marked handled up front. The default branch clears the flag so that unknown timer ids pass
    // on to other handlers.
    bHandled = true;
    switch (id) {
        case TIMER_HALL_TIP_HIDE:
            if (m_propHint) m_propHint->SetVisible(false);
            // The tip timer stops itself, so it hides the tip once. The other timers keep firing.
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
