/*
 * Composes image attributes for picker layout text: one description per state of a tab picture
 * strip, each from the same file with its own source and corner.
 */
#include "controls/PickerText.h"

#include "controls/ItemView.h"
#include "core/AppDownload.h"

namespace pickertext {

std::wstring image(const std::wstring& file, std::wstring_view source, std::wstring_view corner) {
    std::wstring description = L"file='" + file + L"'";
    if (!source.empty()) description += L" source='" + std::wstring(source) + L"'";
    if (!corner.empty()) description += L" corner='" + std::wstring(corner) + L"'";
    // The whole description is escaped, so its single quotes become &apos; and it can stand inside
    // a double-quoted attribute.
    return itemview::escape(description);
}

std::wstring tabImages(std::wstring_view file, std::wstring_view normal, std::wstring_view hot,
                       std::wstring_view selected, std::wstring_view corner) {
    const std::wstring strip(file);
    return L"normalimage=\"" + image(strip, normal, corner) + L"\" hotimage=\"" + image(strip, hot, corner) +
           L"\" selectedimage=\"" + image(strip, selected, corner) + L"\"";
}

// A quote would end the file name inside the image description.
bool isBareFileName(const std::wstring& name) {
    return CAppDownload::isPlainFileName(name) && name.find(L'\'') == std::wstring::npos;
}

}  // namespace pickertext
