// A single-line text field: typed characters go in at the caret, or in
// place of the selection. A click places the caret, a drag or a click with
// Shift selects, a double click selects the word, Ctrl+A the whole text;
// Left, Right, Home and End move the caret, with Shift they extend the
// selection. Backspace and Delete take away the selection or the character
// before or after the caret, Ctrl+Z undoes the last change by the user.
// "textchanged" after each change by the user, "return" when Enter is
// pressed. In password mode the text is drawn as a row of mask characters.
// The field has no clipboard commands.
#pragma once

#include "platform/uikit/EditHistory.h"
#include "platform/uikit/LabelUI.h"

namespace ui {

class CEditUI : public CLabelUI {
public:
    CEditUI();

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // Text longer than the limit is cut to it; the caret goes to its end and
    // what the user did before can no longer be undone.
    void SetText(const std::wstring& text) override;
    // The caret: the number of characters before it. Setting it ends the
    // selection.
    size_t GetCaret() const { return m_caret; }
    void SetCaret(size_t caret);
    // Selection from `start` to `end`, the caret at `end`; -1 as end means
    // the end of the text, -1 as start no selection and the caret at the end.
    void SetSel(int start, int end);
    void SetSelAll() { SetSel(0, -1); }
    // The selection's first and last character positions (equal when none).
    void GetSel(size_t& start, size_t& end) const;
    bool HasSelection() const { return m_anchor != m_caret; }
    // The top-left corner of the caret before character `index`, in the
    // window's coordinates, and the character boundary nearest to a point.
    Point PosFromChar(size_t index);
    size_t CharFromPos(Point pt);
    int GetMaxChar() const { return m_maxChar; }
    void SetMaxChar(int maxChar);
    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsPasswordMode() const { return m_password; }
    void SetPasswordMode(bool password);
    wchar_t GetPasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(wchar_t ch);
    bool IsNumberOnly() const { return m_numberOnly; }
    void SetNumberOnly(bool numberOnly) { m_numberOnly = numberOnly; }
    // What the field shows: the text, or its mask in password mode.
    std::wstring GetDisplayText() const;

    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void DoEvent(TEventUI& event) override;
    void PaintText(cairo_t* cr) override;

private:
    struct State {
        std::wstring text;
        size_t anchor;
        size_t caret;
    };
    // Applies a change by the user and puts the caret at `caret`.
    void ChangeByUser(std::wstring text, size_t caret, bool typing);
    // Puts `text` in place of the selection, or at the caret.
    void ReplaceSel(const std::wstring& text, bool typing);
    void SetLimitedText(const std::wstring& text);
    void MoveCaret(uint32_t key, bool extend);
    // Moves the caret; the selection's other end stays when `extend`.
    void MoveCaretTo(size_t caret, bool extend);
    void SelectWordAt(size_t index);
    void Undo();
    bool IsEditable() const { return !m_readOnly && IsEnabled(); }
    Rect TextRect() const { return m_rcItem.Deflate(m_textPadding); }

    // The selection runs from the anchor to the caret.
    size_t m_anchor = 0;
    size_t m_caret = 0;
    bool m_selecting = false;
    EditHistory<State> m_history;
    int m_maxChar = 255;
    bool m_readOnly = false;
    bool m_password = false;
    bool m_numberOnly = false;
    wchar_t m_passwordChar = L'*';
    // The hint shown, in its own colour, while the edit is empty
    // ("tipvalue", "tipvaluecolor").
    std::wstring m_tip;
    Color m_tipColor = 0xFFA0A8B4;
    TextLayout m_tipLayout;
};

}  // namespace ui
