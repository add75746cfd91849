// The strong box's log in the account window: per movement whether it went
// in or out, the money and the minutes moved and its time.
#pragma once

#include <list>

#include "controls/ItemView.h"
#include "webapi/WebsRecordsBoxAndPay.h"

class CViewBoxLogUI : public CClassLayoutViewUI<CViewBoxLogUI> {
public:
    explicit CViewBoxLogUI(ui::CPaintManagerUI& manager);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // The class-wide text from `entries`; then `done` (true).
    static void buildLayout(const std::list<_tagBoxsLogItems>& entries, const itemview::Continuation& done);
};
