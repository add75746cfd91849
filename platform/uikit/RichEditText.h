// What the program's text services read and change in a rich edit: its
// characters, the inline pictures among them, and insertion at the
// selection. Header-only, so that text code needs no windowing library.
#pragma once

#include <string>

namespace ui {

// The character that stands for an inline picture in the text.
constexpr wchar_t kObjectChar = 0xFFFC;

struct InlinePicture {
    int emotionId = 0;
    std::wstring path;  // picture file; drawn as a box when it cannot be read
    bool operator==(const InlinePicture&) const = default;
};

class IRichEditText {
public:
    virtual ~IRichEditText() = default;
    virtual int GetTextLength() const = 0;
    // Characters from `start` up to (not including) `end`, clamped.
    virtual std::wstring GetTextRange(int start, int end) const = 0;
    // The picture at a character position, or nullptr.
    virtual const InlinePicture* GetPictureAt(int cp) const = 0;
    // Puts a picture in place of the selection.
    virtual bool InsertPicture(const InlinePicture& picture) = 0;
    // Scrolls to the end and takes the keyboard focus.
    virtual void ShowEndWithFocus() = 0;
};

}  // namespace ui
