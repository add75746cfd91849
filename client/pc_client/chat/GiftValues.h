// Values of the gift lines that come from the installation and the
// configuration: level icons, gift pictures by bare file name, the currency
// name, and 64-bit numbers.
#pragma once

#include <cstdint>
#include <string>

class CAppContext;

std::wstring GiftLevelIcon(const CAppContext& context, int level);
// The img element of a gift picture; empty unless the name is a bare file name.
std::wstring GiftPictureHtml(const CAppContext& context, const std::wstring& propicon);
// The currency's name, escaped.
std::wstring GiftCurrencyName(const CAppContext& context);
void FillInt64(const CAppContext& context, std::wstring& text, const wchar_t* placeholder, int64_t value);
