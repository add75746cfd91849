// Refuels one of the user's cars: the day's fuel price, the cost of the
// litres typed in, and the refuel request. Run modally; it ends with 1 once
// a refuel went through, with 2 when closed. It checks no balance: the web
// service refuses what the user cannot pay.
#pragma once

#include <cstdint>

#include "controls/DialogWnd.h"

class ICarMallHost;

namespace ui {
class CControlUI;
}

class CWndCarRefuel : public CDialogWnd {
public:
    // `context` and `host` must outlive the window.
    CWndCarRefuel(CAppContext& context, ICarMallHost& host, int carId);

    void InitWindow() override;

    void requestOilPrice();
    void onOilPriceReply(int caroil, int priceoil);
    // Shows what `litres` cost at the day's price; nothing before the price
    // arrived.
    void updateCost(int litres);
    // Sends the typed litres; nothing for none or fewer.
    void refuel();
    void onRefuelReply(int carId, int caroil);

    // Litres of fuel times the two price figures, in 64 bits.
    static std::int64_t costOf(int litres, int caroil, int priceoil);

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    ICarMallHost& m_host;
    int m_carId;
    int m_caroil = 0;
    int m_priceoil = 0;
    bool m_priced = false;
    ui::CControlUI* m_priceLabel = nullptr;
    ui::CControlUI* m_costLabel = nullptr;
    ui::CControlUI* m_litres = nullptr;
};
