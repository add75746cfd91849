// The popup that shows a combo box's rows while it is dropped down. The
// rows are lent to the popup's list and given back when it goes.
#pragma once

#include "platform/uikit/WindowImplBase.h"

namespace ui {

class CComboUI;

class CComboWnd : public WindowImplBase {
public:
    explicit CComboWnd(CComboUI& owner);

    std::wstring GetWindowClassName() const override { return L"ComboWnd"; }
    // Keeps the resource folder the owner window set.
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    // Escape, or the keyboard going to another window (a click outside the
    // box), closes it.
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    void OnFinalMessage(HWND hWnd) override;
    // Gives the rows back at once (the combo is going away).
    void Detach();

private:
    CComboUI* m_owner;
};

}  // namespace ui
