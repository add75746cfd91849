// The recharge offers as a grid of options, "btn_pay_id_" + the offer's id
// in the group "user_pay_items": the money it buys over its price. The
// offer with id 1 starts chosen.
#pragma once

#include <list>

#include "controls/ItemView.h"
#include "webapi/WebsRecordsPayment.h"

class CAppContext;

class CViewUserPayUI : public CClassLayoutViewUI<CViewUserPayUI> {
public:
    explicit CViewUserPayUI(ui::CPaintManagerUI& manager);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // The class-wide text from `entries`, the money named as the
    // configuration of `context` names it; then `done` (true).
    static void buildLayout(CAppContext& context, const std::list<_tagAppPayItems>& entries,
                            const itemview::Continuation& done);
};
