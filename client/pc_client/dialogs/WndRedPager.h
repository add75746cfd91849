// The room's red envelope window: the form that sends an envelope into the
// room, the pages of envelopes the user received and sent, and who grabbed
// one envelope. Kept by the popup manager; closing only hides it. What a
// send brings back arrives at the main frame as the room's push.
#pragma once

#include <cstdint>
#include <string>

#include "controls/DialogWnd.h"

class CViewRedDetailsUI;
class CViewRedReceiveUI;
class CViewRedSendoutUI;
class IRedPagerHost;
struct _msg_red_details_resp;
struct _msg_red_receive_log_resp;
struct _msg_red_sendout_log_resp;

namespace ui {
class CComboUI;
class CControlUI;
class CTabLayoutUI;
}  // namespace ui

class CWndRedPager : public CDialogWnd {
public:
    // Pages of the window and of its logs.
    enum Page { PageForm = 0, PageSent = 1, PageLogs = 2, PageDetails = 3 };
    enum Log { LogReceived = 0, LogSent = 1 };
    // Envelope kinds: random shares or equal ones.
    enum Kind { KindPlain = 0, KindLucky = 1 };
    // The form takes the amount in units of this many coins.
    static constexpr std::int64_t kAmountUnit = 10000;
    // Shown in a log's place when it did not come or could not be read.
    static constexpr const wchar_t* kUnreadableLog = L"红包记录读取失败，请稍后重试";
    // Shown in an empty log's place.
    static constexpr const wchar_t* kNoReceivedLog = L"还没有收到红包";
    static constexpr const wchar_t* kNoSentLog = L"还没有发出红包";

    // `context` and `host` must outlive the window.
    CWndRedPager(CAppContext& context, IRedPagerHost& host);

    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;
    void InitWindow() override;

    void selectTab(int page);
    void selectRecordTab(int page);
    // Asks for one envelope's grabs; the details page shows once they arrive.
    void requestDetails(int envelopeId);
    // Shows the record tab of `log` and asks for its current page.
    void showLog(int log);
    // Sends the form's envelope, when the user has the money for it.
    void sendEnvelope();

    void onReceiveLogReply(const _msg_red_receive_log_resp& reply);
    void onSendoutLogReply(const _msg_red_sendout_log_resp& reply);
    void onDetailsReply(const _msg_red_details_resp& reply);

    int kind() const { return m_kind; }
    int pageOf(int log) const { return log == LogSent ? m_sentPage : m_receivedPage; }

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    // A field holds a positive whole number, else the box and `reset`.
    bool checkField(ui::CControlUI* field, const wchar_t* complaint, const wchar_t* reset);
    void turnPage(int step);
    void setText(ui::CControlUI* control, const std::wstring& text);

    IRedPagerHost& m_host;
    int m_hasMore = 0;
    int m_kind = KindLucky;
    int m_receivedPage = 0;
    int m_sentPage = 0;
    bool m_receivedBuilt = false;
    bool m_sentBuilt = false;
    bool m_detailsBuilt = false;
    ui::CTabLayoutUI* m_pages = nullptr;
    ui::CTabLayoutUI* m_recordPages = nullptr;
    ui::CComboUI* m_personnel = nullptr;
    ui::CControlUI* m_money = nullptr;
    ui::CControlUI* m_number = nullptr;
    ui::CControlUI* m_userName = nullptr;
    ui::CControlUI* m_numberLabel = nullptr;
    ui::CControlUI* m_createTime = nullptr;
    CViewRedReceiveUI* m_received = nullptr;
    CViewRedSendoutUI* m_sent = nullptr;
    CViewRedDetailsUI* m_details = nullptr;
};
