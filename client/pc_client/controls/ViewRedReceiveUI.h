// The red envelopes the user grabbed, page by page: who sent each, its kind,
// when, how much the user got, and its details link ("btn_resp_info_" + id).
#pragma once

#include "controls/ViewEntryListUI.h"
#include "webapi/WebsRecordsRedEnvelope.h"

class CViewRedReceiveUI : public CEntryListViewUI<CViewRedReceiveUI, _tagRedReceiveItems> {
public:
    CViewRedReceiveUI(ui::CPaintManagerUI& manager, CAppContext& context);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

protected:
    std::wstring rows(const std::vector<_tagRedReceiveItems>& entries) const override;
};
