/*
 * Turns gift log entries into the view's row text: each entry becomes one row of five columns, the
 * rows sit in tiles, and a notice built from the entry count follows. buildLayout sets that text
 * as the layout and calls the continuation; reloadItems hands the same text to reloadRows.
 */
#include "controls/ViewPropLogUI.h"

#include <cstddef>

#include "controls/ShownRows.h"

namespace {

constexpr const wchar_t* kTileSize = L"496,29";

}  // namespace

CViewPropLogUI::CViewPropLogUI(ui::CPaintManagerUI& manager) : CLogViewUI(manager) {}

std::wstring CViewPropLogUI::GetClass() const { return L"ViewPropLogUI"; }

void* CViewPropLogUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewPropLog") return this;
    return CLogViewUI::GetInterface(name);
}

std::wstring CViewPropLogUI::rows(const std::list<_tagPropLogItems>& entries) {
    std::wstring text;
    std::size_t shown = 0;
    for (const _tagPropLogItems& entry : entries) {
        // The post-increment compares before counting, so at most kMaxRows entries become rows;
        // with a limit of 2, the third entry and all after it are skipped.
        if (shown++ == shownrows::kMaxRows) break;
        text += logrow::row({{entry.propname, 90},
                             {entry.propunit, 80},
                             logrow::figure(entry.propprice, 90),
                             {entry.userid == 0 ? L"所有用户" : std::to_wstring(entry.userid), 90},
                             {entry.createtime}});
    }
    return logrow::tiles(kTileSize, text) + shownrows::leftOutNotice(shownrows::leftOut(entries.size()));
}

void CViewPropLogUI::buildLayout(const std::list<_tagPropLogItems>& entries, const itemview::Continuation& done) {
    setLayout(rows(entries));
    if (done) done(true);
}

void CViewPropLogUI::reloadItems(const std::list<_tagPropLogItems>& entries, const itemview::Continuation& done) {
    reloadRows(rows(entries), done);
}
