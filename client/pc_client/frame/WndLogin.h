// The modal sign-in window: connects the login channel, offers the saved
// logins for a one-click sign-in, signs in with a typed account id and
// password or through the QR page of the WeChat login service, and deletes
// saved logins. The main frame receives the results, switches the pages of
// "tab_login_page" and closes the window when the hall opens.
#pragma once

#include <cstddef>
#include <string>

#include "account/AccountFrame.h"
#include "controls/WebBrowserEventHandler.h"
#include "platform/uikit/WindowImplBase.h"

class CAppContext;
struct _tagLoginUserItems;

namespace ui {
class CComboUI;
class CControlUI;
class CEditUI;
class COptionUI;
class CTabLayoutUI;
class CWebBrowserUI;
}  // namespace ui

// Told when the login window starts to wait for the login service.
class ILoginWaits {
public:
    // A connection to the login service is being made; the greeting is due.
    virtual void awaitGreeting() = 0;
    // A sign-in request went out (sent false: there was no connection).
    virtual void signInSent(bool sent) = 0;

protected:
    ~ILoginWaits() = default;
};

class CWndLogin : public ui::WindowImplBase, public ui::CWebBrowserEventHandler, public ILoginAccount {
public:
    // The pages of "tab_login_page".
    enum Page { PageConnecting = 0, PageLogin = 1, PageDeleteConfirm = 2, PageWechat = 3 };

    // Copies of the client that may run at the same time; one more is refused.
    static constexpr std::size_t kMaxClientCopies = 2;

    // The window uses the services of `context` (the process's context by
    // default), which must outlive it.
    CWndLogin();
    explicit CWndLogin(CAppContext& context);
    ~CWndLogin() override;

    std::wstring GetWindowClassName() const override;
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    win::LRESULT OnSysCommand(win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam, bool& bHandled) override;

    // Who hears of the waits; set before the window is created.
    void setWaits(ILoginWaits* waits) { m_waits = waits; }
    // Page 0 with "正在连接服务器，请稍候……", and a new connection.
    void connectLoginService();
    // Page 0 with the failure's text and the reconnect button.
    void showConnectFailure(const std::wstring& text);

    // Refills the saved-login combo from the saved-login list.
    void loadSavedAccounts();
    // Writes a freshly registered account into the edits.
    void fillAccount(int userid, const std::wstring& password) override;

    // Signs in with the typed account id and password.
    void loginTyped();
    // Signs in with the code of the QR page's redirect (ANSI code page).
    void loginWithWechatCode(const std::string& code);
    // Deletes all saved logins, or the one whose delete button was pressed
    // last, writes User.xml and refills the combo.
    void deleteSavedAccount(bool all);

    // The text after the first "code=" up to the next '&' or the end; empty
    // when there is no "code=".
    static std::string ParseWechatCode(const std::string& url);

    // The QR pane.
    void BeforeNavigate2(ui::CWebBrowserUI* browser, const std::wstring& url, bool& cancel) override;

protected:
    // How many copies of the client this user runs now (this one included).
    virtual std::size_t countClientCopies() const;
    // Ends the program: the login window, the main frame and the loop.
    virtual void closeProgram();

private:
    // Shows the refusal and returns false when too many copies run.
    bool withinCopyLimit();
    void showSavedLogin(const _tagLoginUserItems* item);
    void onAccountTyped();
    void onSavedLoginPicked();
    void selectPage(Page page);
    void onDeleteInfoClicked(ui::CControlUI* button);
    // Rows of the saved-login combo, built from one parsed layout.
    ui::CControlUI* buildSavedLoginRow(const _tagLoginUserItems& item);

    CAppContext& m_context;
    ILoginWaits* m_waits = nullptr;
    ui::CEditUI* m_editPasswd = nullptr;
    ui::CEditUI* m_editAccount = nullptr;
    ui::CComboUI* m_comboAccount = nullptr;
    ui::COptionUI* m_optionDelId = nullptr;
    ui::COptionUI* m_optionDelAll = nullptr;
    ui::COptionUI* m_optionSavePasswd = nullptr;
    ui::CTabLayoutUI* m_tabLoginPage = nullptr;
    ui::CWebBrowserUI* m_wechatLogin = nullptr;
    // Margins of every saved-login row.
    ui::Rect m_rowMargin{1, 1, 1, 0};
    // The saved login whose delete button was pressed last.
    int m_deleteUserId = 0;
    ui::CDialogBuilder m_rowBuilder;
};
