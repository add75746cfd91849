/*
 * The toast window: its class name comes from the constructor and its layout is inline text. It is
 * created hidden, so its owner decides when it shows.
 */
#include "frame/WndAmountToast.h"

#include <utility>

CWndAmountToast::CWndAmountToast(std::wstring className) : m_className(std::move(className)) {}

std::wstring CWndAmountToast::GetSkinFolder() { return L"skin/"; }

// A transparent strip: the amount is drawn over the room page.
std::wstring CWndAmountToast::GetSkinFile() {
    return LR"(<Window size="120,40"><Font id="0" name="WenQuanYi Micro Hei" size="14" bold="true" default="true"/>)"
           LR"(<Label name="toast_amount" align="center" textcolor="#FFFF3B30"/></Window>)";
}

bool CWndAmountToast::createHidden(ui::HWND parent) {
    // A failed Create returns false before any show call.
    if (!Create(parent, L"", ui::WS_POPUP, ui::WS_EX_TOOLWINDOW)) return false;
    ShowWindow(false, false);
    return true;
}

void CWndAmountToast::showAmount(std::int64_t) {}
