// What the account windows need of the windows above them: the message box,
// the hall window and whether it shows a room, the room's chat tips, and the
// login window that a new account is handed to. The frame implements it;
// tests give their own.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/WindowTypes.h"

struct _msg_money_exchange_resp;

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

    // The account window and the exchange: the hall's floating gains, the
    // exchange's chat tip, the user's page with his credentials, and the
    // windows they lead to, run modally over `owner`.
    virtual void floatMoney(std::int64_t amount) = 0;
    virtual void floatMinute(std::int64_t amount) = 0;
    virtual void showExchangeTip(const _msg_money_exchange_resp& reply) = 0;
    virtual void openUserPage() = 0;
    virtual void showPersonal(win::HWND owner, int page) = 0;
    virtual void showUserPay(win::HWND owner) = 0;
    virtual void showExchange(win::HWND owner) = 0;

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
