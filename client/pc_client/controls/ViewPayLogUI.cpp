/*
 * Builds the recharge log's rows text. rows turns each entry into a log row of order id, money,
 * pay amount, time and status, then wraps the rows in tiles followed by a notice of how many
 * entries were left out. buildLayout stores this as the class-wide text, and reloadItems swaps it
 * into a loaded view.
 */
#include "controls/ViewPayLogUI.h"

#include <cstddef>

#include "controls/ShownRows.h"

namespace {

constexpr const wchar_t* kTileSize = L"490,29";
constexpr const wchar_t* kStatusColour = L"#FF2396DA";

}  // namespace

CViewPayLogUI::CViewPayLogUI(ui::CPaintManagerUI& manager) : CLogViewUI(manager) {}

std::wstring CViewPayLogUI::GetClass() const { return L"ViewPayLogUI"; }

void* CViewPayLogUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewPayLog") return this;
    return CLogViewUI::GetInterface(name);
}

std::wstring CViewPayLogUI::rows(const std::vector<_tagPayLogItems>& entries) {
    std::wstring text;
    std::size_t shown = 0;
    for (const _tagPayLogItems& entry : entries) {
        // The post-increment lets exactly kMaxRows entries through: the check first fails on the
        // entry after them, and the loop breaks there.
        if (shown++ == shownrows::kMaxRows) break;
        text += logrow::row({{entry.orderid, 100},
                             logrow::figure(entry.moneynumber, 80),
                             logrow::figure(entry.paynumber, 80),
                             {entry.createtime},
                             {entry.status ? L"支付成功" : L"支付失败", 80, kStatusColour}});
    }
    return logrow::tiles(kTileSize, text) + shownrows::leftOutNotice(shownrows::leftOut(entries.size()));
}

void CViewPayLogUI::buildLayout(const std::vector<_tagPayLogItems>& entries, const itemview::Continuation& done) {
    setLayout(rows(entries));
    if (done) done(true);
}

void CViewPayLogUI::reloadItems(const std::vector<_tagPayLogItems>& entries, const itemview::Continuation& done) {
    reloadRows(rows(entries), done);
}
