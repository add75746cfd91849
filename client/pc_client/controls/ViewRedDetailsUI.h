// Who grabbed one red envelope, how much and when.
#pragma once

#include "controls/ViewEntryListUI.h"
#include "webapi/WebsRecordsRedEnvelope.h"

class CViewRedDetailsUI : public CEntryListViewUI<CViewRedDetailsUI, _tagRedGrabItems> {
public:
    CViewRedDetailsUI(ui::CPaintManagerUI& manager, CAppContext& context);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

protected:
    // Overrides the base list view's row builder. An empty entries vector still yields an empty
    // tile grid with its scroll bar.
    std::wstring rows(const std::vector<_tagRedGrabItems>& entries) const override;
};
