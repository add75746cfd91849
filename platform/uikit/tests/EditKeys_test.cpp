// The desktop's editing keys in every kind of edit: word and line moves,
// selection by key and mouse, the clipboard commands through the kit's one
// clipboard, redo, and the primary selection; pasted text keeps each
// field's rules, and a password never reaches a clipboard.
#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/Clipboard.h"
#include "platform/uikit/EditUI.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/EditScript.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

// edit_narrow has no maxchar and is 80 wide, so long text scrolls and a paste stops at the
// single-line default of 255. rich_narrow, 70 wide, wraps "aaaaaa bbbbbb" at the space.
// rich_limited has maxchar 500 and no wantreturn.
constexpr const wchar_t* kEditKinds =
    LR"(<Window size="300,330">
  <VerticalLayout>
    <Edit name="edit" height="28" maxchar="6"/>
    <HorizontalLayout height="28"><Edit name="edit_narrow" width="80"/><Control/></HorizontalLayout>
    <Edit name="edit_number" height="28" numberonly="true" maxchar="10"/>
    <Edit name="edit_password" height="28" password="true"/>
    <RichEdit name="rich" height="80" wantreturn="true"/>
    <RichEdit name="rich_limited" height="40" maxchar="500"/>
    <HorizontalLayout height="60"><RichEdit name="rich_narrow" width="70" wantreturn="true"/><Control/></HorizontalLayout>
  </VerticalLayout>
</Window>)";

// Each case puts this on the clipboard first, so a case expecting it back shows that its script
// wrote nothing to the clipboard.
constexpr const wchar_t* kClipboardMark = L"剪贴板";

class EditKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ASSERT_TRUE(window.Create({}, L"edits"));
        window.ShowWindow();
    }

    struct Result {
        std::wstring text;
        size_t selStart;
        size_t selEnd;
        size_t caret;
    };

    // The edit's text, selection and caret (for a rich edit the moving end
    // of the selection, taken as its end).
    Result Read(const std::wstring& name) {
        CControlUI* control = window.Find(name);
        // GetInterface is relied on to return null for a control that is not an Edit, which sends
        // rich edits on to the branch below.
        if (auto* edit = static_cast<CEditUI*>(control->GetInterface(L"Edit"))) {
            Result result{edit->GetText(), 0, 0, edit->GetCaret()};
            edit->GetSel(result.selStart, result.selEnd);
            return result;
        }
        auto* rich = static_cast<CRichEditUI*>(control->GetInterface(L"RichEdit"));
        int start = 0;
        int end = 0;
        rich->GetSel(start, end);
        // The rich edit has no separate caret here, so the selection's end fills both fields, and
        // its int positions become size_t.
        return {rich->GetText(), size_t(start), size_t(end), size_t(end)};
    }

    // The call goes through the CControlUI base, so it fills single-line and rich edits alike.
    void SetText(const std::wstring& name, const std::wstring& text) { window.Find(name)->SetText(text); }

    uitest::TestWindow window{kEditKinds};
};

// Pasted text is cut to the field's rules before it goes in. The number field takes only the first
// line "34" of "34\r\n5x", giving "1234", and it rejects "3a" and the full-width digits whole.
// With maxchar 6, "123456" pasted at the start of "abcd" keeps only "12".
TEST_F(EditKeysTest, KeySequencesPerEditKind) {
    // rich_narrow shows "aaaaaa bbbbbb\ncc" as display lines starting at 0, 7 and 14. End on the
    // first line therefore stops at 6, before the space, and Home on the second goes to 7. End on
    // the second stops at 13, before the newline.
    struct Case {
        const wchar_t* name;
        const wchar_t* before;
        const wchar_t* clipboardBefore;
        const wchar_t* script;
        const wchar_t* text;
        size_t selStart;
        size_t selEnd;
        size_t caret;  // for rich edits: the selection's end
        // nullptr: not checked (the display's clipboard turns CR LF into LF).
        const wchar_t* clipboard;
    };
    const wchar_t* const mark = kClipboardMark;
    // Ctrl+Left goes to a word's start and Ctrl+Right to its end. In "ab cd", Ctrl+Shift+Right
    // from 0 selects 0..2, and Ctrl+Left from the end lands at 3. In "a b{BS}{BS}{Z}{Z}{Y}" each
    // Backspace is its own undo step. The two Ctrl+Z bring back " " and then "b", and Ctrl+Y
    // removes the b again, leaving "a ".
    const Case cases[] = {
        // Word moves and selection by word.
        {L"edit", L"ab cd", mark, L"{C-L}", L"ab cd", 3, 3, 3, mark},
        {L"edit", L"ab cd", mark, L"{HOME}{C-R}{C-R}", L"ab cd", 5, 5, 5, mark},
        {L"edit", L"ab cd", mark, L"{HOME}{C-S-R}", L"ab cd", 0, 2, 2, mark},
        {L"edit_narrow", L"你好 world", mark, L"{END}{C-S-L}", L"你好 world", 3, 8, 3, mark},
        {L"edit_narrow", L"你好 world", mark, L"{HOME}{C-R}{C-R}", L"你好 world", 8, 8, 8, mark},
        {L"edit_narrow", L"你好 world", mark, L"{HOME}{C-R}", L"你好 world", 2, 2, 2, mark},
        // Cut, copy and paste by every key.
        {L"edit", L"ab cd", mark, L"{HOME}{C-S-R}{C}", L"ab cd", 0, 2, 2, L"ab"},
        {L"edit", L"ab cd", mark, L"{HOME}{C-S-R}{X}", L" cd", 0, 0, 0, L"ab"},
        {L"edit", L"ab cd", mark, L"{HOME}{C-S-R}{S-DEL}", L" cd", 0, 0, 0, L"ab"},
        {L"edit", L"ab cd", mark, L"{HOME}{C-S-R}{C-INS}{END}{S-INS}", L"ab cda", 6, 6, 6, L"ab"},
        {L"edit", L"中文ab", mark, L"{HOME}{S-R}{S-R}{C}{END}{V}", L"中文ab中文", 6, 6, 6, L"中文"},
        {L"edit", L"", mark, L"{V}", L"剪贴板", 3, 3, 3, mark},
        {L"edit", L"abc", mark, L"{A}{X}{Z}", L"abc", 0, 3, 3, L"abc"},
        // Pasted text keeps the field's rules: the first line, the limit,
        // digits only.
        {L"edit", L"", L"line1\nline2", L"{V}", L"line1", 5, 5, 5, L"line1\nline2"},
        {L"edit", L"abcd", L"123456", L"{HOME}{V}", L"12abcd", 2, 2, 2, L"123456"},
        {L"edit", L"abcdef", L"xyz", L"{HOME}{V}", L"abcdef", 0, 0, 0, L"xyz"},
        {L"edit", L"abcdef", L"xyz", L"{A}{V}", L"xyz", 3, 3, 3, L"xyz"},
        {L"edit_number", L"12", L"345", L"{V}", L"12345", 5, 5, 5, L"345"},
        {L"edit_number", L"12", L"3a", L"{V}", L"12", 2, 2, 2, L"3a"},
        {L"edit_number", L"12", L"34\r\n5x", L"{V}", L"1234", 4, 4, 4, nullptr},
        {L"edit_number", L"12", L"１２", L"{V}", L"12", 2, 2, 2, L"１２"},
        // Undo and redo.
        {L"edit", L"", mark, L"ab{Z}{Y}", L"ab", 2, 2, 2, mark},
        {L"edit", L"", mark, L"ab{Z}{S-Z}", L"ab", 2, 2, 2, mark},
        {L"edit", L"", mark, L"ab{Z}{Y}{Z}", L"", 0, 0, 0, mark},
        {L"edit", L"", mark, L"ab{Z}x{Y}", L"x", 1, 1, 1, mark},
        {L"edit", L"", mark, L"a b{BS}{BS}{Z}{Z}{Y}", L"a ", 2, 2, 2, mark},
        // Mouse: a triple click selects everything in a single-line edit.
        {L"edit", L"ab cd", mark, L"{T@1}", L"ab cd", 0, 5, 5, mark},
        {L"edit_narrow", L"你好 world", mark, L"{D@5}", L"你好 world", 3, 8, 8, mark},
        // A password is never copied or cut, moves by its ends, pastes.
        {L"edit_password", L"secret", mark, L"{A}{C}", L"secret", 0, 6, 6, mark},
        {L"edit_password", L"secret", mark, L"{A}{X}", L"secret", 0, 6, 6, mark},
        {L"edit_password", L"secret", mark, L"{A}{C-INS}{S-DEL}", L"secret", 0, 6, 6, mark},
        {L"edit_password", L"se cret", mark, L"{C-L}", L"se cret", 0, 0, 0, mark},
        {L"edit_password", L"secret", mark, L"{A}{V}", L"剪贴板", 3, 3, 3, mark},
        // Multi-line: Up, Down and pages keep the column; lines by mouse.
        {L"rich", L"ab\ncd", mark, L"{UP}", L"ab\ncd", 2, 2, 2, mark},
        {L"rich", L"ab\ncd", mark, L"{C-HOME}{R}{DOWN}", L"ab\ncd", 4, 4, 4, mark},
        {L"rich", L"ab\ncd", mark, L"{C-HOME}{S-DOWN}", L"ab\ncd", 0, 3, 3, mark},
        {L"rich", L"ab\ncd", mark, L"{C-HOME}{UP}x", L"xab\ncd", 1, 1, 1, mark},
        {L"rich", L"ab\ncd", mark, L"{C-HOME}{DOWN}{DOWN}x", L"ab\ncdx", 6, 6, 6, mark},
        {L"rich", L"abcd\nx\nabcd", mark, L"{UP}{UP}y", L"abcdy\nx\nabcd", 5, 5, 5, mark},
        {L"rich", L"中文字\n中\n中文字", mark, L"{UP}{UP}y", L"中文字y\n中\n中文字", 4, 4, 4, mark},
        {L"rich", L"1\n2\n3\n4\n5\n6\n7\n8\n9", mark, L"{PGUP}{PGUP}{PGUP}{PGUP}{PGUP}", L"1\n2\n3\n4\n5\n6\n7\n8\n9",
         0, 0, 0, mark},
        {L"rich", L"1\n2\n3\n4\n5\n6\n7\n8\n9", mark, L"{C-HOME}{PGDN}{PGDN}{PGDN}{PGDN}{PGDN}",
         L"1\n2\n3\n4\n5\n6\n7\n8\n9", 17, 17, 17, mark},
        {L"rich", L"ab cd\nef", mark, L"{C-L}{C-L}", L"ab cd\nef", 3, 3, 3, mark},
        {L"rich", L"ab cd\nef", mark, L"{C-HOME}{C-S-R}{C-S-R}{X}", L"\nef", 0, 0, 0, L"ab cd"},
        {L"rich", L"ab\ncd\nef", mark, L"{T@4}", L"ab\ncd\nef", 3, 6, 6, mark},
        {L"rich", L"ab\ncd\nef", mark, L"{T@4}{C}", L"ab\ncd\nef", 3, 6, 6, L"cd\n"},
        {L"rich", L"ab cd", mark, L"{D@4}", L"ab cd", 3, 5, 5, mark},
        {L"rich", L"ab\ncd", mark, L"{A}{C-INS}{C-END}{S-INS}", L"ab\ncdab\ncd", 10, 10, 10, L"ab\ncd"},
        {L"rich", L"ab\ncd", mark, L"{HOME}{S-END}{S-DEL}", L"ab\n", 3, 3, 3, L"cd"},
        // Home and End keep to the display line of a wrapped line; End stops
        // before the space the line broke at. Ctrl takes the whole text's ends.
        {L"rich_narrow", L"aaaaaa bbbbbb\ncc", mark, L"{C-HOME}{R}{END}", L"aaaaaa bbbbbb\ncc", 6, 6, 6, mark},
        {L"rich_narrow", L"aaaaaa bbbbbb\ncc", mark, L"{C-HOME}{END}x", L"aaaaaax bbbbbb\ncc", 7, 7, 7, mark},
        {L"rich_narrow", L"aaaaaa bbbbbb\ncc", mark, L"{C-HOME}{END}{END}{HOME}", L"aaaaaa bbbbbb\ncc", 0, 0, 0, mark},
        {L"rich_narrow", L"aaaaaa bbbbbb\ncc", mark, L"{C-HOME}{DOWN}{R}{HOME}", L"aaaaaa bbbbbb\ncc", 7, 7, 7, mark},
        {L"rich_narrow", L"aaaaaa bbbbbb\ncc", mark, L"{C-HOME}{DOWN}{END}", L"aaaaaa bbbbbb\ncc", 13, 13, 13, mark},
        {L"rich_narrow", L"aaaaaa bbbbbb\ncc", mark, L"{C-HOME}{R}{S-END}", L"aaaaaa bbbbbb\ncc", 1, 6, 6, mark},
        {L"rich_narrow", L"aaaaaa bbbbbb\ncc", mark, L"{C-HOME}{DOWN}{R}{R}{S-HOME}{C}", L"aaaaaa bbbbbb\ncc", 7, 9, 9,
         L"bb"},
        {L"rich_narrow", L"aaaaaa bbbbbb\ncc", mark, L"{C-HOME}{DOWN}{C-END}", L"aaaaaa bbbbbb\ncc", 16, 16, 16, mark},
        {L"rich_narrow", L"aaaaaa bbbbbb\ncc", mark, L"{C-HOME}{DOWN}{R}{R}{C-S-HOME}", L"aaaaaa bbbbbb\ncc", 0, 9, 9,
         mark},
        {L"rich", L"", mark, L"ab{Z}{Y}", L"ab", 2, 2, 2, mark},
        {L"rich", L"", mark, L"ab{Z}{S-Z}c", L"abc", 3, 3, 3, mark},
        {L"rich_limited", L"", L"多行\r\n文字", L"{V}", L"多行\n文字", 5, 5, 5, nullptr},
    };
    // Each case sets both the text and the clipboard itself, so no case depends on what the one
    // before left behind.
    for (const Case& c : cases) {
        SetText(c.name, c.before);
        SetClipboardText(c.clipboardBefore);
        uitest::EditScript(window).Play(c.name, c.script);
        const Result result = Read(c.name);
        const std::string script = testing::PrintToString(std::wstring(c.name) + L": " + c.before + L" " + c.script);
        EXPECT_EQ(result.text, c.text) << script;
        EXPECT_EQ(result.selStart, c.selStart) << script;
        EXPECT_EQ(result.selEnd, c.selEnd) << script;
        EXPECT_EQ(result.caret, c.caret) << script;
        if (c.clipboard) {
            EXPECT_EQ(GetClipboardText(), c.clipboard) << script;
        }
    }
}

// Selecting text offers it as the primary selection, and a middle press pastes it where the
// pointer is. Here "world" goes in at position 3 of "ab\ncd".
TEST_F(EditKeysTest, SelectionBecomesThePrimarySelectionThatTheMiddleButtonPastes) {
    uitest::EditScript script(window);
    SetText(L"edit_narrow", L"你好 world");
    script.Play(L"edit_narrow", L"{D@5}");
    EXPECT_EQ(GetPrimaryText(), L"world");
    SetText(L"rich", L"ab\ncd");
    script.Play(L"rich", L"{M@3}");
    EXPECT_EQ(Read(L"rich").text, L"ab\nworldcd") << "pasted where the middle button went down";
    script.Play(L"rich", L"{C-HOME}{S-R}{S-R}");
    EXPECT_EQ(GetPrimaryText(), L"ab");
    SetText(L"edit", L"xyz");
    // The latest primary text, "ab" from the rich edit, goes in at position 1, so "xyz" becomes
    // "xabyz".
    script.Play(L"edit", L"{M@1}");
    EXPECT_EQ(Read(L"edit").text, L"xabyz");
    // A password's selection is never offered.
    SetText(L"edit_password", L"secret");
    // Select-all, a double click and Shift+End in the password leave the primary selection at the
    // rich edit's "ab".
    script.Play(L"edit_password", L"{A}{D@2}{HOME}{S-END}");
    EXPECT_EQ(GetPrimaryText(), L"ab");
}

TEST_F(EditKeysTest, LongPastesKeepTheLimits) {
    // Five mebi-characters of digits exceed every field's limit, and digits also pass the number
    // field's filter.
    const std::wstring huge(5 * 1024 * 1024, L'7');
    SetClipboardText(huge);
    uitest::EditScript script(window);
    script.Play(L"rich_limited", L"{V}");
    EXPECT_EQ(Read(L"rich_limited").text, huge.substr(0, 500));
    // The field already holds 500 characters, so the second paste adds none.
    script.Play(L"rich_limited", L"{V}");
    EXPECT_EQ(Read(L"rich_limited").text.size(), 500u) << "nothing goes in at the limit";
    script.Play(L"edit_number", L"{V}");
    EXPECT_EQ(Read(L"edit_number").text, huge.substr(0, 10));
    // edit_narrow sets no maxchar, so the expected 255 comes from the edit's default.
    script.Play(L"edit_narrow", L"{V}");
    EXPECT_EQ(Read(L"edit_narrow").text, huge.substr(0, 255));
    // Without a limit of its own, a rich edit takes the desktop's default.
    script.Play(L"rich", L"{V}");
    EXPECT_EQ(Read(L"rich").text.size(), 32767u);
}

TEST_F(EditKeysTest, TextLongerThanTheFieldScrollsToKeepTheCaretInView) {
    auto* edit = static_cast<CEditUI*>(window.Find(L"edit_narrow")->GetInterface(L"Edit"));
    const Rect box = edit->GetPos();
    // The caret counts as shown when its x, in window coordinates from PosFromChar, lies inside
    // the edit's box, right edge excluded.
    auto caretShown = [&] {
        const int x = edit->PosFromChar(edit->GetCaret()).x;
        return x >= box.left && x < box.right;
    };
    uitest::EditScript script(window);
    // Twenty characters, ten wide ones and ten letters, overflow the 80-wide field, so it must
    // scroll right to keep the caret at the end in view.
    script.Play(L"edit_narrow", L"一二三四五六七八九十abcdefghij");
    EXPECT_GT(edit->GetScrollX(), 0);
    EXPECT_TRUE(caretShown());
    script.Play(L"edit_narrow", L"{HOME}");
    EXPECT_EQ(edit->GetScrollX(), 0);
    EXPECT_TRUE(caretShown());
    // Eleven Ctrl+Right presses are enough to reach the end; any beyond that stay at 20, the
    // text's length.
    script.Play(L"edit_narrow", L"{C-R}{C-R}{C-R}{C-R}{C-R}{C-R}{C-R}{C-R}{C-R}{C-R}{C-R}");
    EXPECT_EQ(edit->GetCaret(), 20u);
    EXPECT_TRUE(caretShown());
    // What is under the pointer is what a click picks, scrolled or not.
    script.Play(L"edit_narrow", L"{@>}");
    EXPECT_EQ(edit->GetCaret(), 20u);
    // After Home the view is back at 0, so the same edge point now falls on a character inside the
    // text.
    script.Play(L"edit_narrow", L"{HOME}{@>}");
    EXPECT_GT(edit->GetCaret(), 0u);
    EXPECT_LT(edit->GetCaret(), 20u);
}

}  // namespace
}  // namespace ui
