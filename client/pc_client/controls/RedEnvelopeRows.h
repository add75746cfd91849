// Pieces that the rows of the red envelope views share.
#pragma once

#include <string>

class CAppContext;

namespace redrows {

// The 14 x 14 kind icon: lucky (any kind but 0) or ordinary.
std::wstring kindIcon(int kind);
// The line under each row.
std::wstring separator();
// The details link of an envelope, "btn_resp_info_" + its id.
std::wstring detailsButtonName(int envelopeId);
// The attributes that make a details button a bare link, whatever frame
// the window gives its buttons.
inline constexpr const wchar_t* kLinkLook =
    L" bkcolor=\"#00FFFFFF\" bordersize=\"0\" hotbkcolor=\"#00FFFFFF\" pushedbkcolor=\"#00FFFFFF\"";
// Pixels a label of `text` takes at 6 per byte of code page 936, plus `margin`.
int labelWidth(const std::wstring& text, int margin);
// The money's name as the configuration of `context` gives it.
std::wstring moneyName(CAppContext& context);
// Who an envelope was meant for, by its target group.
std::wstring targetGroup(int status);

}  // namespace redrows
