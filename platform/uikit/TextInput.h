// What an input method needs of the control that takes the typed text: the
// text being composed shown at the caret, where the caret is, and the text
// around it. The focused edit offers it (GetInterface("TextInput")); the
// window's host finds it with WM_IME_REQUEST.
#pragma once

#include <cstddef>
#include <string>

#include "platform/uikit/UIBase.h"

namespace ui {

class ITextInput {
public:
    virtual ~ITextInput() = default;
    // The text being composed, shown at the caret with the method's own
    // cursor `cursor` characters into it; not part of the text. Empty ends
    // the composition.
    virtual void SetComposition(const std::wstring& text, size_t cursor) = 0;
    // The caret's rectangle in the window's client coordinates.
    virtual Rect GetInputCaret() = 0;
    // The text of the caret's line and the caret's place in it; false when
    // the control gives none away (a password).
    virtual bool GetSurrounding(std::wstring& text, size_t& caret) = 0;
    // Deletes `count` characters starting `offset` characters from the caret.
    virtual bool DeleteSurrounding(int offset, int count) = 0;
};

}  // namespace ui
