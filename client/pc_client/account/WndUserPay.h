// The recharge window: the web service's offers as a grid, two kinds of
// payment, the order shown as a QR code for the user's phone, and the check
// that credits a paid order. Run modally; the popup manager hands it the
// payment results that arrive meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/DialogWnd.h"

class IAccountFrame;
struct _msg_wechat_pay_resp;

namespace ui {
class CControlUI;
class CTabLayoutUI;
}  // namespace ui

class CViewUserPayUI;

class CWndUserPay : public CDialogWnd {
public:
    // The pages of "btn_tab_pages".
    enum Page { PageChoose = 0, PageOrder = 1, PagePaid = 2 };
    // The box when no order came that can be paid: none, one without its
    // number or address, or an address too long for a code.
    static constexpr const wchar_t* kNoOrder = L"订单生成失败，请稍后重试";

    // `frame` must outlive the window.
    CWndUserPay(CAppContext& context, IAccountFrame& frame);
    ~CWndUserPay() override;

    void InitWindow() override;
    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;

    // Shows the signed-in user as the one to credit and asks for the offers.
    virtual void requestPayItems();
    // The paid page: `amount` / 10000 (ten thousands) of money credited.
    virtual void showPaid(int price, int64_t amount);

    int payItem() const { return m_payItem; }
    int payKind() const { return m_payKind; }
    const std::wstring& orderId() const { return m_orderId; }

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void requestOrder();
    // False when the code picture could not be kept.
    bool showOrder(const _msg_wechat_pay_resp& order, const std::wstring& codePicture);
    void checkPayment();
    void selectPage(Page page);
    int creditedUser() const;

    IAccountFrame& m_frame;
    int m_payItem = 1;
    int m_payKind = 1;
    std::wstring m_orderId;
    // Each order's code picture has a file of its own: the kit keeps the
    // pictures it drew by file name.
    std::vector<std::wstring> m_codePictures;
    ui::CTabLayoutUI* m_pages = nullptr;
    CViewUserPayUI* m_items = nullptr;
    ui::CControlUI* m_userInfo = nullptr;
    ui::CControlUI* m_payMoney = nullptr;
    ui::CControlUI* m_payOrder = nullptr;
    ui::CControlUI* m_payCodes = nullptr;
    ui::CControlUI* m_paySuccess = nullptr;
};
