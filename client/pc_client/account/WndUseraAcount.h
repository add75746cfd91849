// The signed-in user's account: his wealth and times, the strong box, his
// noble standing with this month's recharges, the gifts he received and
// sent (a page at a time) and his recharge log, each asked from the web
// service when its page is chosen. Run modally; closes with 2.
//
// The strong box needs a bound phone and a box password: without a phone
// its page leads to the personal data; with a phone but no password it sets
// one with an SMS code; then it moves money and minutes in and out, shows
// its log and changes its password.
#pragma once

#include <cstdint>
#include <string>

#include "account/CodeCountdown.h"
#include "controls/DialogWnd.h"

class IAccountFrame;
class CViewBoxLogUI;
class CViewPayLogUI;
class CViewPropLogUI;
class CUserObj;
struct _msg_user_deposit_resp;

namespace ui {
class CComboUI;
class CControlUI;
class CEditUI;
class CTabLayoutUI;
}  // namespace ui

class CWndUseraAcount : public CDialogWnd {
public:
    enum Page { PageWealth = 0, PageBox = 1, PageNoble = 2, PageReceived = 3, PageSent = 4, PagePayLog = 5 };
    enum BoxPage { BoxBindFirst = 0, BoxSetPassword = 1, BoxOpen = 2 };
    enum BoxInnerPage { BoxBalances = 0, BoxLog = 1, BoxPassword = 2 };
    // Said when a log's reply was refused or could not be read; the list
    // keeps what it showed.
    static constexpr const wchar_t* kUnreadableLog = L"记录读取失败，请稍后重试";

    // `frame` must outlive the window.
    CWndUseraAcount(CAppContext& context, IAccountFrame& frame);
    ~CWndUseraAcount() override;

    void InitWindow() override;
    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;

    // The note and unit names, then the wealth page.
    virtual void loadAccount();
    // Fills a page (Page) from the service; the caller shows it.
    virtual void selectPage(int page);
    // Fills a page of the open strong box (BoxInnerPage).
    virtual void selectBoxPage(int page);

    // A gift log's paging: the page shown (from 0) and the page count the
    // first reply gave.
    struct GiftLog {
        int pageCount = 0;
        int page = 0;
        bool built = false;
        CViewPropLogUI* view = nullptr;
        ui::CControlUI* pagesLabel = nullptr;
        ui::CControlUI* pageLabel = nullptr;
    };
    const GiftLog& receivedLog() const { return m_received; }
    const GiftLog& sentLog() const { return m_sent; }
    const CCodeCountdown& countdown() const { return m_countdown; }

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    void onTimer(ui::WPARAM timerId, ui::LPARAM lParam, bool& handled) override;

private:
    // Account pages.
    void requestWealth();
    void showNoble();
    void requestRelegation();
    void setRelegationLabel(const wchar_t* name, const std::wstring& text);
    // Asks for `page` of the log; it becomes the log's page when the reply
    // comes.
    void requestGiftLog(GiftLog& log, bool received, int page);
    void turnGiftPage(GiftLog& log, bool received, int step);
    void requestPayLog();
    void selectPageOption(int page);

    // Strong box.
    void selectBoxPages();
    void showBoxBalances();
    void requestBoxLog();
    void sendPhoneCode();
    void setBoxPassword();
    void changeBoxPassword();
    // The typed code and the two passwords checked, then the password sent;
    // the serviceCode of the reply, -1 when nothing was sent.
    int sendBoxPassword(ui::CEditUI* code, ui::CEditUI* password, ui::CEditUI* confirm);
    void fillQuickAmount(const std::wstring& button);
    void deposit();
    void takeout();
    void storeBalances(const _msg_user_deposit_resp& reply);
    void showMovePanel(bool deposit, bool takeout);

    bool alive(win::HWND self) const;

    // Says, over this window while it lives, that a log could not be read.
    void tellUnreadableLog(win::HWND self, bool answered);

    IAccountFrame& m_frame;
    CCodeCountdown m_countdown{*this};
    GiftLog m_received;
    GiftLog m_sent;
    bool m_payLogBuilt = false;
    bool m_boxLogBuilt = false;

    ui::CTabLayoutUI* m_pages = nullptr;
    ui::CTabLayoutUI* m_boxPages = nullptr;
    ui::CTabLayoutUI* m_boxInnerPages = nullptr;
    ui::CComboUI* m_payPeriod = nullptr;
    CViewPayLogUI* m_payLog = nullptr;
    CViewBoxLogUI* m_boxLog = nullptr;
};
