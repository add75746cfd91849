// Pieces of layout text that the three gift views share: a gift's picture
// from the prop folder, the badge of a gift with an effect, and the hot and
// pushed picture of a gift button.
#pragma once

#include <string>
#include <string_view>

struct _tagPropItems;

namespace giftcell {

// The picture strip the gift views take their frames and badges from.
inline constexpr const wchar_t* kSkinStrip = L"skinicons/app_new_skin.png";

// ` bkimage="..."` naming `folder` + `file` drawn into `dest`; empty when
// the name would leave the folder (the button stays empty).
std::wstring picture(const std::wstring& folder, const std::wstring& file, std::wstring_view dest);
// The small badge over a gift with an effect; empty without one.
std::wstring badge(const _tagPropItems& gift);
// ` hotimage="..." pushedimage="..."` of a gift button.
std::wstring pressedImages();

}  // namespace giftcell
