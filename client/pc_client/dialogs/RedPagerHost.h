// What the red envelope window needs of the windows above it: the message
// box and the room chat's tips. The frame implements it; tests give their own.
#pragma once

#include <string>

#include "platform/win/WindowTypes.h"

class IRedPagerHost {
public:
    // The modal message box over `owner`: 1 confirmed, 2 closed.
    virtual int showToolTip(win::HWND owner, const std::wstring& text) = 0;
    // A tip in the room's chat.
    virtual void showLimitsTip(const std::wstring& text) = 0;

protected:
    ~IRedPagerHost() = default;
};
