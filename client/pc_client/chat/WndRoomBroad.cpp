/*
 * Runs the room broadcast window: a rich input that sends free text as a broadcast, a combo of
 * saved broadcasts, a combo of common messages, and font size and colour controls.
 * loadFontSettings applies the saved room font and fills the broadcast combo, and loadMessageList
 * fills the message combo. Each combo entry carries the text it sends as user data, which
 * ChosenText reads back. Broadcasts pass RefuseBarredUser and then go out through SendRoomLine,
 * while a chosen common message goes to the current chat target instead.
 */
#include "chat/WndRoomBroad.h"

#include <cwchar>

#include "chat/ChatFrameInterface.h"
#include "chat/ChatHtmlInput.h"
#include "chat/ChatTargetSend.h"
#include "chat/RoomLines.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/RichEditUI.h"

namespace {

const ui::Rect kItemMargins{1, 1, 1, 0};

// The entry keeps the text it sends, so that it never points into a list
// that changed meanwhile.
void AddEntry(ui::CComboUI& combo, const std::wstring& label, const std::wstring& sent) {
    auto* item = new ui::CListLabelElementUI();
    item->SetText(label);
    item->SetUserData(sent);
    item->SetPadding(kItemMargins);
    combo.Add(item);
}

// What the combo's current entry sends; empty when none is chosen.
std::wstring ChosenText(ui::CComboUI* combo) {
    ui::CControlUI* item = combo ? combo->GetItemAt(combo->GetCurSel()) : nullptr;
    return item ? item->GetUserData() : std::wstring();
}

}  // namespace

CWndRoomBroad::CWndRoomBroad(CAppContext& context, IChatFrame& frame)
    : CSkinDialogWnd(context, {L"_RoomBroadWnd", L"WndRoomBroad.xml"}), m_frame(frame) {}

void CWndRoomBroad::InitWindow() {
    m_fontSize = dynamic_cast<ui::CComboUI*>(m_PaintManager.FindControl(L"btn_font_size"));
    m_broads = dynamic_cast<ui::CComboUI*>(m_PaintManager.FindControl(L"room_combo_broad"));
    m_messages = dynamic_cast<ui::CComboUI*>(m_PaintManager.FindControl(L"room_combo_message"));
    m_input = dynamic_cast<ui::CRichEditUI*>(m_PaintManager.FindControl(L"edit_broad_send"));
    setChatInput(m_input);
}

ui::LRESULT CWndRoomBroad::HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) {
    // The colour is applied first, and the message still reaches the base handler.
    if (uMsg == WM_FONT_COLOR_SELECTED) applyColour(static_cast<unsigned>(lParam));
    return CSkinDialogWnd::HandleMessage(uMsg, wParam, lParam);
}

void CWndRoomBroad::loadFontSettings() {
    if (!m_context.m_pConfig) return;
    CAppConfig& config = *m_context.m_pConfig;
    const CHARFORMATW font = config.loadFont(kRoomFont);
    if (m_input) m_input->SetDefaultCharFormat(font);
    if (m_fontSize) {
        // The size combo is matched by item text. A saved cbSize of 12 selects the item labelled
        // "12", and no match leaves the selection as it was.
        const std::wstring size = std::to_wstring(font.cbSize);
        for (int i = 0; i < m_fontSize->GetCount(); ++i) {
            ui::CControlUI* item = m_fontSize->GetItemAt(i);
            if (item && item->GetText() == size) {
                m_fontSize->SelectItem(i, false, false);
                break;
            }
        }
    }
    if (m_broads) {
        m_broads->RemoveAll();
        for (const auto& broad : config.m_broads) AddEntry(*m_broads, broad->title, broad->content);
        // The first entry is chosen, so btn_sned_broad has a text to send without the user picking
        // one.
        m_broads->SelectItem(0, false, false);
    }
}

void CWndRoomBroad::loadMessageList() {
    if (!m_messages || !m_context.m_pConfig) return;
    m_messages->RemoveAll();
    for (const auto& message : m_context.m_pConfig->m_messages)
        AddEntry(*m_messages, ChatHtmlToPlain(message->text), message->text);
    m_messages->SelectItem(0, false, false);
}

void CWndRoomBroad::setInputText(const std::wstring& text) {
    if (m_input) m_input->SetText(text);
}

void CWndRoomBroad::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    if (msg.sType == L"click")
        onClick(msg.pSender->GetName());
    else if (msg.sType == L"return" && msg.pSender == m_input)
        sendWritten();
    else if (msg.sType == L"itemselect" && msg.pSender == m_fontSize)
        changeSize();
}

// The editors' windows may change the lists whatever they return: the
// combos are filled anew after them.
void CWndRoomBroad::onClick(const std::wstring& name) {
    if (name == L"btn_close") {
        // Closing only hides the window and clears m_shown; the controls keep their state.
        ShowWindow(false, false);
        m_shown = false;
    } else if (name == L"btn_sned_htmt_broad") {
        sendWritten();
    } else if (name == L"btn_sned_broad") {
        sendBroadcast(ChosenText(m_broads));
    } else if (name == L"btn_send_message") {
        sendMessage();
    } else if (name == L"btn_font_face") {
        if (ui::CControlUI* button = m_PaintManager.FindControl(name)) m_frame.showEmotion(m_hWnd, button->GetPos());
    } else if (name == L"btn_font_Color") {
        m_frame.chooseFont(m_hWnd, m_input);
    } else if (name == L"btn_edit_broad") {
        m_frame.showEditBroad(m_hWnd);
        loadFontSettings();
    } else if (name == L"btn_edit_message") {
        m_frame.showEditMsg(m_hWnd);
        loadMessageList();
    }
}

// A barred user keeps his text: the input is emptied only once the
// broadcast went out.
void CWndRoomBroad::sendWritten() {
    if (!m_input || !m_context.m_pEncode) return;
    // Encoded with 2 and kRoomFont, unlike the 1, 0 used by the stored-text editors.
    if (sendBroadcast(m_context.m_pEncode->chatToHtml(2, kRoomFont, m_input))) m_input->SetText(L"");
}

bool CWndRoomBroad::sendBroadcast(const std::wstring& text) {
    // Empty text returns before the ban check, so no refusal tip shows when there is nothing to
    // send.
    if (text.empty() || RefuseBarredUser(m_context)) return false;
    return SendRoomLine(m_context, kBroadcast, text);
}

void CWndRoomBroad::sendMessage() {
    const std::wstring text = ChosenText(m_messages);
    if (text.empty()) return;
    // Common messages are not room lines: they go to the frame's chat target, with no ban check
    // here.
    SendToChatTarget(m_context, m_frame, text);
}

void CWndRoomBroad::changeSize() {
    ui::CControlUI* item = m_fontSize && m_context.m_pConfig ? m_fontSize->GetItemAt(m_fontSize->GetCurSel()) : nullptr;
    if (!item) return;
    // A label that is not a number parses to 0 and is dropped with the other non-positive sizes.
    const long size = std::wcstol(item->GetText().c_str(), nullptr, 10);
    CHARFORMATW font = m_context.m_pConfig->loadFont(kRoomFont);
    // An unchanged size returns before anything is written, so picking the current size again
    // saves nothing.
    if (size <= 0 || static_cast<uint32_t>(size) == font.cbSize) return;
    font.cbSize = static_cast<uint32_t>(size);
    if (m_input) m_input->SetDefaultCharFormat(font);
    m_context.m_pConfig->saveFont(kRoomFont, font);
}

// The saved room font and the input's default format change together through ApplyFontColour.
void CWndRoomBroad::applyColour(unsigned rgb) { ApplyFontColour(m_context, kRoomFont, m_input, rgb); }
