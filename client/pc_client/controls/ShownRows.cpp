/*
 * Builds the line shown under a capped list, either as layout text or as a list row. Both return
 * an empty result when count is zero, so leftOut's result can be passed straight in.
 */
#include "controls/ShownRows.h"

#include "platform/uikit/ListUI.h"

namespace shownrows {

std::wstring leftOutText(std::size_t count) { return L"另有 " + std::to_wstring(count) + L" 条未显示"; }

std::wstring leftOutNotice(std::size_t count) {
    if (count == 0) return {};
    return L"<Label name=\"label_rows_left_out\" height=\"24\" align=\"center\" textcolor=\"#FF999999\" text=\"" +
           leftOutText(count) + L"\"/>";
}

ui::CControlUI* leftOutRow(std::size_t count, int height) {
    if (count == 0) return nullptr;
    auto* row = new ui::CListLabelElementUI;
    row->SetName(L"label_rows_left_out");
    row->SetFixedHeight(height);
    row->SetText(leftOutText(count));
    return row;
}

}  // namespace shownrows
