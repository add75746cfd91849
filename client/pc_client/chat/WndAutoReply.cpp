/*
 * Runs the auto-reply dialog. InitWindow sets the switch from the signed-in user's flag and fills
 * the input with the saved reply, or with kDefaultText when none is saved. Edits and inserted
 * emoticons are tidied and the remaining-character hint refreshed. confirm writes the reply and
 * the switch state, then closes with kChanged. There is no paste hook, so pasted text reaches
 * tidyInput only through textchanged.
 */
#include "chat/WndAutoReply.h"

#include "chat/ChatFrameInterface.h"
#include "chat/ChatHtmlInput.h"
#include "chat/ChatInputLimit.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "model/UserObj.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/RichEditUI.h"

CWndAutoReply::CWndAutoReply(CAppContext& context, IChatFrame& frame)
    : CDialogWnd(context, {L"_ToolTipWnd", L"WndAutoReply.xml"}), m_frame(frame) {}

void CWndAutoReply::InitWindow() {
    m_hint = m_PaintManager.FindControl(L"label_word_hint");
    m_switch = dynamic_cast<ui::COptionUI*>(m_PaintManager.FindControl(L"btn_auto_reply_on"));
    auto* input = dynamic_cast<ui::CRichEditUI*>(m_PaintManager.FindControl(L"edit_auto_reply"));
    setChatInput(input);
    if (m_switch) {
        const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
        // With no signed-in user the switch starts off.
        m_switch->Selected(self && self->isAutoReply(), false);
    }
    if (!input) return;
    input->SetLimitText(kLimit);
    std::wstring text = m_context.m_pConfig ? m_context.m_pConfig->loadAutoReply() : std::wstring();
    // An empty saved reply, or no config at all, falls back to the default sentence.
    if (text.empty()) text = kDefaultText;
    // The reply is kept as the input's HTML, as it goes out.
    m_tidying = true;
    PutChatHtml(*input, text, m_context.m_pConfig, m_context.m_pEncode);
    m_tidying = false;
    refreshCounter();
}

void CWndAutoReply::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType == L"textchanged" && msg.pSender && msg.pSender == chatInput()) {
        tidyInput();
        return;
    }
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    // Cancel and close both end with kClosed, saving nothing.
    if (name == L"btn_close" || name == L"btn_cancel") {
        Close(kClosed);
    } else if (name == L"btn_font_face") {
        m_frame.showEmotion(GetHWND(), msg.pSender->GetPos());
    } else if (name == L"btn_confirm") {
        confirm();
    }
}

void CWndAutoReply::onEmotionInserted() { tidyInput(); }

void CWndAutoReply::tidyInput() {
    if (TidyChatInputOnce(chatInput(), m_tidying)) refreshCounter();
}

void CWndAutoReply::refreshCounter() {
    if (!m_hint || !chatInput()) return;
    m_hint->SetText(InputCounterText(m_context.m_pEncode, L"您还可以输入%d个字", *chatInput()));
}

// An empty reply is not saved and the window stays open. The switch lives
// in the signed-in user, so it lasts until the client ends.
void CWndAutoReply::confirm() {
    if (!m_context.m_pEncode || !m_context.m_pConfig) return;
    const std::wstring text = m_context.m_pEncode->chatToHtml(1, 0, chatInput());
    if (text.empty()) return;
    m_context.m_pConfig->saveAutoReply(text);
    // Without the switch control the user's flag keeps its value. Without a user the reply is
    // still saved and the window still closes.
    if (m_switch) {
        if (const std::shared_ptr<CUserObj> self = m_context.getCurrentUser())
            self->setAutoReply(m_switch->IsSelected());
    }
    Close(kChanged);
}
