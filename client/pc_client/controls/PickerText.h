// Pieces of layout text that the three pickers (seals, emotions, heads)
// share: the option pictures of their class tabs and the check that a
// catalogue's picture name stays inside its folder.
#pragma once

#include <string>
#include <string_view>

namespace pickertext {

// An image description: `file` (escaped) with an optional source rectangle
// and corner margin, ready for an attribute value.
std::wstring image(const std::wstring& file, std::wstring_view source = {}, std::wstring_view corner = {});
// normalimage, hotimage and selectedimage of a class tab from one picture
// strip, each with the same corner margin.
std::wstring tabImages(std::wstring_view file, std::wstring_view normal, std::wstring_view hot,
                       std::wstring_view selected, std::wstring_view corner);
// A picture name from a catalogue: a file name alone, no folder, no way up
// and nothing that would end the image description.
bool isBareFileName(const std::wstring& name);

}  // namespace pickertext
