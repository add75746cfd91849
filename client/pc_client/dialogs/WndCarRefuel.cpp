/*
 * Refuel dialog. requestOilPrice asks for the day's fuel figures, and onOilPriceReply stores them,
 * fills the price label and shows a cost of zero. Each edit of the litres box recomputes the cost,
 * and confirm sends the typed litres. The refuel reply has the host refresh the wealth display,
 * records the car's new fuel through the config, has the host announce it, and closes with
 * kChanged.
 */
#include "dialogs/WndCarRefuel.h"

#include <memory>
#include <string>

#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "dialogs/CarMallHost.h"
#include "controls/ControlNumbers.h"
#include "facade/AppSendMsg.h"
#include "model/UserObj.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

CWndCarRefuel::CWndCarRefuel(CAppContext& context, ICarMallHost& host, int carId)
    : CDialogWnd(context, {L"_CarRefuelWnd", L"WndCarRefuel.xml"}), m_host(host), m_carId(carId) {}

void CWndCarRefuel::InitWindow() {
    m_priceLabel = m_PaintManager.FindControl(L"label_price_oil");
    m_costLabel = m_PaintManager.FindControl(L"label_user_price");
    m_litres = m_PaintManager.FindControl(L"edit_refuel_size");
}

std::int64_t CWndCarRefuel::costOf(int litres, int caroil, int priceoil) {
    // Widening litres first makes each multiplication 64-bit: 1000 litres with caroil 1000 and
    // priceoil 10000 gives 10^10, beyond the int range.
    return std::int64_t{litres} * caroil * priceoil;
}

void CWndCarRefuel::requestOilPrice() {
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!self || !m_context.m_pSendMsg) return;
    m_context.m_pSendMsg->requestCarPriceOil(self->getUserId(), self->getUserToken(),
                                             [this](int& caroil, int& priceoil) { onOilPriceReply(caroil, priceoil); });
}

void CWndCarRefuel::onOilPriceReply(int caroil, int priceoil) {
    m_caroil = caroil;
    m_priceoil = priceoil;
    // Set before updateCost, so the cost label can show its starting zero.
    m_priced = true;
    const std::wstring money = m_context.m_pConfig ? m_context.m_pConfig->getAppMoney() : std::wstring();
    if (m_priceLabel)
        m_priceLabel->SetText(L"今日油价 每{b}{c #00FF0000}" + std::to_wstring(priceoil) + L"{/c}{/b}" + money + L" " +
                              std::to_wstring(caroil) + L"升");
    updateCost(0);
}

void CWndCarRefuel::updateCost(int litres) {
    // Before the price reply nothing is written, so typing early leaves the label as the skin had
    // it.
    if (!m_priced || !m_costLabel) return;
    const std::wstring money = m_context.m_pConfig ? m_context.m_pConfig->getAppMoney() : std::wstring();
    m_costLabel->SetText(L"您本次加油将支付 {b}{c #00FF0000}" + std::to_wstring(costOf(litres, m_caroil, m_priceoil)) +
                         L"{/c}{/b} " + money);
}

void CWndCarRefuel::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"textchanged" && name == L"edit_refuel_size") {
        // Text that is no number falls back to 0 litres, and the label then shows a cost of 0.
        updateCost(controlnumbers::numberOr(msg.pSender->GetText(), 0));
    } else if (msg.sType == L"click" && name == L"btn_close") {
        Close(kClosed);
    } else if (msg.sType == L"click" && name == L"btn_confirm") {
        refuel();
    }
}

void CWndCarRefuel::refuel() {
    // The box is read again here, not the last shown cost, so a refuel can be sent even before the
    // price arrived.
    const int litres = m_litres ? controlnumbers::numberOr(m_litres->GetText(), 0) : 0;
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (litres <= 0 || !self || !m_context.m_pSendMsg) return;
    m_context.m_pSendMsg->requestCarRefuel(self->getUserId(), self->getUserToken(), m_carId, litres,
                                           [this](int& carId, int& caroil) { onRefuelReply(carId, caroil); });
}

void CWndCarRefuel::onRefuelReply(int carId, int caroil) {
    m_host.refreshWealth();
    // The config stores the car's new fuel and gives back the name the host announces; without a
    // config the name is empty.
    const std::wstring name = m_context.m_pConfig ? m_context.m_pConfig->setMyCarValue(carId, caroil) : std::wstring();
    m_host.showCarRefuel(name, caroil);
    // kChanged tells the caller that a refuel went through.
    Close(kChanged);
}
