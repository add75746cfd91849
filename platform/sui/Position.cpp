/*
 * Turns a "pos" attribute's text into an SPosition, and at layout time into a rectangle. ParsePos
 * splits the text at commas and hands each part to ParseItem. ResolvePos then passes each item to
 * Coordinate with the parent's edges and the previous sibling's far edges. Parsing never sets the
 * items' shifts, and ResolvePos adds them only at its very end.
 */
#include "platform/sui/Position.h"

#include <cmath>

#include "platform/sui/AttrValue.h"

namespace sui {

namespace {

// Reads one item: an optional kind character, an optional "-", then a non-negative number, so
// "%-25" gives Percent, sign -1 and value 25. "@" is taken only when sizeAllowed, and a "+" or a
// second "-" (as in "--5") is refused.
bool ParseItem(const std::wstring& raw, bool sizeAllowed, PosItem& item) {
    std::wstring text = Trim(raw);
    item = {};
    size_t i = 0;
    if (i < text.size()) {
        switch (text[i]) {
            case L'%':
                item.kind = PosKind::Percent;
                ++i;
                break;
            case L'|':
                item.kind = PosKind::Center;
                ++i;
                break;
            case L'[':
                item.kind = PosKind::PrevFar;
                ++i;
                break;
            case L'@':
                if (!sizeAllowed) return false;
                item.kind = PosKind::Size;
                ++i;
                break;
            default:
                break;
        }
    }
    if (i < text.size() && text[i] == L'-') {
        item.sign = -1;
        ++i;
    }
    if (i >= text.size() || text[i] == L'-' || text[i] == L'+') return false;
    float value = 0;
    if (!ParseFloat(std::wstring_view(text).substr(i), value) || value < 0) return false;
    item.value = value;
    return true;
}

// Maps one item onto an axis from nearEdge to farEdge, rounding half up. For a parent spanning
// 0..200, "%-25" gives 200 - 50 = 150 and "|-10" gives 100 - 10 = 90. ResolvePos never passes Size
// items here; it adds them to the left or top itself.
int Coordinate(const PosItem& item, int nearEdge, int farEdge, int prevFar, bool hasPrev) {
    double v = item.value;
    double extent = farEdge - nearEdge;
    double result = 0;
    switch (item.kind) {
        case PosKind::Plain:
            result = item.sign > 0 ? nearEdge + v : farEdge - v;
            break;
        case PosKind::Percent:
            result = item.sign > 0 ? nearEdge + extent * v / 100.0 : farEdge - extent * v / 100.0;
            break;
        case PosKind::Center:
            result = (nearEdge + farEdge) / 2.0 + item.sign * v;
            break;
        case PosKind::PrevFar:
            result = (hasPrev ? prevFar : nearEdge) + item.sign * v;
            break;
        case PosKind::Size:
            break;
    }
    return static_cast<int>(std::floor(result + 0.5));
}

}  // namespace

// Parses into a local copy, so `pos` keeps its old value whenever false is returned.
bool ParsePos(const std::wstring& text, SPosition& pos) {
    std::wstring body = Trim(text);
    SPosition parsed;
    if (!body.empty() && body[0] == L']') {
        parsed.centreAnchor = true;
        body.erase(0, 1);
    }
    auto parts = Split(body, L',');
    if (parts.size() != 2 && parts.size() != 4) return false;
    for (size_t i = 0; i < parts.size(); ++i)
        if (!ParseItem(parts[i], i >= 2, parsed.items[i])) return false;
    parsed.count = static_cast<int>(parts.size());
    pos = parsed;
    return true;
}

CRect ResolvePos(const SPosition& pos, const CRect& parent, const CRect* prev, CSize size) {
    const auto& it = pos.items;
    // With no items the window takes the parent's rectangle, moved by the two shifts.
    if (pos.count == 0)
        return {parent.left + it[0].shift, parent.top + it[1].shift, parent.right + it[0].shift,
                parent.bottom + it[1].shift};
    CRect rc;
    rc.left = Coordinate(it[0], parent.left, parent.right, prev ? prev->right : 0, prev != nullptr);
    rc.top = Coordinate(it[1], parent.top, parent.bottom, prev ? prev->bottom : 0, prev != nullptr);
    if (pos.count == 4) {
        rc.right = it[2].kind == PosKind::Size
                       ? rc.left + static_cast<int>(it[2].value)
                       : Coordinate(it[2], parent.left, parent.right, prev ? prev->right : 0, prev != nullptr);
        rc.bottom = it[3].kind == PosKind::Size
                        ? rc.top + static_cast<int>(it[3].value)
                        : Coordinate(it[3], parent.top, parent.bottom, prev ? prev->bottom : 0, prev != nullptr);
        // A right or bottom that resolves before its left or top gives a zero width or height
        // instead of an inverted rectangle.
        if (rc.right < rc.left) rc.right = rc.left;
        if (rc.bottom < rc.top) rc.bottom = rc.top;
    } else {
        rc.right = rc.left + size.cx;
        rc.bottom = rc.top + size.cy;
    }
    // Moves the rectangle back by half its size, so a 40x20 window at 100,50 becomes 80,40 to
    // 120,60; with an odd width of 41, 20 pixels lie left of the point and 21 right.
    if (pos.centreAnchor) {
        int w = rc.Width(), h = rc.Height();
        rc = {rc.left - w / 2, rc.top - h / 2, rc.left - w / 2 + w, rc.top - h / 2 + h};
    }
    // Shifts come last, after centring, so they move the finished rectangle without changing its
    // size.
    int dx = it[0].shift, dy = it[1].shift;
    return {rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
}

}  // namespace sui
