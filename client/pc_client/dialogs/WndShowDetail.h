// The gifts the user received and sent during this run: one row per other
// user and gift with its count and value, and a total row under them. A
// click on a row makes its user the chat and gift target; "btn_show_clear"
// forgets the gifts. Kept by the popup manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/DialogWnd.h"
#include "platform/uikit/DialogBuilder.h"

namespace ui {
class CListUI;
class COptionUI;
class CTabLayoutUI;
}  // namespace ui

struct _tagGiftTallyItems;
class IGiftWindowsHost;

class CWndShowDetail : public CDialogWnd {
public:
    static constexpr int kRowHeight = 21;

    // `host` must outlive the window.
    CWndShowDetail(CAppContext& context, IGiftWindowsHost& host);
    ~CWndShowDetail() override;

    void InitWindow() override;

    // The received gifts on the first page, which is shown.
    void showDetails();
    // The sent gifts on the second page's list.
    void showSent();

    bool isShown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    using Lines = std::vector<std::shared_ptr<_tagGiftTallyItems>>;
    void fillList(ui::CListUI* list, Lines lines, int64_t total, const wchar_t* moneyLabel);
    void addRow(ui::CListUI* list, const std::shared_ptr<_tagGiftTallyItems>& line, const wchar_t* moneyLabel);
    void fillRow(ui::CControlUI* row, const _tagGiftTallyItems& line, const wchar_t* moneyLabel);
    void emptyList(ui::CListUI* list);

    IGiftWindowsHost& m_host;
    bool m_shown = false;
    ui::CTabLayoutUI* m_pages = nullptr;
    ui::COptionUI* m_receivedTab = nullptr;
    ui::CListUI* m_received = nullptr;
    ui::CListUI* m_sent = nullptr;
    ui::CDialogBuilder m_rowBuilder;
    // The lines the rows show, kept while they are listed.
    Lines m_receivedLines;
    Lines m_sentLines;
};
