/*
 * Runs the horn window: InitWindow finds the controls by name, caps the input at kLimit and shows
 * the small-horn price and the word counter. Clicks on the two horn options swap the price note,
 * reset the input to kSystemFont and turn the room-link option on or off. Edits, pastes and
 * inserted emotions all pass through tidyInput, which refreshes the counter. A colour chosen
 * elsewhere arrives as WM_FONT_COLOR_SELECTED and recolours the input. send turns the input into
 * HTML and checks the ban first, adds the room link to a big horn, and clears the input only when
 * SendRoomLine reports success.
 */
#include "chat/WndSendHorn.h"

#include "chat/ChatFrameInterface.h"
#include "chat/ChatInputLimit.h"
#include "chat/RoomLines.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "model/RoomObj.h"
#include "platform/uikit/LabelUI.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/RichEditUI.h"

// The skin name and layout file given here choose the window class and the XML the controls below
// are looked up from.
CWndSendHorn::CWndSendHorn(CAppContext& context, IChatFrame& frame)
    : CSkinDialogWnd(context, {L"_SendHornWnd", L"WndSendHorn.xml"}), m_frame(frame) {}

void CWndSendHorn::InitWindow() {
    // Each lookup may yield null when the layout lacks the name or the type differs; every later
    // use checks its pointer.
    m_wordHint = dynamic_cast<ui::CLabelUI*>(m_PaintManager.FindControl(L"label_word_hint"));
    m_price = dynamic_cast<ui::CLabelUI*>(m_PaintManager.FindControl(L"label_horn_price"));
    m_small = dynamic_cast<ui::COptionUI*>(m_PaintManager.FindControl(L"btn_small_horn"));
    m_roomLink = dynamic_cast<ui::COptionUI*>(m_PaintManager.FindControl(L"btn_add_room_media"));
    m_input = dynamic_cast<ui::CRichEditUI*>(m_PaintManager.FindControl(L"edit_horn_send"));
    // The input is handed to the base dialog; onInputPasted and onEmotionInserted below are the
    // base's hooks that bring changes back here.
    setChatInput(m_input);
    // With kLimit = 200, the counter below counts down from 200.
    if (m_input) m_input->SetLimitText(kLimit);
    // The window opens with the small-horn price shown.
    showPrice(false);
    refreshCounter();
}

ui::LRESULT CWndSendHorn::HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) {
    // The chosen colour travels in lParam; the message still goes on to the base handler
    // afterwards.
    if (uMsg == WM_FONT_COLOR_SELECTED) applyColour(static_cast<unsigned>(lParam));
    return CSkinDialogWnd::HandleMessage(uMsg, wParam, lParam);
}

void CWndSendHorn::applyFont(int kind) {
    // This does nothing when the input or the config is missing.
    if (m_input && m_context.m_pConfig) m_input->SetDefaultCharFormat(m_context.m_pConfig->loadFont(kind));
}

void CWndSendHorn::onNotify(ui::TNotifyUI& msg) {
    // A notify without a sender is dropped before its name is read.
    if (!msg.pSender) return;
    if (msg.sType == L"click")
        onClick(msg.pSender->GetName());
    else if (msg.sType == L"textchanged" && msg.pSender == m_input)
        tidyInput();
    else if (msg.sType == L"return" && msg.pSender == m_input)
        send();
}

void CWndSendHorn::onInputPasted() { tidyInput(); }

void CWndSendHorn::onEmotionInserted() { tidyInput(); }

void CWndSendHorn::onClick(const std::wstring& name) {
    if (name == L"btn_close") {
        ShowWindow(false, false);
        // Hiding also clears m_shown, so the popup manager sees the window as closed while it
        // still exists.
        m_shown = false;
    } else if (name == L"btn_small_horn") {
        showPrice(false);
        // A small horn carries no room link: the option is cleared and disabled, so send never
        // appends the link to a small horn.
        if (m_roomLink) {
            m_roomLink->Selected(false, false);
            m_roomLink->SetEnabled(false);
        }
        applyFont(kSystemFont);
    } else if (name == L"btn_large_horn") {
        showPrice(true);
        // The link option becomes usable again, but it stays unselected until the user ticks it.
        if (m_roomLink) m_roomLink->SetEnabled(true);
        applyFont(kSystemFont);
    } else if (name == L"btn_font_face") {
        // The emotion picker opens at the button's own rectangle.
        if (ui::CControlUI* button = m_PaintManager.FindControl(name)) m_frame.showEmotion(m_hWnd, button->GetPos());
    } else if (name == L"btn_font_Color") {
        m_frame.chooseFont(m_hWnd, m_input);
    } else if (name == L"btn_send_horn") {
        send();
    }
}

void CWndSendHorn::showPrice(bool big) {
    if (!m_price || !m_context.m_pConfig) return;
    CAppConfig& config = *m_context.m_pConfig;
    const int price = big ? config.getBigHornPrice() : config.getSmallHornPrice();
    // The price number sits inside the label's {c …}{/c} colour markup, and the config's money
    // name follows it.
    m_price->SetText(std::wstring(big ? L"注：单条大喇叭价格为" : L"注：单条小喇叭价格为") + L"{c #00FF0000}" +
                     std::to_wstring(price) + L"{/c}" + config.getAppMoney());
}

void CWndSendHorn::refreshCounter() {
    if (m_wordHint && m_input)
        m_wordHint->SetText(InputCounterText(m_context.m_pEncode, L"您还可以输入%d个字", *m_input));
}

void CWndSendHorn::tidyInput() {
    // m_tidying is kept across calls and passed to the helper; the counter is refreshed only when
    // the helper returns true.
    if (TidyChatInputOnce(m_input, m_tidying)) refreshCounter();
}

// A barred user keeps his text: the ban is checked before the input is
// emptied, and the input is emptied only once the horn went out.
void CWndSendHorn::send() {
    if (!m_input || !m_context.m_pEncode) return;
    std::wstring text = m_context.m_pEncode->chatToHtml(2, kSystemFont, m_input);
    // An empty conversion sends nothing and leaves the input and counter as they are.
    if (text.empty()) return;
    // The ban is checked before anything is cleared, so a barred user keeps the text.
    if (RefuseBarredUser(m_context)) {
        refreshCounter();
        return;
    }
    // Without the small option control, the horn counts as big.
    const bool small = m_small && m_small->IsSelected();
    if (!small && m_roomLink && m_roomLink->IsSelected()) {
        const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
        text += L"<a href=\"tryroom://" + std::to_wstring(room ? room->getRoomId() : 0) + L"\">[房间入口]</a>";
    }
    // The input is emptied only when the line went out; after a failure the text stays for another
    // try.
    if (SendRoomLine(m_context, small ? kSmallHorn : kBigHorn, text)) m_input->SetText(L"");
    refreshCounter();
}

void CWndSendHorn::applyColour(unsigned rgb) { ApplyFontColour(m_context, kSystemFont, m_input, rgb); }
