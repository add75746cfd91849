/*
 * Builds the lucky-gift records window's lines: today's room total, summed from the item prices
 * and grouped by thousands, and a service-wide 500-times win with its amount. User text is escaped
 * for the inline markup.
 */
#include "dialogs/RecordText.h"

#include "core/AppEncode.h"
#include "platform/uikit/InlineMarkup.h"

namespace records {

std::int64_t TotalPrice(const std::vector<_tagRoomLotteryItems>& items) {
    std::int64_t total = 0;
    for (const _tagRoomLotteryItems& item : items) total += item.propprice;
    return total;
}

std::wstring TotalLine(const CAppEncode& encode, std::int64_t total, const std::wstring& currency) {
    return L"今日合计中奖金额    {c #00FF0000}" + encode.formatThousands(total) + L"{/c}    " +
           ui::EscapeInlineMarkup(currency);
}

// The rate is widened to 64 bits before the first multiplication, so rate 10 and price 1,000,000
// give 5,000,000,000 without wrapping.
std::int64_t BigWinAmount(int proprate, int giftPrice) { return static_cast<std::int64_t>(proprate) * giftPrice * 500; }

std::wstring BigWinLine(const _tagRoomRateItems& win, const std::wstring& giftName, int giftPrice,
                        const std::wstring& currency) {
    return L"恭喜：" + ui::EscapeInlineMarkup(win.username) + L"(" + std::to_wstring(win.userid) +
           L")使用{c #00FF0000}" + ui::EscapeInlineMarkup(giftName) + L"{/c}获得500倍奖金，共" +
           std::to_wstring(BigWinAmount(win.proprate, giftPrice)) + ui::EscapeInlineMarkup(currency);
}

}  // namespace records
