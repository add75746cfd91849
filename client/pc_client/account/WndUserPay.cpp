/*
 * Runs the recharge dialog across three tab pages: choosing an offer and a payment kind, showing
 * the order's QR code, and the paid result. requestPayItems fills the credited-user label and asks
 * the send-message facade for offers, which a CViewUserPayUI grid lays out. Clicks record the item
 * and kind. btn_confirm_pay requests an order, whose code URL becomes a bitmap copied to a
 * numbered file. btn_confirm then checks that order and credits the user. Each reply handler first
 * checks, through the saved window handle, that this window still exists, and the copied code
 * pictures are deleted when the window is destroyed.
 */
#include "account/WndUserPay.h"

#include <cwchar>
#include <filesystem>
#include <list>
#include <memory>
#include <system_error>

#include "account/AccountFrame.h"
#include "account/AccountText.h"
#include "config/AppConfig.h"
#include "controls/ElementNames.h"
#include "controls/ViewUserPayUI.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "facade/AppSendMsg.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

// Offer buttons carry their item after this prefix; the rest of the name is read with
// LeadingNumber, so "btn_pay_id_4" selects item 4.
constexpr const wchar_t* kPayIdPrefix = L"btn_pay_id_";
// "/geturl" type 2 for the first kind, type 1 for the second.
constexpr int kKindWealth = 1;
constexpr int kKindAlipay = 2;

std::filesystem::path PathOf(const std::wstring& text) { return std::filesystem::path(text); }

}  // namespace

CWndUserPay::CWndUserPay(CAppContext& context, IAccountFrame& frame)
    : CDialogWnd(context, {L"_UserPayWnd", L"WndUserPay.xml"}), m_frame(frame) {}

CWndUserPay::~CWndUserPay() {
    // The error_code overload reports failures instead of throwing, so one file that is already
    // gone does not stop the others from being removed.
    std::error_code ignored;
    for (const std::wstring& picture : m_codePictures) std::filesystem::remove(PathOf(picture), ignored);
}

ui::CControlUI* CWndUserPay::CreateControl(const std::wstring& pstrClass) {
    // Only the pay item element is built here; any other class name yields null.
    if (SameElementName(pstrClass, L"ItemsUserPayElement")) return new CViewUserPayUI(m_PaintManager);
    return nullptr;
}

void CWndUserPay::InitWindow() {
    ui::CPaintManagerUI& pm = m_PaintManager;
    // Controls are cached once. dynamic_cast leaves a member null when the control is missing or
    // has another type, and each use below checks for null.
    m_pages = dynamic_cast<ui::CTabLayoutUI*>(pm.FindControl(L"btn_tab_pages"));
    m_items = dynamic_cast<CViewUserPayUI*>(pm.FindControl(L"view_items_pay"));
    m_userInfo = pm.FindControl(L"label_user_info");
    m_payMoney = pm.FindControl(L"label_pay_money");
    m_payOrder = pm.FindControl(L"label_pay_order");
    m_payCodes = pm.FindControl(L"label_pay_codes");
    m_paySuccess = pm.FindControl(L"label_pay_success");
}

void CWndUserPay::selectPage(Page page) {
    if (m_pages) m_pages->SelectItem(page);
}

// The user to credit is read back from the label text: 0 without the label, otherwise the number
// that leads its text.
int CWndUserPay::creditedUser() const { return m_userInfo ? LeadingNumber(m_userInfo->GetText()) : 0; }

void CWndUserPay::requestPayItems() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user) return;
    if (m_userInfo) m_userInfo->SetText(std::to_wstring(user->getUserId()));
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!sendMsg) return;
    // The handle, not this, is kept so the reply can tell whether the window survived until it
    // arrived.
    const win::HWND self = GetHWND();
    sendMsg->requestUserPayItems(user->getUserId(), user->getUserToken(), [&](std::list<_tagAppPayItems> items) {
        // FromHandle maps the handle back to its window object; any other result means this window
        // is gone and the offers are dropped.
        if (ui::CWindowWnd::FromHandle(self) != this || !m_items) return;
        CViewUserPayUI::buildLayout(m_context, items, [this](bool) { m_items->loadLayout(); });
    });
}

void CWndUserPay::showPaid(int, int64_t amount) {
    selectPage(PagePaid);
    if (!m_paySuccess) return;
    const std::wstring money = m_context.m_pConfig ? m_context.m_pConfig->getAppMoney() : std::wstring();
    // The amount is shown in ten-thousands by integer division, e.g. 125000 shows 12万 followed by
    // the money name.
    m_paySuccess->SetText(L"{c #00FF6427}" + std::to_wstring(amount / 10000) + L"万" + money + L"{/c}已存入您的账户");
}

void CWndUserPay::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close" || name == L"btn_cancel") {
        Close(kClosed);
    } else if (const size_t at = name.find(kPayIdPrefix); at != std::wstring::npos) {
        // Choosing an offer or a kind only stores it; nothing is requested until btn_confirm_pay.
        m_payItem = LeadingNumber(name.substr(at + std::wcslen(kPayIdPrefix)));
    } else if (name == L"btn_user_alipay") {
        m_payKind = kKindAlipay;
    } else if (name == L"btn_user_wealth") {
        m_payKind = kKindWealth;
    } else if (name == L"btn_confirm_pay") {
        requestOrder();
    } else if (name == L"btn_continue_pay") {
        selectPage(PageChoose);
    } else if (name == L"btn_confirm") {
        checkPayment();
    }
}

void CWndUserPay::requestOrder() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !sendMsg) return;
    const win::HWND self = GetHWND();
    // An order without a number or an address cannot be paid or checked,
    // nor one whose address makes no code: the user is told.
    bool shown = false;
    // The facade hands over the raw record; adopt wraps it in a unique_ptr so it is freed on every
    // return path.
    auto received = [&](_msg_wechat_pay_resp*& record) {
        std::unique_ptr<_msg_wechat_pay_resp> order = libWebsSockt::adopt(record);
        // An order lacking its id or code URL returns before shown is set, which leads to the
        // kNoOrder box.
        if (!order || order->orderid.empty() || order->codeurl.empty()) return;
        if (ui::CWindowWnd::FromHandle(self) != this || !m_context.m_pEncode) return;
        m_context.m_pEncode->saveQrCodeBitmap(order->codeurl,
                                              [&](std::wstring picture) { shown = showOrder(*order, picture); });
    };
    const int roomId = room ? room->getRoomId() : 0;
    // The default kind 1 is kKindWealth, so without a choice the type 2 request is sent; only
    // kKindAlipay takes type 1.
    if (m_payKind == kKindWealth)
        sendMsg->requestGetUrlType2(m_payItem, roomId, user->getUserId(), user->getUserToken(), creditedUser(),
                                    received);
    else
        sendMsg->requestGetUrlType1(m_payItem, roomId, user->getUserId(), user->getUserToken(), creditedUser(),
                                    received);
    // shown is read once the request call returns, so only a code shown during that call
    // suppresses the box, and the box needs the window to still exist.
    if (!shown && ui::CWindowWnd::FromHandle(self) == this) m_frame.showToolTip(self, kNoOrder);
}

bool CWndUserPay::showOrder(const _msg_wechat_pay_resp& order, const std::wstring& codePicture) {
    std::filesystem::path picture = PathOf(codePicture);
    // Each order gets the next number in the drawn code's directory, e.g. the third order kept by
    // this window writes paycode3.bmp.
    picture.replace_filename(L"paycode" + std::to_wstring(m_codePictures.size() + 1) + L".bmp");
    std::error_code failed;
    std::filesystem::copy_file(PathOf(codePicture), picture, std::filesystem::copy_options::overwrite_existing, failed);
    // On a failed copy no order state changes, and returning false makes requestOrder show
    // kNoOrder.
    if (failed) return false;
    // The path is recorded only after a successful copy, so the destructor removes only files this
    // window wrote.
    m_codePictures.push_back(picture.wstring());
    m_orderId = order.orderid;
    if (m_payMoney) m_payMoney->SetText(L"支付金额{c #00FF0000}" + std::to_wstring(order.price) + L"{/c}元");
    if (m_payOrder) m_payOrder->SetText(L"订单流水号：" + order.orderid);
    if (m_payCodes) m_payCodes->SetBkImage(picture.wstring());
    selectPage(PageOrder);
    return true;
}

void CWndUserPay::checkPayment() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    // When the label's user is not the signed-in one, or nobody is signed in, the window closes
    // instead of checking.
    if (!user || creditedUser() != user->getUserId()) {
        Close(kClosed);
        return;
    }
    // Nothing to ask about before an order exists.
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (m_orderId.empty() || !sendMsg) return;
    const win::HWND self = GetHWND();
    sendMsg->requestCheckPay(m_orderId, [&](_msg_user_pay_status_resp*& record) {
        std::unique_ptr<_msg_user_pay_status_resp> status = libWebsSockt::adopt(record);
        if (ui::CWindowWnd::FromHandle(self) != this) return;
        // Status 0 is the only success; a missing reply shows the same failure box.
        if (!status || status->status != 0) {
            m_frame.showToolTip(GetHWND(), L"充值失败，未查询到订单");
            return;
        }
        // The user's money comes from the reply, and the reply's gold is shown as the amount
        // credited.
        user->setUserMoney(status->user_money);
        showPaid(status->price, status->gold);
    });
}
