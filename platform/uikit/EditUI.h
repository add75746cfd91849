// A single-line text field that behaves as the desktop's: typed characters
// go in at the caret, or in place of the selection. A click places the
// caret, a drag or a click with Shift selects, a double click selects the
// word, a triple click the whole text, Ctrl+A too. Left and Right move by
// character (with Ctrl by word), Home and End to the ends; with Shift they
// extend the selection. Ctrl+X/C/V, Shift+Delete, Ctrl+Insert and
// Shift+Insert cut, copy and paste through the desktop clipboard; a
// selection becomes the primary selection, which the middle button pastes.
// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo. Text longer than the field
// scrolls to keep the caret in view. Pasted text keeps to the field's rules:
// its first line, cut at the limit, refused in a number-only field unless it
// is all digits. An input method's composition shows at the caret.
// "textchanged" after each change by the user, "return" when Enter is
// pressed. In password mode the text is drawn as a row of mask characters,
// and never reaches a clipboard or the undo history.
#pragma once

#include "platform/uikit/EditHistory.h"
#include "platform/uikit/LabelUI.h"
#include "platform/uikit/TextInput.h"

namespace ui {

class CEditUI : public CLabelUI, public ITextInput {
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
    // How far the text is scrolled to the left, in pixels.
    int GetScrollX() const { return m_scrollX; }

    // The clipboard commands, as the keys and the edit menus run them. A
    // password is never copied or cut.
    bool CanCopy() const { return HasSelection() && !m_password; }
    void Copy();
    void Cut();
    bool CanPaste() const;
    void Paste();
    // Puts pasted text in place of the selection, kept to the field's rules.
    void PasteText(const std::wstring& text);
    void Undo();
    void Redo();

    void SetComposition(const std::wstring& text, size_t cursor) override;
    Rect GetInputCaret() override;
    bool GetSurrounding(std::wstring& text, size_t& caret) override;
    bool DeleteSurrounding(int offset, int count) override;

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
    // Puts `text` in place of the selection, or at the caret. Past the limit
    // typed text is refused and pasted text cut.
    void ReplaceSel(const std::wstring& text, bool typing);
    void SetLimitedText(const std::wstring& text);
    void HandleKey(uint32_t key, uint32_t modifiers);
    bool HandleControlChar(wchar_t ch, uint32_t modifiers);
    void MoveCaret(uint32_t key, bool word, bool extend);
    // Moves the caret; the selection's other end stays when `extend`.
    void MoveCaretTo(size_t caret, bool extend);
    void SelectRange(size_t first, size_t last);
    void Restore(const State& state);
    // The selection becomes the primary selection (never a password's).
    void OfferPrimary();
    bool IsEditable() const { return !m_readOnly && IsEnabled(); }
    Rect TextRect() const { return m_rcItem.Deflate(m_textPadding); }
    unsigned EditStyle() const;
    // The text shown with the composition at the caret, and where the caret
    // is drawn in it.
    std::wstring ShownText() const;
    size_t ShownCaret() const { return m_caret + m_composeCursor; }
    // Where `shown` is laid out: the text rectangle, or a wider one moved
    // left by the scroll when the text does not fit.
    Rect LayoutRect(const std::wstring& shown);
    // Scrolls so that the caret is in view and tells the input method.
    void ScrollToCaret();

    // The selection runs from the anchor to the caret.
    size_t m_anchor = 0;
    size_t m_caret = 0;
    bool m_selecting = false;
    // When the last double click came, to know a triple click.
    uint64_t m_doubleClickAt = 0;
    Point m_doubleClickPt;
    int m_scrollX = 0;
    std::wstring m_compose;
    size_t m_composeCursor = 0;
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
