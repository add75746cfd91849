// The account windows' view of the frame: the message box, the main frame's
// hall (or the one given) and the room chat's tips.
#pragma once

#include "account/AccountFrame.h"

class CAppContext;
class CWndHall;

class CAccountFrame : public IAccountFrame {
public:
    // `context` (null: the process's) must outlive the object.
    explicit CAccountFrame(CAppContext* context);

    // The hall the windows report to; null: the main frame's.
    void setHall(CWndHall* hall) { m_hall = hall; }

    int showToolTip(win::HWND owner, const std::wstring& text) override;
    win::HWND hallWindow() const override;
    bool isRoomPageShown() const override;
    void showLimitsTip(const std::wstring& text) override;
    void floatMoney(std::int64_t amount) override;
    void floatMinute(std::int64_t amount) override;
    void showExchangeTip(const _msg_money_exchange_resp& reply) override;
    void openUserPage() override;
    void showPersonal(win::HWND owner, int page) override;
    void showUserPay(win::HWND owner) override;
    void showExchange(win::HWND owner) override;

private:
    CWndHall* hall() const;
    CAppContext& context() const;

    CAppContext* m_context;
    CWndHall* m_hall = nullptr;
};
