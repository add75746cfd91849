// Today's lucky-gift records: on page 0 this room's gifts with how often each
// paid 10, 50 and 500 times and the day's total, on page 1 the 500-times
// wins of the whole service. Kept by the popup manager; closing hides it.
#pragma once

#include <cstddef>
#include <string>

#include "controls/DialogWnd.h"
#include "platform/uikit/DialogBuilder.h"
#include "webapi/WebsRecords.h"

namespace ui {
class CControlUI;
class CListUI;
class CTabLayoutUI;
}  // namespace ui

class CWndShowRecord : public CDialogWnd {
public:
    static constexpr int kRecordRowHeight = 52;
    static constexpr int kLotteryRowHeight = 50;

    explicit CWndShowRecord(CAppContext& context);

    void InitWindow() override;

    // This room's records, asked anew (the list emptied first).
    void requestRecords();
    // The whole service's 500-times wins, asked anew.
    void requestStationRecords();
    void selectPage(int page);

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void showRecords(const _msg_room_lottery_resp& reply);
    void showStationRecords(const _msg_room_rate_resp& reply);
    ui::CControlUI* makeRow(ui::CDialogBuilder& builder, const wchar_t* skinFile, int height);
    void setText(ui::CControlUI* row, const wchar_t* name, const std::wstring& text);
    // Says under a list how many entries it left out, if any.
    static void addLeftOutRow(ui::CListUI* list, std::size_t total, int height);

    ui::CTabLayoutUI* m_pages = nullptr;
    ui::CListUI* m_records = nullptr;
    ui::CListUI* m_wins = nullptr;
    ui::CControlUI* m_total = nullptr;
    ui::CControlUI* m_hint = nullptr;
    ui::CControlUI* m_empty = nullptr;
    ui::CDialogBuilder m_recordBuilder;
    ui::CDialogBuilder m_winBuilder;
};
