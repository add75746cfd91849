/*
 * Runs the sign-in window. InitWindow binds the skin's controls and starts a connection. Notify
 * sends clicks and edits to the sign-in, saved-login and delete handlers, and the embedded
 * browser's redirects feed the QR sign-in. Both sign-in paths first count the running client
 * copies, then send through the context's message sender and report to the optional waits
 * listener. Combo rows carry each saved user id in their tag, and delete buttons carry it as user
 * data, so picking or deleting maps back to a list entry. The tab layout's page index decides what
 * the user sees.
 */
#include "frame/WndLogin.h"

#include <climits>
#include <cwchar>

#include "controls/WebBrowserUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "config/LoginUserList.h"
#include "core/MachineId.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/MainFrm.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/ComboWnd.h"
#include "platform/uikit/EditUI.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/TabLayoutUI.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/TextCodec.h"

namespace {

constexpr const wchar_t* kCopyLimitText = L"对不起，您登录的账号数量超过最大限制";
constexpr const wchar_t* kConnectingText = L"正在连接服务器，请稍候……";
// Fixed height, in pixels, of each row that buildSavedLoginRow makes.
constexpr int kSavedLoginRowHeight = 44;
// Sign-in kinds of the login request.
constexpr int kLoginStatusOnline = 1;
// Passed as the last argument of sendUserLogin: typed accounts and QR codes sign in as different
// kinds.
constexpr int kLoginTypeAccount = 4;
constexpr int kLoginTypeWechat = 0;

// The decimal number at the start of the text, as the account edit means
// it: 0 when there is none, clamped to the range of an int.
int ParseUserId(const std::wstring& text) {
    // wcstoll skips leading whitespace and stops at the first non-digit. So "12345abc" gives
    // 12345, "abc" or empty gives 0, and "99999999999" is clamped to INT_MAX (2147483647).
    wchar_t* end = nullptr;
    long long value = std::wcstoll(text.c_str(), &end, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Walks parent's subtree with FindControl, stopping at the first control whose name matches. A
// null parent gives null.
ui::CControlUI* FindInside(ui::CControlUI* parent, const std::wstring& name) {
    if (!parent) return nullptr;
    return parent->FindControl(
        [&name](ui::CControlUI* control) { return control->GetName() == name ? control : nullptr; }, ui::UIFIND_ALL);
}

// Looks the control up by name and converts it through GetInterface with the given interface name.
// A name the skin lacks gives null.
template <class Control>
Control* FindAs(ui::CPaintManagerUI& manager, const std::wstring& name, const wchar_t* interfaceName) {
    ui::CControlUI* control = manager.FindControl(name);
    return control ? static_cast<Control*>(control->GetInterface(interfaceName)) : nullptr;
}

}  // namespace

// Default construction binds the window to the process-wide context.
CWndLogin::CWndLogin() : CWndLogin(CAppContext::instance()) {}

CWndLogin::CWndLogin(CAppContext& context) : m_context(context) {}

CWndLogin::~CWndLogin() = default;

std::wstring CWndLogin::GetWindowClassName() const { return L"_LoginWnd"; }

std::wstring CWndLogin::GetSkinFolder() { return L"skin/"; }

std::wstring CWndLogin::GetSkinFile() { return L"WndLogin.xml"; }

// A pointer stays null for any control the skin lacks, and every later use checks it. The browser
// starts blank and reports its navigations here, so BeforeNavigate2 can catch the QR redirect. The
// first connection attempt starts as soon as the controls are bound.
void CWndLogin::InitWindow() {
    m_editPasswd = FindAs<ui::CEditUI>(m_PaintManager, L"btn_edit_passwd", L"Edit");
    m_editAccount = FindAs<ui::CEditUI>(m_PaintManager, L"btn_edit_account", L"Edit");
    m_comboAccount = FindAs<ui::CComboUI>(m_PaintManager, L"btn_combox_account", L"Combo");
    m_optionDelId = FindAs<ui::COptionUI>(m_PaintManager, L"btn_del_id", L"Option");
    m_optionDelAll = FindAs<ui::COptionUI>(m_PaintManager, L"btn_del_all", L"Option");
    m_optionSavePasswd = FindAs<ui::COptionUI>(m_PaintManager, L"btn_save_passwd", L"Option");
    m_tabLoginPage = FindAs<ui::CTabLayoutUI>(m_PaintManager, L"tab_login_page", L"TabLayout");
    m_wechatLogin = FindAs<ui::CWebBrowserUI>(m_PaintManager, L"wechat_login", L"WebBrowser");
    if (m_wechatLogin) {
        m_wechatLogin->SetWebBrowserEventHandler(this);
        m_wechatLogin->Navigate(L"about:blank");
    }
    connectLoginService();
}

// Resets the connecting page to the waiting text with no reconnect button. The waits listener
// hears of the wait before the sender's connect call is made.
void CWndLogin::connectLoginService() {
    selectPage(PageConnecting);
    if (ui::CControlUI* label = m_PaintManager.FindControl(L"lab_connecting")) label->SetText(kConnectingText);
    if (ui::CControlUI* button = m_PaintManager.FindControl(L"btn_reconnect")) button->SetVisible(false);
    if (m_waits) m_waits->awaitGreeting();
    if (CAppSendMsg* sendMsg = m_context.m_pSendMsg) sendMsg->connectLogin();
}

// Closes an open account drop-down first, because it is a separate window and switching pages does
// not close it.
void CWndLogin::showConnectFailure(const std::wstring& text) {
    if (m_comboAccount && m_comboAccount->GetDropWindow()) m_comboAccount->GetDropWindow()->Close(ui::IDCANCEL);
    selectPage(PageConnecting);
    if (ui::CControlUI* label = m_PaintManager.FindControl(L"lab_connecting")) label->SetText(text);
    if (ui::CControlUI* button = m_PaintManager.FindControl(L"btn_reconnect")) button->SetVisible(true);
}

// windowinit applies the configured skin once the layout exists. Every other notification needs a
// sender and is routed by that sender's name and the notification type.
void CWndLogin::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        if (m_context.m_pConfig) ApplyChangeSkin(m_PaintManager, *m_context.m_pConfig);
        return;
    }
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"click") {
        if (name == L"btn_close") {
            closeProgram();
        } else if (name == L"btn_minimize") {
            SendMessage(ui::WM_SYSCOMMAND, ui::SC_MINIMIZE);
        } else if (name == L"btn_user_login") {
            loginTyped();
        } else if (name == L"btn_del_info") {
            onDeleteInfoClicked(msg.pSender);
        } else if (name == L"btn_cancel") {
            selectPage(PageLogin);
        } else if (name == L"btn_confirm") {
            // The delete-confirm page's two options choose between removing the one login whose
            // button was pressed and removing all of them. With neither option selected, confirm
            // does nothing and the page stays.
            if (m_optionDelId && m_optionDelId->IsSelected())
                deleteSavedAccount(false);
            else if (m_optionDelAll && m_optionDelAll->IsSelected())
                deleteSavedAccount(true);
        } else if (name == L"btn_reconnect") {
            connectLoginService();
        } else if (name == L"btn_register") {
            if (CAppPopupMgr* popups = m_context.m_pPopupMgr) popups->showUserRegister(GetHWND());
        } else if (name == L"btn_recover_passwd") {
            if (CAppPopupMgr* popups = m_context.m_pPopupMgr) popups->showFindPasswd(GetHWND());
        } else if (name == L"btn_wechat_login") {
            selectPage(PageWechat);
            if (CAppSendMsg* sendMsg = m_context.m_pSendMsg) sendMsg->sendWechatCode();
        }
    } else if (msg.sType == L"return" && name == L"btn_edit_passwd") {
        loginTyped();
    } else if (msg.sType == L"textchanged" && name == L"btn_edit_account") {
        onAccountTyped();
    } else if (msg.sType == L"itemselect" && name == L"btn_combox_account") {
        onSavedLoginPicked();
    }
}

win::LRESULT CWndLogin::OnSysCommand(win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam, bool& bHandled) {
    // Windows uses the low four bits of the system-command value, so they are masked off before
    // comparing. A close from the system menu or title bar ends the whole program, not just this
    // window.
    if ((wParam & 0xFFF0) == ui::SC_CLOSE) {
        bHandled = true;
        closeProgram();
        return 0;
    }
    return WindowImplBase::OnSysCommand(uMsg, wParam, lParam, bHandled);
}

void CWndLogin::closeProgram() {
    // Both windows close with result 1, then WM_QUIT is posted so the message loop ends.
    Close(1);
    if (g_pMainFrm) g_pMainFrm->Close(1);
    win::PostQuitMessage(0);
}

std::size_t CWndLogin::countClientCopies() const {
    int copies = CountProcessesByName(m_context.getExeFileName());
    // A negative count from CountProcessesByName becomes 0, so a failed count never exceeds the
    // limit.
    return copies > 0 ? static_cast<std::size_t>(copies) : 0;
}

bool CWndLogin::withinCopyLimit() {
    // The count includes this copy. With kMaxClientCopies at 2, a count of 1 or 2 passes and a
    // count of 3 shows the refusal tooltip.
    if (countClientCopies() <= kMaxClientCopies) return true;
    ShowToolTip(GetHWND(), kCopyLimitText);
    return false;
}

// Sends the parsed account id (a non-numeric entry sends 0), the password and the machine id as an
// online account sign-in. The waits listener then hears whether the request went out. Without a
// sender nothing is sent and the listener hears nothing.
void CWndLogin::loginTyped() {
    if (!withinCopyLimit()) return;
    std::wstring password = m_editPasswd ? m_editPasswd->GetText() : std::wstring();
    std::wstring account = m_editAccount ? m_editAccount->GetText() : std::wstring();
    std::wstring machineId = GetMachineId();
    if (CAppSendMsg* sendMsg = m_context.m_pSendMsg) {
        const bool sent = sendMsg->sendUserLogin(ParseUserId(account), password.c_str(), machineId.c_str(),
                                                 kLoginStatusOnline, kLoginTypeAccount);
        if (m_waits) m_waits->signInSent(sent);
    }
    // Overwrites this local copy of the password before it is freed. The edit keeps its own text.
    std::fill(password.begin(), password.end(), L'\0');
}

void CWndLogin::loginWithWechatCode(const std::string& code) {
    // The code is widened with the ANSI code page and sent in the password slot with user id 0.
    std::wstring wideCode = win::AnsiToWide(code);
    if (!withinCopyLimit()) return;
    std::wstring machineId = GetMachineId();
    if (CAppSendMsg* sendMsg = m_context.m_pSendMsg) {
        const bool sent =
            sendMsg->sendUserLogin(0, wideCode.c_str(), machineId.c_str(), kLoginStatusOnline, kLoginTypeWechat);
        if (m_waits) m_waits->signInSent(sent);
    }
    // Wipes the widened copy only; the caller's narrow string is left as it was.
    std::fill(wideCode.begin(), wideCode.end(), L'\0');
}

// For "cb?code=AB12&state=1" the result is "AB12". Without a following '&' the code runs to the
// end. "code=&x" gives an empty string, which BeforeNavigate2 treats as no code.
std::string CWndLogin::ParseWechatCode(const std::string& url) {
    static const std::string kKey = "code=";
    std::size_t start = url.find(kKey);
    if (start == std::string::npos) return {};
    start += kKey.size();
    std::size_t end = url.find('&', start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void CWndLogin::BeforeNavigate2(ui::CWebBrowserUI* browser, const std::wstring& url, bool& cancel) {
    // Only navigations of the QR browser are examined. Other browsers, and QR navigations without
    // a code, proceed untouched.
    if (!browser || browser != m_wechatLogin) return;
    std::string code = ParseWechatCode(win::WideToAnsi(url));
    if (code.empty()) return;
    // Cancelling keeps the redirect target from loading; the code alone is needed to sign in.
    cancel = true;
    loginWithWechatCode(code);
}

void CWndLogin::fillAccount(int userid, const std::wstring& password) {
    if (m_editAccount) m_editAccount->SetText(std::to_wstring(userid));
    if (m_editPasswd) m_editPasswd->SetText(password);
}

void CWndLogin::selectPage(Page page) {
    if (m_tabLoginPage) m_tabLoginPage->SelectItem(page);
}

// loginmodel 1 marks a login saved with its password: the save option is ticked and the password
// is filled. For any other value, or null, the option is cleared and the password edit emptied.
void CWndLogin::showSavedLogin(const _tagLoginUserItems* item) {
    bool keepsPassword = item && item->loginmodel == 1;
    if (m_optionSavePasswd) m_optionSavePasswd->Selected(keepsPassword);
    if (m_editPasswd) m_editPasswd->SetText(keepsPassword ? item->userpasswd : std::wstring());
}

void CWndLogin::onAccountTyped() {
    // An empty account edit parses to 0. The scan takes the first saved entry with that id, and no
    // match clears the fields through showSavedLogin(nullptr).
    int userid = ParseUserId(m_editAccount ? m_editAccount->GetText() : std::wstring());
    const _tagLoginUserItems* found = nullptr;
    for (const _tagLoginUserItems* item : m_context.getLoginUsers().copyTo()) {
        if (item->userid == userid) {
            found = item;
            break;
        }
    }
    showSavedLogin(found);
}

void CWndLogin::onSavedLoginPicked() {
    if (!m_comboAccount) return;
    // The selected row's tag holds the user id that buildSavedLoginRow stored. A tag with no
    // matching saved entry changes nothing.
    ui::CControlUI* row = m_comboAccount->GetItemAt(m_comboAccount->GetCurSel());
    if (!row) return;
    // The id went into the tag as its unsigned bits, so this cast restores negative ids too: -5
    // was stored as 4294967291 and comes back as -5.
    int userid = static_cast<int>(row->GetTag());
    for (const _tagLoginUserItems* item : m_context.getLoginUsers().copyTo()) {
        if (item->userid != userid) continue;
        if (m_editAccount) m_editAccount->SetText(std::to_wstring(item->userid));
        showSavedLogin(item);
        return;
    }
}

void CWndLogin::onDeleteInfoClicked(ui::CControlUI* button) {
    // The button's user data holds the id text that buildSavedLoginRow wrote. The id is kept until
    // confirm, so deleteSavedAccount knows which login to remove.
    m_deleteUserId = ParseUserId(button->GetUserData());
    // A press inside the dropped-down list: the list goes with the page.
    if (m_comboAccount && m_comboAccount->GetDropWindow()) m_comboAccount->GetDropWindow()->Close(ui::IDCANCEL);
    selectPage(PageDeleteConfirm);
}

// The first call parses WndViewitem.xml into m_rowBuilder, and later calls reuse the parsed
// document. If the layout yields nothing, the bare row is still returned and added. Otherwise the
// id, name and head image are written into the named children; headid 7 gives the photo path plus
// "7_3.png".
ui::CControlUI* CWndLogin::buildSavedLoginRow(const _tagLoginUserItems& item) {
    auto* row = new ui::CListContainerElementUI();
    row->SetFixedHeight(kSavedLoginRowHeight);
    row->SetPadding(m_rowMargin);
    // The id goes through unsigned, so a negative id becomes a fixed 32-bit pattern instead of
    // sign-extending into the pointer-sized tag.
    row->SetTag(static_cast<uintptr_t>(static_cast<unsigned>(item.userid)));
    ui::CControlUI* content = m_rowBuilder.HasDocument()
                                  ? m_rowBuilder.Create(this, &m_PaintManager, row)
                                  : m_rowBuilder.Create(L"WndViewitem.xml", this, &m_PaintManager, row);
    if (!content) return row;
    content->SetTag(row->GetTag());
    std::wstring id = std::to_wstring(item.userid);
    if (ui::CControlUI* label = FindInside(row, L"lab_user_id")) label->SetText(id);
    if (ui::CControlUI* label = FindInside(row, L"lab_user_name")) label->SetText(item.username);
    if (ui::CControlUI* head = FindInside(row, L"lab_user_head"))
        head->SetBkImage(m_context.getRoute().getPhotoPath() + std::to_wstring(item.headid) + L"_3.png");
    if (ui::CControlUI* button = FindInside(row, L"btn_del_info")) {
        button->SetUserData(id);
        // While the list is dropped down its rows belong to the drop-down
        // window, which does not hear their buttons: take the press here.
        button->OnEvent.Add([this, button](ui::TEventUI& event) {
            // Acts only on a mouse-up inside the enabled button while its row is managed by
            // another window's manager. It then raises "click" through this window so Notify's
            // btn_del_info branch runs, and returns false. Presses handled by this window pass
            // through with true.
            if (event.Type == ui::UIEVENT_BUTTONUP && button->GetManager() != &m_PaintManager && button->IsEnabled() &&
                button->GetPos().Contains(event.ptMouse)) {
                m_PaintManager.SendNotify(button, L"click");
                return false;
            }
            return true;
        });
    }
    return row;
}

void CWndLogin::loadSavedAccounts() {
    if (!m_comboAccount) return;
    // The old rows go first, so each refill starts from an empty combo.
    m_comboAccount->RemoveAll();
    CLoginUserList::Entries entries = m_context.getLoginUsers().copyTo();
    // With no saved logins, both edits and the save-password option are cleared instead of keeping
    // stale values.
    if (entries.empty()) {
        if (m_editPasswd) m_editPasswd->SetText(L"");
        if (m_editAccount) m_editAccount->SetText(L"");
        if (m_optionSavePasswd) m_optionSavePasswd->Selected(false);
        return;
    }
    for (const _tagLoginUserItems* item : entries) m_comboAccount->Add(buildSavedLoginRow(*item));
    // The first saved login becomes the combo's selection.
    m_comboAccount->SelectItem(0);
}

void CWndLogin::deleteSavedAccount(bool all) {
    // Goes back to the login page whatever the outcome. A clear or removal that reports false
    // skips the save and the refill. Otherwise the config writes the list and the combo is
    // rebuilt.
    selectPage(PageLogin);
    CLoginUserList& logins = m_context.getLoginUsers();
    bool removed = all ? logins.clear() : logins.removeUser(m_deleteUserId);
    if (!removed) return;
    if (m_context.m_pConfig) m_context.m_pConfig->saveUserXml();
    loadSavedAccounts();
}
