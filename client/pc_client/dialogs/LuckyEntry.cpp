/*
 * Builds the lucky-gift strip. MakeEntries splits each result item into one entry per won unit,
 * numbered on from the caller's counter. RowText turns one entry into layout markup whose label
 * widths come from the text's byte length in code page 936. The amount is drawn as one label per
 * digit over slices of a strip picture, and multiples of 250 and 500 are shown in red.
 */
#include "dialogs/LuckyEntry.h"

#include <algorithm>
#include <cstdio>

#include "channels/ChannelRecords.h"
#include "controls/ItemView.h"
#include "platform/win/TextCodec.h"

namespace lucky {

namespace {

constexpr unsigned kChineseCodePage = 936;
const std::wstring kColour = L"#FF654A07";
const std::wstring kRed = L"#FFFF0000";
const std::wstring kDigitPicture = L"rewardpanel/luckybk.png";

// The text is escaped for the markup. `extra` is appended raw inside the tag, so it must already
// be attribute text such as a font.
std::wstring Label(const std::wstring& text, int width, const std::wstring& extra = L"") {
    return L"<Label width=\"" + std::to_wstring(width) + L"\" textcolor=\"" + kColour + L"\" text=\"" +
           itemview::escape(text) + L"\"" + extra + L"/>";
}

std::wstring Gap(int width) { return L"<Control width=\"" + std::to_wstring(width) + L"\"/>"; }

// One cell per digit over its slice of the strip's picture.
std::wstring DigitCells(std::int64_t amount) {
    const std::wstring digits = std::to_wstring(amount);
    std::wstring cells;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const bool first = i == 0;
        // The first digit takes the left slice, a last digit (only when there are two or more) the
        // right slice, and any between them the middle one. For example, 123 gives widths 15, 14
        // and 16, and a single digit gives just 15.
        const bool last = !first && i + 1 == digits.size();
        const wchar_t* source = first ? L"155,117,170,141" : last ? L"184,117,200,141" : L"170,117,184,141";
        const int width = first ? 15 : last ? 16 : 14;
        cells += L"<Label width=\"" + std::to_wstring(width) + L"\" font=\"1\" align=\"center\" textcolor=\"" + kRed +
                 L"\" text=\"" + std::wstring(1, digits[i]) + L"\" bkimage=\"file='" + kDigitPicture + L"' source='" +
                 source + L"'\"/>";
    }
    return cells;
}

}  // namespace

bool ShakesTheStrip(int multiple) { return multiple == 500 || multiple == 250; }

int AnsiWidth(const std::wstring& text, int pixelsPerByte) {
    std::string bytes;
    win::WideToMultiByte(kChineseCodePage, text, bytes);
    return pixelsPerByte * static_cast<int>(bytes.size());
}

std::vector<Entry> MakeEntries(const _tagLuckyPropResp& record, int& lastSequence) {
    // The sender's name is shown, or the gift's name when the record carries no sender.
    const std::wstring& who = record.fromname.empty() ? record.propname : record.fromname;
    std::vector<Entry> entries;
    for (const _tagLuckyPropItems& item : record.items) {
        if (item.count < 1) continue;
        // Integer division: 1000 over 3 units gives 333 per entry.
        const std::int64_t share = item.money / item.count;
        // The share divides by the full count even when the rows are capped at kMaxUnitsPerItem.
        const int units = std::min(item.count, kMaxUnitsPerItem);
        for (int unit = 0; unit < units; ++unit)
            entries.push_back({++lastSequence, item.rate, share, record.propid, who});
    }
    return entries;
}

std::wstring RowText(const Entry& entry, const _tagPropItems& gift, const std::wstring& propFolder,
                     const std::wstring& currency) {
    wchar_t number[16];
    // The sequence is zero-padded to two digits, so 7 becomes "07.". At 7 pixels per byte, its
    // label is 21 pixels wide.
    std::swprintf(number, 16, L"%02d.", entry.sequence);
    const std::wstring multiple = std::to_wstring(entry.multiple) + L"倍奖金";
    const std::wstring icon = itemview::escape(propFolder + gift.nGiftIcon);
    std::wstring line;
    line += Gap(10) + Label(number, AnsiWidth(number, 7), L" font=\"1\"");
    line += Gap(5) + L"<Label width=\"20\" height=\"20\" bkimage=\"" + icon + L"\"/>";
    line += Gap(5) + Label(entry.text, AnsiWidth(entry.text, 6));
    line += Gap(5) + Label(L"送出", 24);
    line += Gap(5) + Label(gift.nGiftName, AnsiWidth(gift.nGiftName, 6));
    line += Gap(5) + Label(L"后得到", 36);
    line += Gap(5) + L"<Label width=\"" + std::to_wstring(AnsiWidth(multiple, 7)) + L"\" font=\"1\" textcolor=\"" +
            (ShakesTheStrip(entry.multiple) ? kRed : kColour) + L"\" text=\"" + multiple + L"\"/>";
    line += Gap(5) + Label(L"共", 12);
    line += Gap(5) + DigitCells(entry.amount);
    line += Gap(5) + Label(currency, 24);
    return L"<Window><SlidePageItem inset=\"0,1,0,1\" height=\"26\"><HorizontalLayout height=\"24\">" + line +
           L"</HorizontalLayout></SlidePageItem></Window>";
}

}  // namespace lucky
