// The keys both edits share for their clipboard and history commands, as
// the desktop's text fields take them.
#pragma once

#include <cstdint>

#include "platform/uikit/UIBase.h"

namespace ui {

enum class EditCommand { None, SelectAll, Copy, Cut, Paste, Undo, Redo };

// Shift+Delete cuts, Ctrl+Insert copies, Shift+Insert pastes (`key` is the
// virtual key code of a key going down).
EditCommand CommandOfKey(uint32_t key, uint32_t modifiers);
// Ctrl with a letter arrives as its control character: Ctrl+A, C, X, V, Z,
// Y, and Ctrl+Shift+Z for redo.
EditCommand CommandOfChar(wchar_t ch, uint32_t modifiers);

// Runs `command` on `edit`; false when there is none. What select-all
// selects is offered as the primary selection (`offerPrimary`), as a drag's is.
template <class Edit, class OfferPrimary>
bool RunEditCommand(Edit& edit, EditCommand command, OfferPrimary offerPrimary) {
    switch (command) {
        case EditCommand::SelectAll:
            edit.SetSelAll();
            offerPrimary();
            return true;
        case EditCommand::Copy:
            edit.Copy();
            return true;
        case EditCommand::Cut:
            edit.Cut();
            return true;
        case EditCommand::Paste:
            edit.Paste();
            return true;
        case EditCommand::Undo:
            edit.Undo();
            return true;
        case EditCommand::Redo:
            edit.Redo();
            return true;
        case EditCommand::None:
            return false;
    }
    return false;
}

// Whether a press is the third click of a triple click: it comes soon after
// the double click (`doubleClickAt`, 0 for none) and close to it. The double
// click is forgotten either way.
bool IsTripleClick(uint64_t& doubleClickAt, Point doubleClickPt, const TEventUI& press);

}  // namespace ui
