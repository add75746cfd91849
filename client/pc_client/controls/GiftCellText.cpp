/*
 * Builds the layout attribute text shared by the gift views: a picture attribute, an effect badge
 * label and the hot/pushed images.
 */
#include "controls/GiftCellText.h"

#include "config/CatalogueItems.h"
#include "controls/ItemView.h"
#include "controls/PickerText.h"

namespace giftcell {

std::wstring picture(const std::wstring& folder, const std::wstring& file, std::wstring_view dest) {
    // A file name that is not bare gives empty text, so no bkimage attribute is emitted.
    if (!pickertext::isBareFileName(file)) return {};
    // The whole file/dest description is escaped once, because it sits inside a double-quoted
    // attribute.
    return L" bkimage=\"" + itemview::escape(L"file='" + folder + file + L"' dest='" + std::wstring(dest) + L"'") +
           L"\"";
}

std::wstring badge(const _tagPropItems& gift) {
    // Only gifts with a non-empty nGiftSvga get the badge.
    if (gift.nGiftSvga.empty()) return {};
    return L"<Label float=\"true\" pos=\"2,2,18,17\" height=\"15\" width=\"16\" bkimage=\"" +
           pickertext::image(kSkinStrip, L"765,305,781,320") + L"\"/>";
}

std::wstring pressedImages() {
    const std::wstring pressed = pickertext::image(kSkinStrip, L"723,305,765,347", L"2,2,2,2");
    // Hot and pushed states use the same picture.
    return L" hotimage=\"" + pressed + L"\" pushedimage=\"" + pressed + L"\"";
}

}  // namespace giftcell
