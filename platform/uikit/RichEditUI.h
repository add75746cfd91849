// A multi-line text input holding text and inline pictures (the chat's
// emoticons, each carrying its emotion id). All text takes the control's
// default character format (face, size, colour, bold, italic, underline).
// Character positions count each picture as one character, U+FFFC in the
// text. It behaves as the desktop's text views: Left and Right move by
// character (with Ctrl by word), Up, Down, Page Up and Page Down by line
// and page, Home and End to the ends of the line (with Ctrl of the text);
// Shift with any move, a drag or a Shift click selects, a double click
// selects the word, a triple click the line, Ctrl+A everything. Cut, copy
// and paste (Ctrl+X/C/V, Shift+Delete, Ctrl+Insert, Shift+Insert) go
// through the desktop clipboard, pictures travelling with a copy inside
// the program; a selection becomes the primary selection, which the middle
// button pastes. Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo. An input
// method's composition shows at the caret.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/CharFormat.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/EditCommand.h"
#include "platform/uikit/EditHistory.h"
#include "platform/uikit/RichEditText.h"
#include "platform/uikit/TextInput.h"

typedef struct _PangoLayout PangoLayout;

namespace ui {

class CRichEditUI : public CControlUI, public IRichEditText, public ITextInput {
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

    // 0: no limit of the program's; what the user types or pastes then stops
    // at the desktop rich edit's own default, 32,767 characters.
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

    // The top-left corner of the caret before character `cp`, in the
    // window's coordinates.
    Point PosFromChar(int cp);

    // Scrolls so that the end of the text is in view.
    void EndDown();
    void ShowEndWithFocus() override;

    // Text typed by the user through an input method: inserted at the caret.
    void CommitText(const std::wstring& text);
    // Back to the text before the last change since SetText; false when
    // there is none.
    bool Undo();
    bool CanUndo() const { return m_history.CanUndo(); }
    bool Redo();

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
        std::vector<InlinePicture> pictures;
        int selStart;
        int selEnd;
    };
    // The end of the selection that moves with the keys.
    int Caret() const { return m_anchor == m_selStart ? m_selEnd : m_selStart; }
    void MoveCaret(uint32_t key, uint32_t modifiers);
    void MoveCaretTo(int cp, bool extend);
    // The position a line (`lines` < 0: up) or a page away from the caret.
    int LineMove(int lines);
    int PageMove(int pages);
    // Where the display line of the caret starts, or ends.
    int DisplayLineEnd(bool end);
    void SelectRange(int first, int last);
    void DeleteForward();
    bool RunCommand(EditCommand command);
    // The pictures of a range, in order.
    std::vector<InlinePicture> PicturesOf(int start, int end) const;
    // Puts `chars` (with a picture for each U+FFFC among them) in place of
    // the selection; what passes the limit is cut, and a single typed
    // character at the limit refused.
    bool InsertPieces(std::wstring chars, std::vector<InlinePicture> pictures);
    void DeleteRange(int start, int end);
    int PictureIndexAt(int cp) const;
    void Restore(State state);
    void Changed();
    // The selection becomes the primary selection.
    void OfferPrimary();
    PangoLayout* Layout();
    int CharAt(Point pt);
    // Where character `cp` of the text lies in the laid-out text, which
    // holds the composition at the caret.
    int ShownIndex(int cp) const;
    // The caret's rectangle in the window, and scrolling to keep it in view.
    Rect CaretRect();
    Rect ShownCaretRect(int shown);
    void ScrollToCaret();

    std::wstring m_text;
    std::vector<InlinePicture> m_pictures;  // in the order of their U+FFFC
    int m_selStart = 0;
    int m_selEnd = 0;
    int m_anchor = 0;
    int m_limit = 0;  // 0: no limit
    bool m_readOnly = false;
    bool m_wantReturn = false;
    bool m_selecting = false;
    // When the last double click came, to know a triple click.
    uint64_t m_doubleClickAt = 0;
    Point m_doubleClickPt;
    // Where Up and Down keep the caret, across short lines.
    std::optional<int> m_lineX;
    std::wstring m_compose;
    int m_composeCursor = 0;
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
