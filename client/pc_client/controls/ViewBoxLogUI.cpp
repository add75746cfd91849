#include "controls/ViewBoxLogUI.h"

#include "controls/LogViewUI.h"

CViewBoxLogUI::CViewBoxLogUI(ui::CPaintManagerUI& manager) : CClassLayoutViewUI(manager) {}

std::wstring CViewBoxLogUI::GetClass() const { return L"ViewBoxLogUI"; }

void* CViewBoxLogUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewBoxLog") return this;
    return CClassLayoutViewUI::GetInterface(name);
}

void CViewBoxLogUI::buildLayout(const std::list<_tagBoxsLogItems>& entries, const itemview::Continuation& done) {
    std::wstring rows;
    for (const _tagBoxsLogItems& entry : entries) {
        rows += logrow::row({{entry.status ? L"存款" : L"取款", 80},
                             {std::to_wstring(entry.boxmoney), 80},
                             {std::to_wstring(entry.boxminute), 80},
                             {entry.createtime}});
    }
    s_layout = itemview::document(logrow::tiles(L"380,29", rows));
    if (done) done(true);
}
