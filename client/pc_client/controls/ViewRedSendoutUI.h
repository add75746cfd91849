// The red envelopes the user sent, page by page: the amount in ten
// thousands, its kind, when, how many of its parts were grabbed, for whom it
// was, its details link ("btn_resp_info_" + id) and whether it is empty.
#pragma once

#include "controls/ViewEntryListUI.h"
#include "webapi/WebsRecordsRedEnvelope.h"

class CViewRedSendoutUI : public CEntryListViewUI<CViewRedSendoutUI, _tagRedSendoutItems> {
public:
    CViewRedSendoutUI(ui::CPaintManagerUI& manager, CAppContext& context);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

protected:
    std::wstring rows(const std::vector<_tagRedSendoutItems>& entries) const override;
};
