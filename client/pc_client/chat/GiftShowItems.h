// One gift waiting in the rolling gift display: who gave what to whom, how
// many units of it are shown so far, and the texts of its lines.
#pragma once

#include <cstdint>
#include <string>

struct _tagGiftShowItems {
    int toid = 0;
    int fromid = 0;   // 0 for a hidden sender or a secret gift
    int propnum = 0;  // units given
    int shownum = 0;  // units shown so far
    int rolls = 0;    // lines shown so far
    int propid = 0;
    int fromlevel = 0;
    int tolevel = 0;
    int64_t totalprice = 0;
    int64_t oldsnum = 0;  // the receiver's count before this gift
    std::wstring toname;
    std::wstring fromname;
    std::wstring propimage;  // one img element, or empty
    std::wstring propunit;
    std::wstring propname;
    std::wstring sendtip;
};
