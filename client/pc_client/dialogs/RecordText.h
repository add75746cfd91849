// The texts of the lucky-gift records window: today's total of this room and
// a 500-times win of the whole service. Amounts are summed and multiplied in
// 64 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "webapi/WebsRecords.h"

class CAppEncode;

namespace records {

constexpr const wchar_t* kNoBigWins = L"今日还没有500倍中奖信息哦~";

// The sum of the items' prices.
std::int64_t TotalPrice(const std::vector<_tagRoomLotteryItems>& items);
// "今日合计中奖金额    {c #00FF0000}<total, grouped by thousands>{/c}    <currency>".
std::wstring TotalLine(const CAppEncode& encode, std::int64_t total, const std::wstring& currency);
// What a 500-times win paid: the rate times the gift's price times 500.
std::int64_t BigWinAmount(int proprate, int giftPrice);
// "恭喜：name(id)使用{c #00FF0000}gift{/c}获得500倍奖金，共<amount><currency>";
// the name and the gift shown as they are.
std::wstring BigWinLine(const _tagRoomRateItems& win, const std::wstring& giftName, int giftPrice,
                        const std::wstring& currency);

}  // namespace records
