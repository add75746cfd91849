// The lucky-gift strip's entries and rows: one entry per won unit of a
// lucky-gift result, and the layout text of the row that shows one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/CatalogueItems.h"

struct _tagLuckyPropResp;

namespace lucky {

// The most units one sending can win per multiple: a result claiming more
// makes no more rows than that.
constexpr int kMaxUnitsPerItem = 9999;

struct Entry {
    int sequence = 0;
    int multiple = 0;
    std::int64_t amount = 0;  // what one unit won
    int propid = 0;
    std::wstring text;  // who won
};

// The entries of `record`, numbered from `lastSequence` + 1 on (which is
// left at the last number made): for each item of one unit or more, one per
// unit with a share of the item's money.
std::vector<Entry> MakeEntries(const _tagLuckyPropResp& record, int& lastSequence);
// Multiples that shake the strip.
bool ShakesTheStrip(int multiple);

// Layout text widths: pixels per byte of code page 936.
int AnsiWidth(const std::wstring& text, int pixelsPerByte);

// The row of `entry` for `gift`, inside a Window element: gaps of 5 pixels
// after a first one of 10, the amount in one cell per digit. `propFolder` is
// where the gift's icon lies.
std::wstring RowText(const Entry& entry, const _tagPropItems& gift, const std::wstring& propFolder,
                     const std::wstring& currency);

}  // namespace lucky
