// The countdown of a button that asks for an SMS code, shared by every
// window that asks for one: the send step with its refusals, the code the
// reply returned, one tick a second on the button, and the check of a typed
// code. The service returns the code it sent, so the window can only check
// it here; the code and its token are wiped when forgotten and with the
// countdown, and never written anywhere.
#pragma once

#include <string>

#include "platform/uikit/WindowImplBase.h"

class CAppSendMsg;
class IAccountFrame;

namespace ui {
class CControlUI;
}

// The timer of every code button, one tick a second.
constexpr ui::WPARAM TIMER_CODE_COUNTDOWN = 1009;

class CCodeCountdown {
public:
    static constexpr unsigned kPeriodMs = 1000;
    // What the button says while no countdown runs.
    static constexpr const wchar_t* kIdleText = L"获取验证码";

    // `window` runs the timer and must outlive the countdown.
    explicit CCodeCountdown(ui::WindowImplBase& window);
    ~CCodeCountdown();
    CCodeCountdown(const CCodeCountdown&) = delete;
    CCodeCountdown& operator=(const CCodeCountdown&) = delete;

    // The send step for `number`: while counting, "请%d秒后重试"; a number
    // that is not `valid`, `wrongNumber`; otherwise the code is asked for.
    // A code reply remembers its code, token and number, enables `codeBox`
    // on white and starts the timer; a refused request changes nothing.
    // True when the service sent a code.
    bool ask(IAccountFrame& frame, CAppSendMsg* sendMsg, const std::wstring& number, bool valid,
             const std::wstring& wrongNumber, ui::CControlUI* codeBox);
    // One tick on `button`: one second less, shown as "%d秒后重试"; at 0 or
    // below, the button says "获取验证码" again and the timer stops.
    void tick(ui::CControlUI* button);
    // Ends the countdown at once: the button says "获取验证码", the timer
    // stops; the code stays.
    void stop(ui::CControlUI* button);
    // Whether `typed` is the code the service sent; an empty or missing code
    // never matches.
    bool matches(const std::wstring& typed) const;
    // Wipes the code, its token and the number it went to.
    void forgetCode();

    int seconds() const { return m_seconds; }
    const std::wstring& codeToken() const { return m_codeToken; }
    // The number the code went to.
    const std::wstring& sentTo() const { return m_sentTo; }

private:
    ui::WindowImplBase& m_window;
    int m_seconds = 0;
    std::wstring m_code;
    std::wstring m_codeToken;
    std::wstring m_sentTo;
};

// Overwrites a secret before it is let go.
void WipeText(std::wstring& text);
