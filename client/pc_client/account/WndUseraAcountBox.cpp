// The strong box page of the account window.
#include <memory>
#include <optional>

#include "account/AccountFrame.h"
#include "account/AccountText.h"
#include "account/WndUseraAcount.h"
#include "controls/ViewBoxLogUI.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "model/UserObj.h"
#include "platform/uikit/EditUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

// The takeout reply code that gets its own wrong-password tip; any other nonzero code makes
// takeout return with no tip.
constexpr int kWrongBoxPassword = 2;
// The first quick amount: this much when the balance holds it.
constexpr int64_t kQuickAmount = 100000;

// A missing control reads as empty text, so callers can pass FindControl results straight in
// without checking them.
std::wstring TextOf(ui::CControlUI* control) { return control ? control->GetText() : std::wstring(); }

// An empty edit is 0; a text that is no number, or does not fit, is 0 too.
int64_t AmountOf(ui::CControlUI* edit) { return ReadAmount(TextOf(edit)).value_or(0); }

// Neither amount below 0 nor above its balance, one of them above 0.
bool MovableAmounts(int64_t money, int64_t minutes, int64_t moneyHeld, int64_t minutesHeld) {
    // Examples: money 0 and minutes 0 is refused; money 500 with 300 held is refused; money 0 and
    // minutes 20 with 50 held passes. Because AmountOf turns unreadable text into 0, a garbage
    // field next to a valid one counts as 0.
    return money >= 0 && minutes >= 0 && money <= moneyHeld && minutes <= minutesHeld && (money > 0 || minutes > 0);
}

}  // namespace

// Picks the outer box page from the user object. With no phone it shows the bind-first page. With
// a phone but no box password it shows the set-password page and the number. Otherwise it opens
// the box on the inner tab that was current.
void CWndUseraAcount::selectBoxPages() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user || !m_boxPages) return;
    const std::wstring mobile = user->getUserMobile();
    if (mobile.empty()) {
        m_boxPages->SelectItem(BoxBindFirst);
        return;
    }
    if (user->getUserBoxPass().empty()) {
        m_boxPages->SelectItem(BoxSetPassword);
        if (ui::CControlUI* number = m_PaintManager.FindControl(L"label_binding_iphone")) number->SetText(mobile);
        return;
    }
    // The inner tab is read before the outer page switches, so the open box comes back on the tab
    // the user last had; with no inner layout it falls back to the balances.
    const int inner = m_boxInnerPages ? m_boxInnerPages->GetCurSel() : BoxBalances;
    m_boxPages->SelectItem(BoxOpen);
    selectBoxPage(inner);
    if (m_boxInnerPages) m_boxInnerPages->SelectItem(inner);
}

// Any page number outside BoxInnerPage does nothing.
void CWndUseraAcount::selectBoxPage(int page) {
    switch (page) {
        case BoxBalances:
            showBoxBalances();
            break;
        case BoxLog:
            requestBoxLog();
            break;
        case BoxPassword:
            // The password page shows the mobile number, the same one sendPhoneCode sends the code
            // to.
            if (std::shared_ptr<CUserObj> user = m_context.getCurrentUser()) {
                if (ui::CControlUI* number = m_PaintManager.FindControl(L"label_boxs_iphone"))
                    number->SetText(user->getUserMobile());
            }
            break;
        default:
            break;
    }
}

// Writes the box and wallet money and minutes into four labels from the user object. storeBalances
// calls it again after each move, so the labels follow the stored balances.
void CWndUseraAcount::showBoxBalances() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user) return;
    const std::pair<const wchar_t*, int64_t> balances[] = {{L"label_boxs_user_money", user->getBoxsMoney()},
                                                           {L"label_boxs_prop_money", user->getBoxsMinute()},
                                                           {L"label_user_user_money", user->getUserMoney()},
                                                           {L"label_user_prop_money", user->getUserMinute()}};
    for (const auto& [name, amount] : balances) {
        if (ui::CControlUI* label = m_PaintManager.FindControl(name)) {
            label->SetText(std::to_wstring(amount));
            label->Invalidate();
        }
    }
}

// Once a layout has loaded, m_boxLogBuilt stays true and later visits to the log tab send no
// request. The handle is taken first so that both the reply and the tip can check the window
// through alive.
void CWndUseraAcount::requestBoxLog() {
    if (m_boxLogBuilt) return;
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !sendMsg) return;
    const win::HWND self = GetHWND();
    bool answered = false;
    sendMsg->requestUserBoxLog(user->getUserId(), user->getUserToken(), [&](std::list<_tagBoxsLogItems> entries) {
        answered = true;
        if (!alive(self) || !m_boxLog) return;
        CViewBoxLogUI::buildLayout(entries, [&](bool) {
            m_boxLog->loadLayout();
            // The flag is set whenever buildLayout calls back, whatever bool it passes; if it
            // never calls back, the next visit asks again.
            m_boxLogBuilt = true;
        });
    });
    tellUnreadableLog(self, answered);
}

// The layout has a code button on the password page and on the password
// change page: the one shown counts down, the other reads the same.
void CWndUseraAcount::onTimer(ui::WPARAM timerId, ui::LPARAM, bool& handled) {
    // handled is left false for every timer, the countdown one included.
    handled = false;
    if (timerId != TIMER_CODE_COUNTDOWN) return;
    ui::CControlUI* setPage = m_boxPages ? m_boxPages->GetItemAt(BoxSetPassword) : nullptr;
    ui::CControlUI* changePage = m_boxInnerPages ? m_boxInnerPages->GetItemAt(BoxPassword) : nullptr;
    ui::CControlUI* setButton = setPage ? m_PaintManager.FindSubControlByName(setPage, L"btn_send_code") : nullptr;
    ui::CControlUI* changeButton =
        changePage ? m_PaintManager.FindSubControlByName(changePage, L"btn_send_code") : nullptr;
    const bool setShown = m_boxPages && m_boxPages->GetCurSel() == BoxSetPassword;
    // The set-password button counts when that outer page is selected or when the change page has
    // no button; otherwise the change-page button counts.
    ui::CControlUI* shown = setShown || !changeButton ? setButton : changeButton;
    ui::CControlUI* other = shown == setButton ? changeButton : setButton;
    // If neither page gives a button, any control named btn_send_code is ticked instead.
    if (!shown) shown = m_PaintManager.FindControl(L"btn_send_code");
    m_countdown.tick(shown);
    // The hidden button copies the ticked one's text, so both read the same countdown when the
    // user switches pages.
    if (other && shown && other != shown) {
        other->SetText(shown->GetText());
        other->Invalidate();
    }
}

void CWndUseraAcount::sendPhoneCode() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user) return;
    m_countdown.ask(m_frame, m_context.m_pSendMsg, user->getUserMobile(), true, std::wstring(), nullptr);
}

// The code is checked before the passwords, and each copy of a secret is wiped as soon as it has
// been compared or sent. The result is -1 for a wrong code, a mismatch, no user or sender, or a
// window that has gone. Example: right code, "abc" against "abd" gives the mismatch tip, returns
// -1 and sends nothing.
int CWndUseraAcount::sendBoxPassword(ui::CEditUI* codeBox, ui::CEditUI* passwordBox, ui::CEditUI* confirmBox) {
    const win::HWND self = GetHWND();
    std::wstring code = TextOf(codeBox);
    const bool codeMatches = m_countdown.matches(code);
    WipeText(code);
    if (!codeMatches) {
        m_frame.showToolTip(self, L"您输入的手机验证码有误");
        return -1;
    }
    std::wstring password = TextOf(passwordBox);
    std::wstring confirm = TextOf(confirmBox);
    const bool same = password == confirm;
    WipeText(confirm);
    if (!same) {
        WipeText(password);
        m_frame.showToolTip(self, L"您输入的两次保险箱不匹配");
        return -1;
    }
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    int replyCode = -1;
    if (user && sendMsg)
        sendMsg->requestBoxPassSetting(user->getUserId(), user->getUserToken(), password,
                                       [&](int& serviceCode) { replyCode = serviceCode; });
    WipeText(password);
    // A service code is handed back only while the window lives, so callers never go on to touch a
    // destroyed window.
    return alive(self) ? replyCode : -1;
}

void CWndUseraAcount::setBoxPassword() {
    auto* code = dynamic_cast<ui::CEditUI*>(m_PaintManager.FindControl(L"edit_send_code"));
    auto* password = dynamic_cast<ui::CEditUI*>(m_PaintManager.FindControl(L"edit_new_passwd"));
    auto* confirm = dynamic_cast<ui::CEditUI*>(m_PaintManager.FindControl(L"edit_confirm_pwd"));
    // Only a 0 reply opens the box; -1 and any other service code leave the set-password page and
    // its edits as they are.
    if (sendBoxPassword(code, password, confirm) != 0) return;
    if (m_boxPages) m_boxPages->SelectItem(BoxOpen);
    selectBoxPage(m_boxInnerPages ? m_boxInnerPages->GetCurSel() : BoxBalances);
}

void CWndUseraAcount::changeBoxPassword() {
    auto* code = dynamic_cast<ui::CEditUI*>(m_PaintManager.FindControl(L"edit_boxs_code"));
    auto* password = dynamic_cast<ui::CEditUI*>(m_PaintManager.FindControl(L"boxs_new_passwd"));
    auto* confirm = dynamic_cast<ui::CEditUI*>(m_PaintManager.FindControl(L"boxs_confirm_pwd"));
    if (sendBoxPassword(code, password, confirm) != 0) return;
    // The three edits are cleared only after a 0 reply; on failure they keep what was typed.
    for (ui::CEditUI* edit : {code, password, confirm}) {
        if (edit) edit->SetText(L"");
    }
    m_frame.showToolTip(GetHWND(), L"您的宝箱密码已修改成功，请牢记！");
}

// Button names are a row prefix plus one digit. Join rows take from the wallet, take rows from the
// box. 1 gives 100000 when the source holds it, else 0; 2 gives half, rounded down; 3 gives all.
// Example: a source of 250001 gives 100000, 125000 and 250001.
void CWndUseraAcount::fillQuickAmount(const std::wstring& button) {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user) return;
    struct Row {
        const wchar_t* prefix;
        const wchar_t* edit;
        int64_t source;
    };
    const Row rows[] = {{L"btn_join_moeny_", L"edit_join_moeny", user->getUserMoney()},
                        {L"btn_join_minute_", L"edit_join_minute", user->getUserMinute()},
                        {L"btn_take_moeny_", L"edit_take_moeny", user->getBoxsMoney()},
                        {L"btn_take_minute_", L"edit_take_minute", user->getBoxsMinute()}};
    for (const Row& row : rows) {
        const std::wstring prefix = row.prefix;
        // The size test allows exactly one character after the prefix, so "btn_join_moeny_12"
        // matches no row and is ignored.
        if (button.size() != prefix.size() + 1 || button.compare(0, prefix.size(), prefix) != 0) continue;
        const wchar_t index = button.back();
        int64_t amount = 0;
        if (index == L'1')
            amount = row.source >= kQuickAmount ? kQuickAmount : 0;
        else if (index == L'2')
            amount = row.source / 2;
        else if (index == L'3')
            amount = row.source;
        else
            return;
        // An unknown digit has already returned, so the edit is written only for 1, 2 or 3.
        if (ui::CControlUI* edit = m_PaintManager.FindControl(row.edit)) edit->SetText(std::to_wstring(amount));
        return;
    }
}

void CWndUseraAcount::showMovePanel(bool deposit, bool takeout) {
    if (ui::CControlUI* panel = m_PaintManager.FindControl(L"label_show_qu_moeny")) panel->SetVisible(deposit);
    if (ui::CControlUI* panel = m_PaintManager.FindControl(L"label_show_chu_moeny")) panel->SetVisible(takeout);
}

// Only the balances the reply carries are taken.
void CWndUseraAcount::storeBalances(const _msg_user_deposit_resp& reply) {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user) return;
    if (reply.usermoney) user->setUserMoney(*reply.usermoney);
    if (reply.boxsmoney) user->setBoxsMoney(*reply.boxsmoney);
    if (reply.userintegral) user->setUserMinute(*reply.userintegral);
    if (reply.boxsintegral) user->setBoxsMinute(*reply.boxsintegral);
    // The labels are refreshed even when the reply carried no balance.
    showBoxBalances();
}

// Amounts are checked against the wallet. The unique_ptr owns the reply record from adopt, so it
// is released on every return path.
void CWndUseraAcount::deposit() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !sendMsg) return;
    const win::HWND self = GetHWND();
    const int64_t money = AmountOf(m_PaintManager.FindControl(L"edit_join_moeny"));
    const int64_t minutes = AmountOf(m_PaintManager.FindControl(L"edit_join_minute"));
    if (!MovableAmounts(money, minutes, user->getUserMoney(), user->getUserMinute())) {
        m_frame.showToolTip(self, L"您输入的存款金额有误");
        return;
    }
    std::unique_ptr<_msg_user_deposit_resp> reply;
    sendMsg->requestUserDeposit(user->getUserId(), user->getUserToken(), money, minutes,
                                [&](_msg_user_deposit_resp*& record) { reply = libWebsSockt::adopt(record); });
    // With no reply, or once the window is gone, nothing is stored and no tip is shown, not even a
    // failure one.
    if (!reply || !alive(self)) return;
    storeBalances(*reply);
    m_frame.showToolTip(self, L"您存入保险箱的金额已入账");
}

// Amounts are checked against the box balances, and the box password typed on the page goes with
// the request.
void CWndUseraAcount::takeout() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !sendMsg) return;
    const win::HWND self = GetHWND();
    const int64_t money = AmountOf(m_PaintManager.FindControl(L"edit_take_moeny"));
    const int64_t minutes = AmountOf(m_PaintManager.FindControl(L"edit_take_minute"));
    if (!MovableAmounts(money, minutes, user->getBoxsMoney(), user->getBoxsMinute())) {
        m_frame.showToolTip(self, L"您输入的取款金额有误");
        return;
    }
    std::wstring password = TextOf(m_PaintManager.FindControl(L"edit_boxs_passwd"));
    std::unique_ptr<_msg_user_deposit_resp> reply;
    int replyCode = -1;
    sendMsg->requestUserTakeout(user->getUserId(), user->getUserToken(), money, minutes, password,
                                [&](_msg_user_deposit_resp*& record, int code) {
                                    reply = libWebsSockt::adopt(record);
                                    replyCode = code;
                                });
    WipeText(password);
    if (!alive(self)) return;
    if (replyCode == kWrongBoxPassword) {
        m_frame.showToolTip(self, L"您输入保险箱取款密码错误");
        return;
    }
    // Every nonzero code other than kWrongBoxPassword, and a missing record, return silently.
    if (replyCode != 0 || !reply) return;
    // Only positive amounts float, and they float before the balances are stored.
    if (reply->money > 0) m_frame.floatMoney(reply->money);
    if (reply->integral > 0) m_frame.floatMinute(reply->integral);
    storeBalances(*reply);
    m_frame.showToolTip(self, L"您在保险箱取款的金额已入账");
}
