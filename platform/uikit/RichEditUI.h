// A multi-line text input holding text and inline pictures (the chat's
// emoticons, each carrying its emotion id). All text takes the control's
// default character format (face, size, colour, bold, italic, underline).
// Character positions count each picture as one character, U+FFFC in the
// text. Selection, cut, copy, paste and select-all work through the
// desktop clipboard; pictures travel with a copy inside the program.
// Left, Right, Home and End move the caret (with Shift they extend the
// selection; Home and End go to the ends of the line, with Ctrl of the
// text); Ctrl+Z undoes the last change.
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/CharFormat.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/EditHistory.h"
#include "platform/uikit/RichEditText.h"

typedef struct _PangoLayout PangoLayout;

namespace ui {

class CRichEditUI : public CControlUI, public IRichEditText {
public:
    CRichEditUI();
    ~CRichEditUI() override;

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // The whole text, pictures as U+FFFC. SetText drops every picture.
    std::wstring GetText() const override { return m_text; }
    void SetText(const std::wstring& text) override;
    int GetTextLength() const override { return static_cast<int>(m_text.size()); }
    // Characters from `start` up to (not including) `end`, clamped.
    std::wstring GetTextRange(int start, int end) const override;
    // The picture at a character position, or nullptr.
    const InlinePicture* GetPictureAt(int cp) const override;

    // Selection: start and end positions; -1 as end means the end of the
    // text, -1 as start no selection and the caret at the end.
    void SetSel(int start, int end);
    void SetSelAll() { SetSel(0, -1); }
    void GetSel(int& start, int& end) const;
    bool HasSelection() const { return m_selStart != m_selEnd; }
    std::wstring GetSelText() const;
    // Replaces the selection (or inserts at the caret); the caret ends up
    // after the new text. Refused when it would pass the limit.
    bool ReplaceSel(const std::wstring& text);
    // Puts a picture in place of the selection.
    bool InsertPicture(const InlinePicture& picture) override;
    void Clear();

    void Cut();
    void Copy() const;
    void Paste();
    bool CanPaste() const;

    int GetLimitText() const { return m_limit; }
    void SetLimitText(int limit);
    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsWantReturn() const { return m_wantReturn; }
    void SetWantReturn(bool want) { m_wantReturn = want; }

    // The size is the height in twips (yHeight) when given, else the point
    // size in cbSize. Always true.
    bool SetDefaultCharFormat(const CHARFORMATW& format);
    const CHARFORMATW& GetDefaultCharFormat() const { return m_format; }

    // Scrolls so that the end of the text is in view.
    void EndDown();
    void ShowEndWithFocus() override;

    // Text typed by the user through an input method: inserted at the caret.
    void CommitText(const std::wstring& text);
    // Back to the text before the last change since SetText; false when
    // there is none.
    bool Undo();
    bool CanUndo() const { return m_history.CanUndo(); }

    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void DoEvent(TEventUI& event) override;
    void PaintText(cairo_t* cr) override;

private:
    struct Piece;
    struct State {
        std::wstring text;
        std::vector<InlinePicture> pictures;
        int selStart;
        int selEnd;
    };
    // The end of the selection that moves with the keys.
    int Caret() const { return m_anchor == m_selStart ? m_selEnd : m_selStart; }
    void MoveCaret(uint32_t key, uint32_t modifiers);
    void MoveCaretTo(int cp, bool extend);
    void DeleteForward();
    // The pieces of a range: its characters with their pictures.
    std::vector<Piece> PiecesOf(int start, int end) const;
    bool InsertPieces(const std::vector<Piece>& pieces);
    void DeleteRange(int start, int end);
    int PictureIndexAt(int cp) const;
    void Changed();
    PangoLayout* Layout();
    int CharAt(Point pt);

    std::wstring m_text;
    std::vector<InlinePicture> m_pictures;  // in the order of their U+FFFC
    int m_selStart = 0;
    int m_selEnd = 0;
    int m_anchor = 0;
    int m_limit = 0;  // 0: no limit
    bool m_readOnly = false;
    bool m_wantReturn = false;
    bool m_selecting = false;
    int m_scrollY = 0;
    Color m_textColor = 0;
    Rect m_inset{2, 2, 2, 2};
    CHARFORMATW m_format;
    PangoLayout* m_layout = nullptr;
    bool m_layoutDirty = true;
    EditHistory<State> m_history;
    // The change being made is one typed character.
    bool m_typing = false;
};

}  // namespace ui
