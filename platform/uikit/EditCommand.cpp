/*
 * Maps keyboard input onto the shared edit commands and detects the third click of a triple click.
 * Key and character mapping are pure lookups; IsTripleClick also clears the stored double-click
 * time.
 */
#include "platform/uikit/EditCommand.h"

#include <cstdlib>

#include "platform/uikit/WindowMessages.h"

namespace ui {

namespace {

// The desktop's double-click time and distance.
constexpr uint64_t kTripleClickTime = 500;
constexpr int kTripleClickDistance = 4;

}  // namespace

bool IsTripleClick(uint64_t& doubleClickAt, Point doubleClickPt, const TEventUI& press) {
    // Timestamps are unsigned, so a press stamped before the double click gives a huge difference
    // and is not a triple. Example: double click at 1000, press at 1400 and 3 pixels away →
    // triple.
    const bool triple = doubleClickAt != 0 && press.dwTimestamp - doubleClickAt <= kTripleClickTime &&
                        std::abs(press.ptMouse.x - doubleClickPt.x) <= kTripleClickDistance &&
                        std::abs(press.ptMouse.y - doubleClickPt.y) <= kTripleClickDistance;
    // Clearing this means a fourth click cannot count as another triple.
    doubleClickAt = 0;
    return triple;
}

EditCommand CommandOfKey(uint32_t key, uint32_t modifiers) {
    const bool shift = (modifiers & UIKEY_SHIFT) != 0;
    const bool control = (modifiers & UIKEY_CONTROL) != 0;
    // Ctrl+Shift with these keys is left unmapped.
    if (key == VK_DELETE && shift && !control) return EditCommand::Cut;
    if (key == VK_INSERT && control && !shift) return EditCommand::Copy;
    if (key == VK_INSERT && shift && !control) return EditCommand::Paste;
    return EditCommand::None;
}

EditCommand CommandOfChar(wchar_t ch, uint32_t modifiers) {
    switch (ch) {
        case 0x01:
            return EditCommand::SelectAll;
        case 0x03:
            return EditCommand::Copy;
        case 0x16:
            return EditCommand::Paste;
        case 0x18:
            return EditCommand::Cut;
        case 0x19:
            return EditCommand::Redo;
        case 0x1A:
            // Ctrl+Z arrives as this character with or without Shift, so Shift alone decides
            // between undo and redo.
            return (modifiers & UIKEY_SHIFT) ? EditCommand::Redo : EditCommand::Undo;
        default:
            return EditCommand::None;
    }
}

}  // namespace ui
