/*
 * Composes layout text for the log views: a row of label cells over a separator, a number cell,
 * and the tile layout that holds the rows.
 */
#include "controls/LogViewUI.h"

namespace logrow {

namespace {

constexpr const wchar_t* kRowColour = L"#FF74787B";
constexpr const wchar_t* kSeparatorColour = L"#FFF1F5F8";

}  // namespace

// The tile holds the row and its separator, so each entry takes one tile.
std::wstring row(const std::vector<Cell>& cells) {
    std::wstring text = L"<VerticalLayout><HorizontalLayout height=\"28\">";
    for (const Cell& cell : cells) {
        text += L"<Label";
        // A width of 0 writes no width attribute, so the label takes what the row leaves; an empty
        // colour falls back to the row colour.
        if (cell.width > 0) text += L" width=\"" + std::to_wstring(cell.width) + L"\"";
        text += L" textcolor=\"" + (cell.colour.empty() ? std::wstring(kRowColour) : cell.colour) +
                L"\" align=\"center\"" + (cell.whole ? L" shrinktofit=\"true\"" : L"") + L" text=\"" +
                itemview::escape(cell.text) + L"\"/>";
    }
    return text + L"</HorizontalLayout><Control height=\"1\" bkcolor=\"" + kSeparatorColour + L"\"/></VerticalLayout>";
}

Cell figure(std::int64_t value, int width) {
    // Number cells get shrinktofit, so a long figure stays whole.
    Cell cell(std::to_wstring(value), width);
    cell.whole = true;
    return cell;
}

std::wstring tiles(const std::wstring& itemSize, const std::wstring& rows) {
    return L"<TileLayout itemsize=\"" + itemSize + L"\" vscrollbar=\"true\">" + rows + L"</TileLayout>";
}

}  // namespace logrow
