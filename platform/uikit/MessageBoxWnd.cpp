/*
 * Shows a caption, a text and a confirm button in a modal window whose layout is built from a
 * fixed markup string. `Show` creates the box, centres it and waits in `ShowModal`. `InitWindow`
 * fills the two labels from the constructor's strings, and the two buttons end the loop with
 * different results.
 */
#include "platform/uikit/MessageBoxWnd.h"

#include "platform/uikit/ControlUI.h"

namespace ui {

CMessageBoxWnd::CMessageBoxWnd(std::wstring caption, std::wstring text)
    : m_caption(std::move(caption)), m_text(std::move(text)) {}

std::wstring CMessageBoxWnd::GetSkinFile() {
    // The markup is returned as text, and the empty skin folder means no skin file is needed.
    return LR"(<?xml version="1.0" encoding="UTF-8"?>
<Window size="360,170" caption="0,0,0,32">
  <Font id="0" name="WenQuanYi Micro Hei" size="13" default="true"/>
  <Font id="1" name="WenQuanYi Micro Hei" size="14" bold="true"/>
  <VerticalLayout bkcolor="#FFFFFFFF" bordercolor="#FF3A78C2" bordersize="1">
    <HorizontalLayout height="32" bkcolor="#FF3A78C2">
      <Label name="msg_caption" font="1" textcolor="#FFFFFFFF" textpadding="10,0,0,0"/>
      <Button name="btn_close" width="32" text="×" textcolor="#FFFFFFFF" hotbkcolor="#FFE04343"/>
    </HorizontalLayout>
    <Label name="msg_text" padding="16,12,16,8" wordbreak="true" valign="top" textcolor="#FF333333"/>
    <HorizontalLayout height="44" inset="0,4,16,12">
      <Control/>
      <Button name="btn_confirm" width="84" text="确定" textcolor="#FFFFFFFF" bkcolor="#FF3A78C2"
              hotbkcolor="#FF4F8CD6" pushedbkcolor="#FF2C5F9E" borderround="4,4"/>
    </HorizontalLayout>
  </VerticalLayout>
</Window>)";
}

void CMessageBoxWnd::InitWindow() {
    // The labels are found by the names used in the markup. A missing one is skipped.
    if (CControlUI* caption = m_PaintManager.FindControl(L"msg_caption")) caption->SetText(m_caption);
    if (CControlUI* text = m_PaintManager.FindControl(L"msg_text")) text->SetText(m_text);
}

void CMessageBoxWnd::Notify(TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    // The confirm button ends with `IDOK` and the close button with 0, which `ShowModal` passes
    // back to `Show`'s caller.
    if (msg.pSender->GetName() == L"btn_confirm")
        Close(IDOK);
    else if (msg.pSender->GetName() == L"btn_close")
        Close(0);
}

UINT CMessageBoxWnd::Show(HWND owner, const std::wstring& text, const std::wstring& caption) {
    // The box lives on the stack, so it must stay in `Show` until `ShowModal` returns.
    CMessageBoxWnd box(caption, text);
    // If the window cannot be created, the result is 0, the same as closing it.
    if (!box.Create(owner, caption)) return 0;
    box.CenterWindow();
    return box.ShowModal();
}

}  // namespace ui
