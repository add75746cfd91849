/*
 * Red envelope window. InitWindow binds the tabs, the combo, the form fields, the detail labels
 * and the three list views. The form is checked on each edit and again before a send. A log tab
 * asks for its current page, and the reply fills its view or a notice line. m_receivedPage and
 * m_sentPage hold each log's page, while m_hasMore holds the haspage of whichever log replied
 * last; turnPage reads it to decide whether to move forward. Each view has a built flag, so its
 * layout is built once and only its rows are reloaded after that.
 */
#include "dialogs/WndRedPager.h"

#include <cwchar>
#include <memory>

#include "channels/RoomRequests.h"
#include "controls/ElementNames.h"
#include "controls/ViewRedDetailsUI.h"
#include "controls/ViewRedReceiveUI.h"
#include "controls/ViewRedSendoutUI.h"
#include "controls/ControlNumbers.h"
#include "dialogs/RedPagerHost.h"
#include "dialogs/SignedInRequest.h"
#include "facade/AppSendMsg.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

// A details button is named this prefix plus the envelope id.
constexpr const wchar_t* kDetailsPrefix = L"btn_resp_info_";

// Shows `entries` in `view`: its layout on the first list, its rows after.
template <class View, class Entries>
void ShowEntries(View* view, bool& built, Entries entries) {
    // The first call builds the view's layout and loads it in the build callback; later calls only
    // reload the rows, because built stays true.
    if (!view) return;
    if (built) {
        view->reloadItems(std::move(entries), {});
        return;
    }
    view->buildLayout(std::move(entries), [view](bool) { view->loadLayout(); });
    built = true;
}

// Puts in `view`, in place of its rows, a grey line centred in it.
template <class View>
void ShowNotice(View* view, const wchar_t* name, const wchar_t* text) {
    // Empty controls above and below the label centre it vertically; name and text go into the
    // markup as given.
    view->reloadRows(std::wstring(L"<VerticalLayout><Control/><Label name=\"") + name +
                         L"\" height=\"30\" align=\"center\" textcolor=\"#FF8A93A3\" text=\"" + text +
                         L"\"/><Control/></VerticalLayout>",
                     {});
}

// Shows a log's `entries`, or `none` when it has none.
template <class View>
void ShowLog(View* view, bool& built, typename View::Entries entries, const wchar_t* none) {
    if (!view) return;
    // Emptiness is taken before entries is moved into the view.
    const bool empty = entries.empty();
    ShowEntries(view, built, std::move(entries));
    if (empty) ShowNotice(view, L"label_log_empty", none);
}

// Puts in `view` the line that says its log could not be read.
template <class View>
void ShowUnreadable(View* view, bool& built) {
    if (!view) return;
    // An empty list first, so the view is built before the notice replaces its rows.
    ShowEntries(view, built, typename View::Entries{});
    ShowNotice(view, L"label_log_unreadable", CWndRedPager::kUnreadableLog);
}

}  // namespace

CWndRedPager::CWndRedPager(CAppContext& context, IRedPagerHost& host)
    : CDialogWnd(context, {L"RedPagerWnd", L"WndRedPager.xml", false}), m_host(host) {}

ui::CControlUI* CWndRedPager::CreateControl(const std::wstring& pstrClass) {
    if (SameElementName(pstrClass, L"ItemsReceiveElement")) return new CViewRedReceiveUI(m_PaintManager, m_context);
    if (SameElementName(pstrClass, L"ItemsSendoutElement")) return new CViewRedSendoutUI(m_PaintManager, m_context);
    if (SameElementName(pstrClass, L"ItemsDetailsElement")) return new CViewRedDetailsUI(m_PaintManager, m_context);
    return nullptr;
}

void CWndRedPager::InitWindow() {
    ui::CPaintManagerUI& pm = m_PaintManager;
    m_pages = dynamic_cast<ui::CTabLayoutUI*>(pm.FindControl(L"tab_red_pages"));
    m_recordPages = dynamic_cast<ui::CTabLayoutUI*>(pm.FindControl(L"tab_record_pages"));
    m_personnel = dynamic_cast<ui::CComboUI*>(pm.FindControl(L"btn_red_personnel"));
    m_money = pm.FindControl(L"edit_money");
    m_number = pm.FindControl(L"edit_rednumber");
    m_userName = pm.FindControl(L"label_user_name");
    m_numberLabel = pm.FindControl(L"label_number");
    m_createTime = pm.FindControl(L"label_create_time");
    m_received = dynamic_cast<CViewRedReceiveUI*>(pm.FindControl(L"view_items_receive"));
    m_sent = dynamic_cast<CViewRedSendoutUI*>(pm.FindControl(L"view_items_sendout"));
    m_details = dynamic_cast<CViewRedDetailsUI*>(pm.FindControl(L"view_items_details"));
    // Everyone in the room, to begin with.
    if (m_personnel && m_personnel->GetCurSel() < 0 && m_personnel->GetCount() > 0)
        m_personnel->SelectItem(0, false, false);
}

void CWndRedPager::selectTab(int page) {
    if (m_pages) m_pages->SelectItem(page);
    // Marks the navigation option that matches the page: "btn_come_back" for the form and sent
    // pages, "btn_build_red" for the others.
    const wchar_t* shown = page == PageForm || page == PageSent ? L"btn_come_back" : L"btn_build_red";
    if (auto* option = dynamic_cast<ui::COptionUI*>(m_PaintManager.FindControl(shown))) option->Selected(true, false);
}

void CWndRedPager::selectRecordTab(int page) {
    if (m_recordPages) m_recordPages->SelectItem(page);
}

void CWndRedPager::setText(ui::CControlUI* control, const std::wstring& text) {
    if (control) control->SetText(text);
}

void CWndRedPager::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"textchanged") {
        // An edit that no longer holds a positive number shows the complaint and is reset, the
        // count to 10 and the amount to 1.
        if (name == L"edit_rednumber")
            checkField(m_number, L"您输入的红包数量有误", L"10");
        else if (name == L"edit_money")
            checkField(m_money, L"您输入的红包金额有误", L"1");
        return;
    }
    if (msg.sType != L"click") return;
    if (name == L"btn_close") {
        ShowWindow(false, false);
    } else if (name == L"btn_red_luck") {
        m_kind = KindLucky;
    } else if (name == L"btn_red_plain") {
        m_kind = KindPlain;
    } else if (name == L"btn_send_red") {
        sendEnvelope();
    } else if (name == L"btn_come_back") {
        selectTab(PageForm);
    } else if (name == L"btn_build_red") {
        showLog(LogReceived);
        selectTab(PageLogs);
    } else if (name == L"btn_my_receive") {
        showLog(LogReceived);
    } else if (name == L"btn_my_sendout") {
        showLog(LogSent);
    } else if (name == L"btn_upper_pages") {
        turnPage(-1);
    } else if (name == L"btn_down_pages") {
        turnPage(1);
    } else if (name.starts_with(kDetailsPrefix)) {
        // An id that is no whole number asks for nothing.
        if (const int id = controlnumbers::numberOr(name.substr(std::wcslen(kDetailsPrefix)), 0); id > 0)
            requestDetails(id);
    }
}

bool CWndRedPager::checkField(ui::CControlUI* field, const wchar_t* complaint, const wchar_t* reset) {
    // A missing field passes; text that is not a number reads as 0 and fails.
    if (!field || controlnumbers::numberOr(field->GetText(), 0) > 0) return true;
    m_host.showToolTip(GetHWND(), complaint);
    field->SetText(reset);
    return false;
}

// The price is formed in 64 bits: the form's amount may reach the int range,
// ten thousand times that does not fit 32 bits.
void CWndRedPager::sendEnvelope() {
    // The count is checked first; if it fails, the amount is neither checked nor reset.
    if (!checkField(m_number, L"您输入的红包数量有误", L"10") || !checkField(m_money, L"您输入的红包金额有误", L"1"))
        return;
    const int number = m_number ? controlnumbers::numberOr(m_number->GetText(), 0) : 0;
    // An amount of 5 in the form becomes a price of 50000.
    const std::int64_t price = (m_money ? controlnumbers::numberOr(m_money->GetText(), 0) : 0) * kAmountUnit;
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!self || number <= 0 || price <= 0) return;
    if (self->getUserMoney() < price) {
        m_host.showLimitsTip(L"对不起,你的余额不足！");
        return;
    }
    // The page switches to the sent page before the request goes out; a short balance leaves the
    // form in place.
    selectTab(PageSent);
    auto request = SignedInRequest<_msg_red_envelope_req>(m_context);
    request.price = price;
    request.number = number;
    // The kind comes from the lucky/plain buttons, and the status is the index in the personnel
    // combo, with 0 when that combo is missing.
    request.types = m_kind;
    request.status = m_personnel ? m_personnel->GetCurSel() : 0;
    if (m_context.m_pSendMsg) m_context.m_pSendMsg->sendRedEnvelope(request);
}

// The request answers before it returns; a log that did not come, or
// could not be read (an amount out of range), says so instead of showing
// an empty list.
void CWndRedPager::showLog(int log) {
    selectRecordTab(log);
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!self || !sendMsg) return;
    // Set only when the reply adopts to a non-null message; a null reply leaves it false, and the
    // unreadable line is shown.
    bool shown = false;
    if (log == LogSent) {
        sendMsg->requestRedSendoutLog(self->getUserId(), self->getUserToken(), m_sentPage,
                                      [this, &shown](_msg_red_sendout_log_resp*& reply) {
                                          if (auto owned = libWebsSockt::adopt(reply)) {
                                              onSendoutLogReply(*owned);
                                              shown = true;
                                          }
                                      });
        if (!shown) ShowUnreadable(m_sent, m_sentBuilt);
    } else {
        sendMsg->requestRedReceiveLog(self->getUserId(), self->getUserToken(), m_receivedPage,
                                      [this, &shown](_msg_red_receive_log_resp*& reply) {
                                          if (auto owned = libWebsSockt::adopt(reply)) {
                                              onReceiveLogReply(*owned);
                                              shown = true;
                                          }
                                      });
        if (!shown) ShowUnreadable(m_received, m_receivedBuilt);
    }
}

void CWndRedPager::turnPage(int step) {
    // Any record tab other than LogSent counts as the received log.
    const int log = m_recordPages && m_recordPages->GetCurSel() == LogSent ? LogSent : LogReceived;
    int& page = log == LogSent ? m_sentPage : m_receivedPage;
    // Stepping back stops at page 0; stepping forward needs the last reply's haspage to be 1.
    if (step < 0 && page <= 0) return;
    if (step > 0 && m_hasMore != 1) return;
    page += step;
    showLog(log);
}

void CWndRedPager::requestDetails(int envelopeId) {
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!self || !m_context.m_pSendMsg) return;
    m_context.m_pSendMsg->requestRedDetails(self->getUserId(), self->getUserToken(), envelopeId,
                                            [this](_msg_red_details_resp*& reply) {
                                                // A null reply is dropped, and the details page
                                                // stays as it was.
                                                if (auto owned = libWebsSockt::adopt(reply)) onDetailsReply(*owned);
                                            });
}

void CWndRedPager::onReceiveLogReply(const _msg_red_receive_log_resp& reply) {
    ShowLog(m_received, m_receivedBuilt, reply.items, kNoReceivedLog);
    // The last reply decides whether either log may step forward.
    m_hasMore = reply.haspage;
}

void CWndRedPager::onSendoutLogReply(const _msg_red_sendout_log_resp& reply) {
    ShowLog(m_sent, m_sentBuilt, reply.items, kNoSentLog);
    m_hasMore = reply.haspage;
}

void CWndRedPager::onDetailsReply(const _msg_red_details_resp& reply) {
    selectTab(PageDetails);
    setText(m_userName, reply.username + L" 的红包");
    // The counts are coloured through inline markup, e.g. "共{c #E32F26}10{/c}个".
    setText(m_numberLabel, L"共{c #E32F26}" + std::to_wstring(reply.number) + L"{/c}个,已领取{c #E32F26}" +
                               std::to_wstring(reply.robnum) + L"{/c}个");
    setText(m_createTime, reply.createtime);
    // The details view is built on the first reply and only reloaded after that.
    ShowEntries(m_details, m_detailsBuilt, reply.items);
}
