// What the payout windows share: the sentence of today's amount and the
// state of the collect button.
#pragma once

#include <cstdint>
#include <string>

class CAppContext;

namespace ui {
class CControlUI;
}

namespace payout {

constexpr const wchar_t* kCollectReward = L"领奖励";
constexpr const wchar_t* kCollectWages = L"领工资";
constexpr const wchar_t* kCollected = L"已领取";
// Shown instead of the amount when a collection was refused or not answered.
constexpr const wchar_t* kNotCollected = L"领取失败，请稍后再试";

// "今日已<action>" or "今日可<action>" and the amount in colour, followed
// by the currency name, which shows as it is whatever it holds.
std::wstring AmountSentence(const wchar_t* action, bool collected, std::int64_t amount, const std::wstring& currency);

// The currency name of the configuration; empty without one.
std::wstring Currency(CAppContext& context);

// The collect button: `action` and enabled while today's payout waits,
// "已领取" and disabled once it is collected or there is nothing.
void ShowCollectButton(ui::CControlUI* button, const wchar_t* action, bool waiting);
// The collect button while today's payout is not known (not asked yet, or
// the service refused to tell): `action`, disabled.
void ShowUnknownPayout(ui::CControlUI* button, const wchar_t* action);

}  // namespace payout
