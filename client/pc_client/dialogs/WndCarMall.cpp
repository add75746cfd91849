/*
 * Car shop window. requestCarMall asks for the cars on sale, and onMallReply builds the grid on
 * the first reply and only reloads it on later ones. Each buy button's name carries the purchase
 * prefix and the car id, and its user data carries the price; a click goes through buy to a
 * purchase request. The purchase reply stores the new balance on the current user, lets the host
 * refresh the wealth display, reloads the grid and has the host announce the car.
 */
#include "dialogs/WndCarMall.h"

#include <cwchar>
#include <memory>

#include "config/AppConfig.h"
#include "controls/ElementNames.h"
#include "controls/ViewCarMallUI.h"
#include "core/AppContext.h"
#include "dialogs/CarMallHost.h"
#include "controls/ControlNumbers.h"
#include "facade/AppSendMsg.h"
#include "model/UserObj.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

namespace {

constexpr const wchar_t* kPurchasePrefix = L"btn_purchase_";

// A price as the grid wrote it; -1 for anything else.
std::int64_t PriceOf(const std::wstring& text) {
    if (text.empty() || text.size() > 18) return -1;
    std::int64_t price = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return -1;
        price = price * 10 + (c - L'0');
    }
    return price;
}

}  // namespace

CWndCarMall::CWndCarMall(CAppContext& context, ICarMallHost& host)
    : CDialogWnd(context, {L"_CarMallWnd", L"WndCarMall.xml"}), m_host(host) {}

ui::CControlUI* CWndCarMall::CreateControl(const std::wstring& pstrClass) {
    // Only the skin's ItemsCarElement tag makes a control here; any other class yields null.
    if (SameElementName(pstrClass, L"ItemsCarElement")) return new CViewCarMallUI(m_PaintManager, m_context);
    return nullptr;
}

void CWndCarMall::InitWindow() {
    // Null when the layout lacks this control or it is of another kind, and then both replies
    // leave the grid alone.
    m_cars = dynamic_cast<CViewCarMallUI*>(m_PaintManager.FindControl(L"view_items_car_mall"));
}

void CWndCarMall::requestCarMall() {
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!self || !m_context.m_pSendMsg) return;
    m_context.m_pSendMsg->requestCarMallInfo(self->getUserId(), self->getUserToken(),
                                             [this](bool ok) { onMallReply(ok); });
}

// The ok flag is not read, so any reply builds or reloads the grid.
void CWndCarMall::onMallReply(bool) {
    if (!m_cars) return;
    if (m_built) {
        m_cars->reloadItems({});
        return;
    }
    // The layout is loaded inside the build callback, so loading follows the build; m_built makes
    // later replies take the reload path instead.
    m_cars->buildLayout([this](bool) { m_cars->loadLayout(); });
    m_built = true;
}

void CWndCarMall::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close") {
        Close(kClosed);
    } else if (name.starts_with(kPurchasePrefix)) {
        // Ids and prices that are no whole numbers buy nothing.
        const int carId = controlnumbers::numberOr(name.substr(std::wcslen(kPurchasePrefix)), 0);
        const std::int64_t price = PriceOf(msg.pSender->GetUserData());
        if (carId > 0 && price >= 0) buy(carId, price);
    }
}

void CWndCarMall::buy(int carId, std::int64_t price) {
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!self || !m_context.m_pSendMsg) return;
    // A balance equal to the price passes; a smaller one shows the host's limit tip and sends
    // nothing.
    if (self->getUserMoney() < price) {
        m_host.showLimitsTip(L"对不起，您的余额已不足！");
        return;
    }
    m_context.m_pSendMsg->requestCarPurchase(self->getUserId(), self->getUserToken(), carId,
                                             [this, carId](std::int64_t& money) { onPurchaseReply(carId, money); });
}

void CWndCarMall::onPurchaseReply(int carId, std::int64_t money) {
    // The reply's balance replaces the user's; without a current user, only the host, the grid and
    // the announcement are updated. Without a config the announced name is empty.
    if (const std::shared_ptr<CUserObj> self = m_context.getCurrentUser()) self->setUserMoney(money);
    m_host.refreshWealth();
    const std::wstring name = m_context.m_pConfig ? m_context.m_pConfig->findCarMallName(carId) : std::wstring();
    if (m_cars) m_cars->reloadItems({});
    m_host.showCarPurchased(name);
}
