// Values of the gift notices: picture names from the wire, sums that must
// not wrap, the multiplier texts of lucky wins and the fields of the
// thank-you and share links.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The name when it is a bare file name (no folder, no parent step, nothing
// the pane would read as a placeholder); empty otherwise.
std::wstring BarePictureName(const std::wstring& name);

// a + b, held at the ends of the 64-bit range instead of wrapping.
int64_t SaturatingSum(int64_t a, int64_t b);

// One piece of a lucky win's multiplier text: "<rate>倍<SPAN ...>count</SPAN>次,".
std::wstring MultiplierPiece(int rate, int count);

// Hits per multiplier of a win list "10;3|50;1|", in order; pieces without
// two numbers are left out, and so is everything after `maxPieces` pieces.
std::wstring MultiplierTextOf(const std::wstring& winList, size_t maxPieces);

// The fields of a link argument "a,b,...,z/": the first count - 1 end at a
// comma each, the last at the first "/" after them or at the end of the
// text. Fewer commas than that: no fields.
bool SplitLinkFields(std::string_view argument, size_t count, std::vector<std::string>& fields);

// A decimal field: leading blanks, an optional sign and digits; anything
// else ends it. No digits read as 0; values beyond int are held at its ends.
int LinkNumber(std::string_view field);
