/*
 * Runs the dialog that adds or edits one common message. InitWindow binds the controls and, when
 * editing, loads the stored HTML into the input. Each text change, paste or inserted emoticon goes
 * through tidyInput, which refreshes the remaining-character hint after TidyChatInputOnce reports
 * a change. Confirming saves through the config and closes with kChanged, while btn_close gives
 * kClosed. m_tidying is raised only while PutChatHtml fills the input, and it is handed to every
 * tidy call.
 */
#include "chat/WndAddMsg.h"

#include <algorithm>
#include <memory>

#include "chat/ChatFrameInterface.h"
#include "chat/ChatHtmlInput.h"
#include "chat/ChatInputLimit.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "config/NextPhraseId.h"
#include "platform/uikit/RichEditUI.h"

CWndAddMsg::CWndAddMsg(CAppContext& context, IChatFrame& frame, int addFlag, int messageId)
    : CDialogWnd(context, {L"_AddMsgWnd", L"WndAddMsg.xml"}),
      m_frame(frame),
      m_addFlag(addFlag),
      m_messageId(messageId) {}

void CWndAddMsg::InitWindow() {
    m_title = m_PaintManager.FindControl(L"label_title");
    m_hint = m_PaintManager.FindControl(L"label_hint");
    auto* input = dynamic_cast<ui::CRichEditUI*>(m_PaintManager.FindControl(L"edit_message"));
    setChatInput(input);
    // Any flag other than 1 counts as editing, here and in save.
    if (m_title) m_title->SetText(m_addFlag == 1 ? L"添加常用消息" : L"编辑常用消息");
    if (!input) return;
    input->SetLimitText(kLimit);
    if (m_addFlag != 1 && m_context.m_pConfig) {
        const CommonMessageList& messages = m_context.m_pConfig->m_messages;
        const auto found = std::find_if(messages.begin(), messages.end(),
                                        [this](const auto& message) { return message->id == m_messageId; });
        // The message is kept as the input's HTML: read back, it saves
        // unchanged to the same text.
        if (found != messages.end()) {
            // Raised around the load so that the textchanged notifications it causes reach
            // TidyChatInputOnce with the flag set.
            m_tidying = true;
            PutChatHtml(*input, (*found)->text, m_context.m_pConfig, m_context.m_pEncode);
            m_tidying = false;
        }
    }
    // Runs whether or not a message was found, so the hint matches the input as loaded.
    refreshCounter();
}

void CWndAddMsg::onNotify(ui::TNotifyUI& msg) {
    // Only the message input is tidied. Other senders' textchanged notifications fall through and,
    // not being clicks, are ignored.
    if (msg.sType == L"textchanged" && msg.pSender && msg.pSender == chatInput()) {
        tidyInput();
        return;
    }
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close") {
        Close(kClosed);
    } else if (name == L"btn_font_face") {
        m_frame.showEmotion(GetHWND(), msg.pSender->GetPos());
    } else if (name == L"btn_confirm") {
        save();
        // Closes with kChanged even when save returned early for want of a config or an encoder.
        Close(kChanged);
    }
}

void CWndAddMsg::onInputPasted() { tidyInput(); }

void CWndAddMsg::onEmotionInserted() { tidyInput(); }

void CWndAddMsg::tidyInput() {
    if (TidyChatInputOnce(chatInput(), m_tidying)) refreshCounter();
}

void CWndAddMsg::refreshCounter() {
    if (!m_hint || !chatInput()) return;
    m_hint->SetText(InputCounterText(m_context.m_pEncode, L"您还可以输入%d个字符", *chatInput()));
}

// A new message takes the highest id plus one, so that a file with gaps in
// its numbering gets no duplicate. When the file cannot be written the list
// keeps what the user entered.
void CWndAddMsg::save() {
    CAppConfig* config = m_context.m_pConfig;
    if (!config || !m_context.m_pEncode) return;
    // Encoded with the same 1, 0 as the other stored-text editors, so the text reloads through
    // PutChatHtml.
    const std::wstring text = m_context.m_pEncode->chatToHtml(1, 0, chatInput());
    if (m_addFlag != 1) {
        // Editing leaves writing to updateMessage; only the add path calls saveMessages here.
        config->updateMessage(m_messageId, text);
        return;
    }
    auto added = std::make_unique<_tagCommonMessages>();
    added->id = NextPhraseId(config->m_messages);
    added->text = text;
    config->m_messages.push_back(std::move(added));
    config->saveMessages();
}
