/*
 * Runs the my-account dialog, a tab layout of wealth, strong box, noble, received gifts, sent
 * gifts and recharge log pages. Selecting a page option fetches that page's data through the
 * send-message facade. Each reply handler writes labels or fills a log grid only while the window
 * handle still maps to this object. The two gift logs share one GiftLog routine: it builds its
 * grid on the first reply and reloads it afterwards, and page turns are bounded by the page count
 * that first reply gave. Clicks also open the recharge, exchange and personal windows through the
 * account frame and drive the strong box actions.
 */
#include "account/WndUseraAcount.h"

#include <cwchar>
#include <memory>

#include "account/AccountFrame.h"
#include "config/AppConfig.h"
#include "controls/ElementNames.h"
#include "controls/ViewBoxLogUI.h"
#include "controls/ViewPayLogUI.h"
#include "controls/ViewPropLogUI.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/InlineMarkup.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

// The page options in page order.
constexpr const wchar_t* kPageOptions[] = {L"btn_user_wealth",  L"btn_strong_box", L"btn_user_power",
                                           L"btn_receive_prop", L"btn_send_prop",  L"btn_recharge"};

// Inline colour markup for page figures; each use is closed with {/c}.
constexpr const wchar_t* kPageColour = L"{c #002295DA}";
constexpr const wchar_t* kFigureColour = L"{c #00FF0000}";

// E.g. 5 pages gives 共 {c #002295DA}5{/c} 页.
std::wstring PagesText(int count) { return L"共 " + std::wstring(kPageColour) + std::to_wstring(count) + L"{/c} 页"; }

// Pages are zero-based inside and shown one-based: page 0 reads 第 1 页.
std::wstring PageText(int page) { return L"第 " + std::wstring(kPageColour) + std::to_wstring(page + 1) + L"{/c} 页"; }

// A label the layout lacks is skipped.
void SetLabel(ui::CControlUI* label, const std::wstring& text) {
    if (!label) return;
    label->SetText(text);
    label->Invalidate();
}

}  // namespace

CWndUseraAcount::CWndUseraAcount(CAppContext& context, IAccountFrame& frame)
    : CDialogWnd(context, {L"_UseraAcountWnd", L"WndUseraAcount.xml"}), m_frame(frame) {}

CWndUseraAcount::~CWndUseraAcount() = default;

ui::CControlUI* CWndUseraAcount::CreateControl(const std::wstring& pstrClass) {
    if (SameElementName(pstrClass, L"ItemsPropLogElement")) return new CViewPropLogUI(m_PaintManager);
    if (SameElementName(pstrClass, L"ItemsPayLogElement")) return new CViewPayLogUI(m_PaintManager);
    if (SameElementName(pstrClass, L"ItemsBoxLogElement")) return new CViewBoxLogUI(m_PaintManager);
    return nullptr;
}

void CWndUseraAcount::InitWindow() {
    ui::CPaintManagerUI& pm = m_PaintManager;
    m_pages = dynamic_cast<ui::CTabLayoutUI*>(pm.FindControl(L"btn_tab_pages"));
    m_boxPages = dynamic_cast<ui::CTabLayoutUI*>(pm.FindControl(L"tab_box_pages"));
    m_boxInnerPages = dynamic_cast<ui::CTabLayoutUI*>(pm.FindControl(L"tab_boxs_pages"));
    m_payPeriod = dynamic_cast<ui::CComboUI*>(pm.FindControl(L"pay_combo_type"));
    m_payLog = dynamic_cast<CViewPayLogUI*>(pm.FindControl(L"view_items_pay_log"));
    m_boxLog = dynamic_cast<CViewBoxLogUI*>(pm.FindControl(L"view_items_box_log"));
    // Each gift log starts on page 0, with no page count and no grid built; its view and its two
    // page labels are looked up once here.
    m_received = {0,
                  0,
                  false,
                  dynamic_cast<CViewPropLogUI*>(pm.FindControl(L"view_items_receive")),
                  pm.FindControl(L"label_receive_pages"),
                  pm.FindControl(L"label_ordinal_pages")};
    m_sent = {0,
              0,
              false,
              dynamic_cast<CViewPropLogUI*>(pm.FindControl(L"view_items_sendout")),
              pm.FindControl(L"label_sendout_pages"),
              pm.FindControl(L"label_ordinat_pages")};
    // The log opens on the first period.
    if (m_payPeriod && m_payPeriod->GetCount() > 0) m_payPeriod->SelectItem(0, false, false);
    // These controls start hidden; showNoble later shows one of the two noble labels when the
    // noble page is chosen.
    for (const wchar_t* hidden : {L"btn_user_power", L"label_show_close_noble", L"label_show_open_noble",
                                  L"label_show_qu_moeny", L"label_show_chu_moeny"}) {
        if (ui::CControlUI* control = pm.FindControl(hidden)) control->SetVisible(false);
    }
}

// Compares the window object registered for the handle with this, so a reply or a child window
// that outlived this window is ignored.
bool CWndUseraAcount::alive(win::HWND self) const { return ui::CWindowWnd::FromHandle(self) == this; }

void CWndUseraAcount::loadAccount() {
    CAppConfig* config = m_context.m_pConfig;
    const std::wstring money = config ? config->getAppMoney() : std::wstring();
    const std::wstring minute = config ? config->getAppMinute() : std::wstring();
    const std::wstring value = config ? config->getAppValue() : std::wstring();
    SetLabel(m_PaintManager.FindControl(L"label_prompt"),
             L"注：如果" + money + L"和" + minute + L"数量与房间内显示数量不同步，请重新打开我的账户！");
    SetLabel(m_PaintManager.FindControl(L"label_app_money"), money);
    SetLabel(m_PaintManager.FindControl(L"label_app_minute"), minute);
    SetLabel(m_PaintManager.FindControl(L"label_app_value"), value);
    // Opening on the wealth page fetches its figures at once.
    selectPage(PageWealth);
}

// Only fetches data; switching the tab layout is left to selectPageOption and the callers that do
// it themselves.
void CWndUseraAcount::selectPage(int page) {
    switch (page) {
        case PageWealth:
            requestWealth();
            break;
        case PageBox:
            selectBoxPages();
            break;
        case PageNoble:
            showNoble();
            requestRelegation();
            break;
        case PageReceived:
            // A gift page refetches the page it was last on, not page 0.
            requestGiftLog(m_received, true, m_received.page);
            break;
        case PageSent:
            requestGiftLog(m_sent, false, m_sent.page);
            break;
        case PagePayLog:
            requestPayLog();
            break;
        default:
            break;
    }
}

void CWndUseraAcount::selectPageOption(int page) {
    selectPage(page);
    if (m_pages) m_pages->SelectItem(page);
}

void CWndUseraAcount::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"selectchanged") {
        // The option being left notifies too: only the one chosen acts, so
        // no page is fetched on its way out.
        const auto* option = dynamic_cast<ui::COptionUI*>(msg.pSender);
        if (!option || !option->IsSelected()) return;
        // The loop index is the page number passed to both selectPage and the tab layout, so
        // kPageOptions must stay in tab order.
        for (int page = 0; page < static_cast<int>(std::size(kPageOptions)); ++page) {
            if (name == kPageOptions[page]) selectPageOption(page);
        }
        const wchar_t* const boxOptions[] = {L"btn_box_money", L"btn_box_record", L"btn_box_passwd"};
        // A box option selects the box data and the inner tab with the same index.
        for (int page = 0; page < 3; ++page) {
            if (name != boxOptions[page]) continue;
            selectBoxPage(page);
            if (m_boxInnerPages) m_boxInnerPages->SelectItem(page);
        }
        return;
    }
    if (msg.sType == L"itemselect") {
        // Changing the period combo refetches the pay log for the new period.
        if (name == L"pay_combo_type") requestPayLog();
        return;
    }
    if (msg.sType != L"click") return;
    const win::HWND self = GetHWND();
    if (name == L"btn_close") {
        Close(kClosed);
    } else if (name == L"btn_user_recharge") {
        m_frame.showUserPay(self);
    } else if (name == L"btn_user_exchange") {
        // The exchange moved points into coins: the figures show it at once.
        m_frame.showExchange(self);
        // alive is checked because the exchange window ran first and this window may be gone by
        // the time it returns.
        if (alive(self)) requestWealth();
    } else if (name == L"btn_user_charmvalue") {
        m_frame.openUserPage();
    } else if (name == L"btn_receive_upper_page") {
        // -1 turns back and 1 forward; both go through the page-count bound in turnGiftPage.
        turnGiftPage(m_received, true, -1);
    } else if (name == L"btn_receive_down_page") {
        turnGiftPage(m_received, true, 1);
    } else if (name == L"btn_sendout_upper_page") {
        turnGiftPage(m_sent, false, -1);
    } else if (name == L"btn_sendout_down_page") {
        turnGiftPage(m_sent, false, 1);
    } else if (name == L"btn_binding") {
        // After the personal window returns, the box page is refetched and shown only if this
        // window still exists.
        m_frame.showPersonal(self, 5);
        if (!alive(self)) return;
        selectPage(PageBox);
        if (m_pages) m_pages->SelectItem(PageBox);
    } else if (name == L"btn_send_code") {
        sendPhoneCode();
    } else if (name == L"btn_confirm_pwd") {
        setBoxPassword();
    } else if (name == L"btn_confirm_box_pwd") {
        changeBoxPassword();
    } else if (name == L"btn_jion_moeny") {
        // The two flags choose the deposit panel, the takeout panel, or neither on cancel.
        showMovePanel(true, false);
    } else if (name == L"btn_exit_moeny") {
        showMovePanel(false, true);
    } else if (name == L"btn_cancel") {
        showMovePanel(false, false);
    } else if (name == L"btn_join_confirm") {
        deposit();
    } else if (name == L"btn_take_confirm") {
        takeout();
    } else {
        // Every click name not matched above falls through to fillQuickAmount.
        fillQuickAmount(name);
    }
}

void CWndUseraAcount::requestWealth() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !sendMsg) return;
    const win::HWND self = GetHWND();
    // Room id 0 is sent when the user is in no room.
    sendMsg->requestUserWealth(room ? room->getRoomId() : 0, user->getUserId(), user->getUserToken(),
                               [&](_msg_user_wealth_resp*& record) {
                                   std::unique_ptr<_msg_user_wealth_resp> reply = libWebsSockt::adopt(record);
                                   if (!reply || !alive(self)) return;
                                   // Only the figures the reply carries are shown.
                                   const std::pair<const wchar_t*, const std::optional<int64_t>*> figures[] = {
                                       {L"label_user_money", &reply->usermoney},
                                       {L"label_prop_money", &reply->propmoney},
                                       {L"label_value_money", &reply->valuemoney}};
                                   // An empty optional leaves its label with its previous text,
                                   // e.g. a reply without propmoney keeps the old prop figure.
                                   for (const auto& [label, figure] : figures) {
                                       if (*figure)
                                           SetLabel(m_PaintManager.FindControl(label), std::to_wstring(**figure));
                                   }
                                   SetLabel(m_PaintManager.FindControl(L"label_online_time"), reply->onlinetime);
                                   SetLabel(m_PaintManager.FindControl(L"label_inwheat_time"), reply->inwheattime);
                                   SetLabel(m_PaintManager.FindControl(L"label_manages_time"), reply->managestime);
                               });
}

void CWndUseraAcount::showNoble() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    bool noble = false;
    if (user && m_context.m_pConfig) {
        const _tagLevelItems level = m_context.m_pConfig->findUserLevel(user->getUserLevel());
        // Noble means the level table has an entry (id nonzero) of type 0; without a user, a
        // config or a known level the user counts as not noble.
        noble = level.id != 0 && level.type == 0;
    }
    // The open label shows for non-nobles and the close label for nobles.
    if (ui::CControlUI* open = m_PaintManager.FindControl(L"label_show_open_noble")) open->SetVisible(!noble);
    if (ui::CControlUI* close = m_PaintManager.FindControl(L"label_show_close_noble")) close->SetVisible(noble);
}

// Looked up when the reply comes: a layout may leave any of them out.
void CWndUseraAcount::setRelegationLabel(const wchar_t* name, const std::wstring& text) {
    SetLabel(m_PaintManager.FindControl(name), text);
}

void CWndUseraAcount::requestRelegation() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !sendMsg) return;
    const win::HWND self = GetHWND();
    sendMsg->requestUserRelegation(user->getUserId(), user->getUserToken(), [&](_msg_user_relegation_resp*& record) {
        std::unique_ptr<_msg_user_relegation_resp> reply = libWebsSockt::adopt(record);
        if (!reply || !alive(self)) return;
        const std::wstring colour = kFigureColour;
        setRelegationLabel(L"label_pay_num",
                           L"本月共充值" + colour + L" " + std::to_wstring(reply->paynum) + L" {/c}卡");
        setRelegationLabel(L"label_relegation_num",
                           L"保级还差" + colour + L" " + std::to_wstring(reply->relegationnum) + L" {/c}(卡,娃娃)");
        setRelegationLabel(L"label_update_num",
                           L"升级还差" + colour + L" " + std::to_wstring(reply->updatenum) + L" {/c}(卡,娃娃)");
        // Only lastday is free text inside the colour markup, so only it is escaped; the other
        // figures are numbers.
        setRelegationLabel(L"label_effective_time",
                           L"有效期：" + colour + ui::EscapeInlineMarkup(reply->lastday) + L"{/c}");
    });
}

void CWndUseraAcount::turnGiftPage(GiftLog& log, bool received, int step) {
    // The bounds are 0 to pageCount - 1, e.g. with 4 pages, stepping forward from page 3 asks for
    // page 4 and is ignored. Before the first reply pageCount is 0, so every turn is refused.
    const int wanted = log.page + step;
    if (wanted < 0 || wanted > log.pageCount - 1) return;
    requestGiftLog(log, received, wanted);
}

void CWndUseraAcount::requestGiftLog(GiftLog& log, bool received, int page) {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !sendMsg) return;
    const win::HWND self = GetHWND();
    // answered tells tellUnreadableLog whether the callback ran during the request.
    bool answered = false;
    auto shown = [&](std::list<_tagPropLogItems> entries, int pageCount) {
        answered = true;
        if (!alive(self) || !log.view) return;
        // The page is recorded only when a reply arrives, so a turn that gets no reply leaves the
        // old page.
        log.page = page;
        // The first reply fixes pageCount and builds the grid. Later replies only reload the items
        // and the page label, so the total pages are not refreshed.
        if (!log.built) {
            log.built = true;
            log.pageCount = pageCount;
            SetLabel(log.pagesLabel, PagesText(pageCount));
            SetLabel(log.pageLabel, PageText(log.page));
            CViewPropLogUI::buildLayout(entries, [&](bool) { log.view->loadLayout(); });
            return;
        }
        log.view->reloadItems(entries, [&](bool) { SetLabel(log.pageLabel, PageText(log.page)); });
    };
    if (received)
        sendMsg->requestReceiveProp(user->getUserId(), user->getUserToken(), page, shown);
    else
        sendMsg->requestSendoutProp(user->getUserId(), user->getUserToken(), page, shown);
    tellUnreadableLog(self, answered);
}

void CWndUseraAcount::tellUnreadableLog(win::HWND self, bool answered) {
    // The box appears only when no reply came during the request and the window still exists.
    if (!answered && alive(self)) m_frame.showToolTip(self, kUnreadableLog);
}

void CWndUseraAcount::requestPayLog() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !sendMsg) return;
    const int chosen = m_payPeriod ? m_payPeriod->GetCurSel() : -1;
    // Combo indexes 0 and 1 pass through; any other selection, including none (-1), asks for
    // period 2.
    const int period = chosen == 0 || chosen == 1 ? chosen : 2;
    const win::HWND self = GetHWND();
    bool answered = false;
    sendMsg->requestUserPayLog(user->getUserId(), user->getUserToken(), period, [&](_msg_user_pay_log_resp*& record) {
        std::unique_ptr<_msg_user_pay_log_resp> reply = libWebsSockt::adopt(record);
        // A null reply counts as unanswered, so it also brings up the unreadable-log box.
        answered = reply != nullptr;
        if (!reply || !alive(self)) return;
        SetLabel(m_PaintManager.FindControl(L"label_user_car_number"),
                 L"本月共充值" + std::to_wstring(reply->carnumber) + L"卡");
        if (!m_payLog) return;
        // The first reply builds the grid and later ones reload it; m_payLogBuilt is set from
        // inside the completion callbacks.
        if (!m_payLogBuilt) {
            CViewPayLogUI::buildLayout(reply->items, [&](bool) {
                m_payLog->loadLayout();
                m_payLogBuilt = true;
            });
        } else {
            m_payLog->reloadItems(reply->items, [&](bool) { m_payLogBuilt = true; });
        }
    });
    tellUnreadableLog(self, answered);
}
