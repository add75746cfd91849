// The gift log of the account window: per gift its name, unit, price, the
// other user ("所有用户" for a gift to all) and its time.
#pragma once

#include <list>

#include "controls/LogViewUI.h"
#include "webapi/WebsRecords.h"

class CViewPropLogUI : public CLogViewUI<CViewPropLogUI> {
public:
    explicit CViewPropLogUI(ui::CPaintManagerUI& manager);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // The class-wide text from `entries`; then `done` (true).
    static void buildLayout(const std::list<_tagPropLogItems>& entries, const itemview::Continuation& done);
    // The rows of a loaded view replaced by `entries`; nothing before.
    void reloadItems(const std::list<_tagPropLogItems>& entries, const itemview::Continuation& done);

    static std::wstring rows(const std::list<_tagPropLogItems>& entries);
};
