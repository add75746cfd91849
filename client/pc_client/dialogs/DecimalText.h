// Ids typed into a form: a decimal number, or 0 for anything else.
#pragma once

#include <string>

// The whole text (spaces around it aside) as a decimal int with an optional
// sign; 0 when it is no number or lies outside the int range.
int DecimalOrZero(const std::wstring& text);
