#include "chat/WndFontColor.h"

#include "platform/uikit/ControlUI.h"
#include "platform/win/Window.h"

CWndFontColor::CWndFontColor(CAppContext& context)
    : CDialogWnd(context, {L"_FontColorWnd", L"WndFontColor.xml", false}) {}

// A cell's colour carries its opacity in the top byte; the message carries
// the colour alone.
void CWndFontColor::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender || msg.pSender->GetName().find(L"label_color_") == std::wstring::npos)
        return;
    const ui::LPARAM colour = static_cast<ui::LPARAM>(msg.pSender->GetBkColor() & 0xFFFFFF);
    win::PostMessage(GetOwner(), WM_FONT_COLOR_SELECTED, 0, colour);
    PostMessage(ui::WM_CLOSE);
}

void CWndFontColor::onDeactivate() { PostMessage(ui::WM_CLOSE); }
