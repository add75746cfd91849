// What the account windows need of the windows above them: the message box,
// the hall window and whether it shows a room, the room's chat tips, and the
// login window that a new account is handed to. The frame implements it;
// tests give their own.
#pragma once

#include <string>

#include "platform/win/WindowTypes.h"

class IAccountFrame {
public:
    // The modal message box over `owner`: 1 confirmed, 2 closed.
    virtual int showToolTip(win::HWND owner, const std::wstring& text) = 0;
    // The hall window, owner of the success boxes; empty while there is none.
    virtual win::HWND hallWindow() const = 0;
    // Whether the hall shows the room page (the user is in a room).
    virtual bool isRoomPageShown() const = 0;
    // A tip in the room's chat.
    virtual void showLimitsTip(const std::wstring& text) = 0;

protected:
    ~IAccountFrame() = default;
};

// The login window as the registration window sees it.
class ILoginAccount {
public:
    // The new account's id and password go into the sign-in boxes.
    virtual void fillAccount(int userid, const std::wstring& password) = 0;

protected:
    ~ILoginAccount() = default;
};
