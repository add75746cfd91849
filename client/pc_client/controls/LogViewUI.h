// What the account logs' views share: one row style (cells of one colour,
// centred, over a thin separator), and a view whose class-wide layout holds
// a tile layout of rows inside its "view_container", replaced whole when new
// entries come.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "controls/ItemView.h"

namespace logrow {

struct Cell {
    Cell(std::wstring text, int width = 0, std::wstring colour = {})
        : text(std::move(text)), width(width), colour(std::move(colour)) {}

    std::wstring text;    // plain text, escaped when written
    int width;            // 0: the cell takes what is left
    std::wstring colour;  // empty: the row's colour
    bool whole = false;   // drawn smaller rather than cut when too wide
};

// A cell of a number in decimal, shown whole however wide it is.
Cell figure(std::int64_t value, int width);

// One tile: the row of cells and its separator.
std::wstring row(const std::vector<Cell>& cells);
// A tile layout of `rows` with tiles of `itemSize` ("w,h") and a vertical
// scroll bar.
std::wstring tiles(const std::wstring& itemSize, const std::wstring& rows);

}  // namespace logrow

// A log view whose rows sit in a tile layout inside "view_container":
// buildLayout composes the class-wide text, reloadItems replaces the tile
// layout of a loaded view.
template <class View>
class CLogViewUI : public CItemViewUI {
public:
    static const std::wstring& layoutText() { return s_layout; }

protected:
    explicit CLogViewUI(ui::CPaintManagerUI& manager) : CItemViewUI(manager, L"view_container", true) {}
    const std::wstring& classText() const override { return s_layout; }
    static void setLayout(const std::wstring& tileLayout) {
        s_layout = itemview::document(L"<VerticalLayout name=\"view_container\">" + tileLayout + L"</VerticalLayout>");
    }

    static inline std::wstring s_layout;
};
