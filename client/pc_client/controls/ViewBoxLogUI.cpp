/*
 * Builds the class-wide box log layout: one tile row per entry, up to shownrows::kMaxRows, plus a
 * notice for the entries left out. The result goes into s_layout.
 */
#include "controls/ViewBoxLogUI.h"

#include "controls/LogViewUI.h"
#include "controls/ShownRows.h"

CViewBoxLogUI::CViewBoxLogUI(ui::CPaintManagerUI& manager) : CClassLayoutViewUI(manager) {}

std::wstring CViewBoxLogUI::GetClass() const { return L"ViewBoxLogUI"; }

void* CViewBoxLogUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewBoxLog") return this;
    return CClassLayoutViewUI::GetInterface(name);
}

void CViewBoxLogUI::buildLayout(const std::list<_tagBoxsLogItems>& entries, const itemview::Continuation& done) {
    std::wstring rows;
    std::size_t shown = 0;
    for (const _tagBoxsLogItems& entry : entries) {
        // The count is compared before it is incremented, so exactly kMaxRows entries are shown at
        // most.
        if (shown++ == shownrows::kMaxRows) break;
        // A set status picks the deposit label, otherwise the withdrawal label; each of the first
        // three cells is 80 wide.
        rows += logrow::row({{entry.status ? L"存款" : L"取款", 80},
                             logrow::figure(entry.boxmoney, 80),
                             logrow::figure(entry.boxminute, 80),
                             {entry.createtime}});
    }
    const std::wstring notice = shownrows::leftOutNotice(shownrows::leftOut(entries.size()));
    const std::wstring tiles = logrow::tiles(L"380,29", rows);
    // The vertical wrapper is added only when a notice has to follow the tiles.
    s_layout = itemview::document(notice.empty() ? tiles : L"<VerticalLayout>" + tiles + notice + L"</VerticalLayout>");
    // Completion is reported synchronously and always as success.
    if (done) done(true);
}
