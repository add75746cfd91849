// Exchanges the signed-in user's minutes for money: the amount typed (all
// his minutes by default) goes to the web service; its reply becomes his
// balances, a chat tip and the hall's money toast. Run modally; closes with
// 1.
#pragma once

#include "controls/DialogWnd.h"

class IAccountFrame;

class CWndExchange : public CDialogWnd {
public:
    // `frame` must outlive the window.
    CWndExchange(CAppContext& context, IAccountFrame& frame);

    // The minutes held, the service's exchange text, and every minute as the
    // amount.
    virtual void showBalance();

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void exchange();

    IAccountFrame& m_frame;
};
