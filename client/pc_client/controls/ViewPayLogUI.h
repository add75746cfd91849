// The recharge log of the account window: per recharge its order, money,
// price, time and whether it was paid.
#pragma once

#include <vector>

#include "controls/LogViewUI.h"
#include "webapi/WebsRecordsBoxAndPay.h"

class CViewPayLogUI : public CLogViewUI<CViewPayLogUI> {
public:
    explicit CViewPayLogUI(ui::CPaintManagerUI& manager);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // The class-wide text from `entries`; then `done` (true).
    static void buildLayout(const std::vector<_tagPayLogItems>& entries, const itemview::Continuation& done);
    // The rows of a loaded view replaced by `entries`; nothing before.
    void reloadItems(const std::vector<_tagPayLogItems>& entries, const itemview::Continuation& done);

    static std::wstring rows(const std::vector<_tagPayLogItems>& entries);
};
