// What the gift pickers (the all-gifts window and the track-gift window)
// need of the windows above them: the chat's tip line, whether the hall
// handed its receiver choice to the mass-gift window, that window's choice
// and confirmation, the message box and the gift tooltip. The frame
// implements it; tests give their own.
#pragma once

#include <string>
#include <vector>

#include "platform/uikit/UIBase.h"
#include "platform/win/WindowTypes.h"

class IGiftPickerHost {
public:
    // A refusal, as a tip line of the private chat pane.
    virtual void showLimitsTip(const std::wstring& text) = 0;
    // True while the hall's own receiver combo is disabled: the mass-gift
    // window chooses the receivers.
    virtual bool isMassMode() const = 0;
    // The users chosen in the mass-gift window.
    virtual std::vector<int> getMassSelection() const = 0;
    // The confirmation of a mass send over `owner`; 1 when confirmed.
    virtual int showGiftPrompt(win::HWND owner, int giftId, int count, int persons) = 0;
    // The modal message box over `owner`; 1 when confirmed.
    virtual int showMessageBox(win::HWND owner, const std::wstring& text) = 0;
    // The gift's tooltip beside `button` (in `owner`'s client coordinates),
    // or hidden.
    virtual void moveGiftInfo(win::HWND owner, const ui::Rect& button, int giftId, bool show) = 0;

protected:
    ~IGiftPickerHost() = default;
};
