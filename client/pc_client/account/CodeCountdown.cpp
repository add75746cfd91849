/*
 * Holds one SMS-code countdown for a window: ask requests a code and, on a reply, keeps the code,
 * token and number and starts the window's timer. The window's timer handler then calls tick once
 * a second until the count reaches 0, when stop restores the idle text. The secrets are
 * zero-filled before each new reply is stored and again on destruction.
 */
#include "account/CodeCountdown.h"

#include <algorithm>
#include <cwchar>
#include <memory>

#include "account/AccountFrame.h"
#include "facade/AppSendMsg.h"
#include "platform/uikit/ControlUI.h"

namespace {

constexpr ui::Color kOpenBoxColor = 0xFFFFFFFF;

std::wstring Seconds(const wchar_t* format, int seconds) {
    std::wstring text(64, L'\0');
    // swprintf returns a negative count when it fails or the text does not fit the 64 wide
    // characters, which leaves an empty string.
    const int written = std::swprintf(text.data(), text.size(), format, seconds);
    text.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return text;
}

}  // namespace

void WipeText(std::wstring& text) {
    // Zero-fills the characters first, since clear alone leaves the old contents in the buffer.
    std::fill(text.begin(), text.end(), L'\0');
    text.clear();
}

CCodeCountdown::CCodeCountdown(ui::WindowImplBase& window) : m_window(window) {}

CCodeCountdown::~CCodeCountdown() { forgetCode(); }

bool CCodeCountdown::ask(IAccountFrame& frame, CAppSendMsg* sendMsg, const std::wstring& number, bool valid,
                         const std::wstring& wrongNumber, ui::CControlUI* codeBox) {
    const win::HWND self = m_window.GetHWND();
    if (m_seconds > 0) {
        frame.showToolTip(self, Seconds(L"请%d秒后重试", m_seconds));
        return false;
    }
    if (!valid) {
        frame.showToolTip(self, wrongNumber);
        return false;
    }
    if (!sendMsg) return false;
    bool sent = false;
    // sent is read right after this call returns, so only a reply delivered during the call
    // counts; a null reply leaves every member as it was.
    sendMsg->requestPhoneCode(number, [&](_msg_phone_code_resp*& record) {
        std::unique_ptr<_msg_phone_code_resp> reply = libWebsSockt::adopt(record);
        if (!reply) return;
        // Wipes the previous code and token before the new ones replace them.
        forgetCode();
        m_seconds = reply->seconds;
        m_code = std::move(reply->smscode);
        m_codeToken = std::move(reply->codetoken);
        m_sentTo = number;
        sent = true;
    });
    if (!sent) return false;
    if (codeBox) {
        codeBox->SetEnabled(true);
        codeBox->SetBkColor(kOpenBoxColor);
    }
    m_window.SetTimer(TIMER_CODE_COUNTDOWN, kPeriodMs);
    return true;
}

void CCodeCountdown::tick(ui::CControlUI* button) {
    if (m_seconds <= 0) {
        stop(button);
        return;
    }
    // From 2 the button shows 1, then 0, and the tick after that stops the timer.
    --m_seconds;
    if (!button) return;
    button->SetText(Seconds(L"%d秒后重试", m_seconds));
    button->Invalidate();
}

void CCodeCountdown::stop(ui::CControlUI* button) {
    m_seconds = 0;
    if (button) button->SetText(kIdleText);
    m_window.KillTimer(TIMER_CODE_COUNTDOWN);
}

bool CCodeCountdown::matches(const std::wstring& typed) const { return !m_code.empty() && typed == m_code; }

void CCodeCountdown::forgetCode() {
    WipeText(m_code);
    WipeText(m_codeToken);
    m_sentTo.clear();
}
