// A single-line text field: typed characters go in at the caret, which
// Left, Right, Home and End move; Backspace and Delete take away the
// character before or after it, Ctrl+Z undoes the last change by the user.
// "textchanged" after each change by the user, "return" when Enter is
// pressed. In password mode the text is drawn as a row of mask characters.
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
    // The caret: the number of characters before it.
    size_t GetCaret() const { return m_caret; }
    void SetCaret(size_t caret);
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
        size_t caret;
    };
    // Applies a change by the user and puts the caret at `caret`.
    void ChangeByUser(std::wstring text, size_t caret, bool typing);
    void SetLimitedText(const std::wstring& text);
    void MoveCaret(uint32_t key);
    void Undo();
    bool IsEditable() const { return !m_readOnly && IsEnabled(); }

    size_t m_caret = 0;
    EditHistory<State> m_history;
    int m_maxChar = 255;
    bool m_readOnly = false;
    bool m_password = false;
    bool m_numberOnly = false;
    wchar_t m_passwordChar = L'*';
};

}  // namespace ui
