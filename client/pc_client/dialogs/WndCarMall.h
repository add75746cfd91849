// The car shop: the cars on sale as a grid with a buy button each. A car is
// bought when the user has its price; the reply's balance goes to the user
// and the hall, the grid marks the car as bought and the chat tells of it.
// Run modally; several cars may be bought in one run.
#pragma once

#include <cstdint>
#include <string>

#include "controls/DialogWnd.h"

class CViewCarMallUI;
class ICarMallHost;

class CWndCarMall : public CDialogWnd {
public:
    // `context` and `host` must outlive the window.
    CWndCarMall(CAppContext& context, ICarMallHost& host);

    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;
    void InitWindow() override;

    // Asks for the cars on sale; the grid shows them once they arrive.
    void requestCarMall();
    void onMallReply(bool ok);
    void onPurchaseReply(int carId, std::int64_t money);

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void buy(int carId, std::int64_t price);

    ICarMallHost& m_host;
    CViewCarMallUI* m_cars = nullptr;
    bool m_built = false;
};
