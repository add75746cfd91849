// Caret keys, selection, Ctrl+A and Ctrl+Z in the single-line edit and the
// rich edit, driven by key and mouse messages as the window's host sends them.
#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/EditUI.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/EditScript.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

// The fixture's only layout. maxchar="6" is what the limit cases lean on: with "123456" already
// in, {HOME}x leaves the text unchanged and the caret at 0. edit_locked starts with text so that
// read-only keys have something to refuse.
constexpr const wchar_t* kEdits =
    LR"(<Window size="300,200">
  <VerticalLayout>
    <Edit name="edit" height="28" maxchar="6"/>
    <Edit name="edit_locked" height="28" readonly="true" text="fixed"/>
    <Edit name="edit_password" height="28" password="true"/>
    <RichEdit name="rich" height="80" wantreturn="true"/>
  </VerticalLayout>
</Window>)";

class EditCaretTest : public ::testing::Test {
protected:
    // The offscreen host must be chosen before Create, because the selection-drawing test casts
    // the window's surface to OffscreenSurface and reads its pixels from Render.
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ASSERT_TRUE(window.Create({}, L"edits"));
        window.ShowWindow();
    }

    // A fresh EditScript is made for each call. Play first clicks the named control, so the keys
    // that follow go to that edit. It then sends plain characters as WM_CHAR and braced tokens as
    // key or mouse messages.
    void Play(const std::wstring& name, const std::wstring& script) { uitest::EditScript(window).Play(name, script); }

    // The cast takes whatever GetInterface returns for "Edit", so callers pass only names of Edit
    // controls in kEdits.
    CEditUI* Edit(const std::wstring& name) { return static_cast<CEditUI*>(window.Find(name)->GetInterface(L"Edit")); }
    CRichEditUI* Rich() { return static_cast<CRichEditUI*>(window.Find(L"rich")->GetInterface(L"RichEdit")); }

    uitest::TestWindow window{kEdits};
};

TEST_F(EditCaretTest, SingleLineEditKeys) {
    struct Case {
        const wchar_t* script;
        const wchar_t* text;
        size_t caret;
    };
    // "abc{L}{L}x" leaves the caret at 3, two Lefts bring it to 1, and x goes in there, giving
    // "axbc" with the caret at 2. In "ab{L}c{Z}" only the c is undone, because the caret move
    // starts a new undo step, and the caret returns to 1. "abc{BS}{Z}{Z}{Z}" brings back the c,
    // then removes "abc", and the third Ctrl+Z finds nothing left.
    const Case cases[] = {
        {L"abc{L}{L}x", L"axbc", 2},     {L"abc{HOME}x{END}y", L"xabcy", 5}, {L"abc{HOME}{DEL}", L"bc", 0},
        {L"abc{L}{BS}", L"ac", 1},       {L"abc{END}{DEL}{R}", L"abc", 3},   {L"{L}{BS}{DEL}{HOME}", L"", 0},
        {L"中文{L}a", L"中a文", 2},      {L"123456{HOME}x", L"123456", 0},   {L"abc{Z}", L"", 0},
        {L"ab{L}c{Z}", L"ab", 1},        {L"abc{BS}{Z}", L"abc", 3},         {L"abc{BS}{Z}{Z}{Z}", L"", 0},
        {L"ab{HOME}{DEL}{Z}", L"ab", 0},
    };
    for (const Case& c : cases) {
        // Text set by the program drops the undo history, so each case's {Z} reaches only what its
        // own script typed.
        Edit(L"edit")->SetText(L"");
        Play(L"edit", c.script);
        // PrintToString quotes the wide script so that a failure names the case.
        EXPECT_EQ(Edit(L"edit")->GetText(), c.text) << "script " << testing::PrintToString(std::wstring(c.script));
        EXPECT_EQ(Edit(L"edit")->GetCaret(), c.caret) << "script " << testing::PrintToString(std::wstring(c.script));
    }
}

TEST_F(EditCaretTest, SingleLineEditSelection) {
    struct Case {
        const wchar_t* name;
        const wchar_t* before;
        const wchar_t* script;
        const wchar_t* text;
        size_t selStart;
        size_t selEnd;
        size_t caret;
    };
    // The selection is reported low end first, whatever its direction. "{5-0}" drags backwards yet
    // types over the whole "10002" just as "{0-5}" does. "{@2}{S-HOME}" gives 0..2 with the caret
    // at 0, the moving end.
    const Case cases[] = {
        // A pre-filled account typed over after selecting it.
        {L"edit", L"10002", L"{A}10001", L"10001", 5, 5, 5},
        {L"edit", L"10002", L"{D@2}10001", L"10001", 5, 5, 5},
        {L"edit", L"10002", L"{0-5}10001", L"10001", 5, 5, 5},
        {L"edit", L"10002", L"{5-0}10001", L"10001", 5, 5, 5},
        {L"edit", L"abcd", L"{@2}x", L"abxcd", 3, 3, 3},
        {L"edit", L"abcd", L"{@<}x", L"xabcd", 1, 1, 1},
        {L"edit", L"abcd", L"{@0}{@>}x", L"abcdx", 5, 5, 5},
        {L"edit", L"abcd", L"{@1}{S@3}", L"abcd", 1, 3, 3},
        {L"edit", L"abcd", L"{@3}{S@1}{BS}", L"ad", 1, 1, 1},
        {L"edit", L"abcd", L"{3-1}{DEL}", L"ad", 1, 1, 1},
        {L"edit", L"abcd", L"{1-3}{S@4}", L"abcd", 1, 4, 4},
        {L"edit", L"abcd", L"{@2}{S-L}{S-L}x", L"xcd", 1, 1, 1},
        {L"edit", L"abcd", L"{@1}{S-R}{S-R}{L}", L"abcd", 1, 1, 1},
        {L"edit", L"abcd", L"{@1}{S-R}{S-R}{R}", L"abcd", 3, 3, 3},
        {L"edit", L"abcd", L"{@2}{S-HOME}", L"abcd", 0, 2, 0},
        {L"edit", L"abcd", L"{@2}{S-END}", L"abcd", 2, 4, 4},
        {L"edit", L"abcd", L"{@2}{S-END}{@1}", L"abcd", 1, 1, 1},
        {L"edit", L"ab cd", L"{D@4}", L"ab cd", 3, 5, 5},
        {L"edit", L"ab cd", L"{D@2}", L"ab cd", 2, 3, 3},
        // At the limit a character goes in only in place of a selection.
        {L"edit", L"abcdef", L"{@3}x", L"abcdef", 3, 3, 3},
        {L"edit", L"abcdef", L"{@3}{S-R}x", L"abcxef", 4, 4, 4},
        {L"edit", L"abcdef", L"{A}x", L"x", 1, 1, 1},
        {L"edit", L"abcd", L"{A}{BS}", L"", 0, 0, 0},
        // What was typed over or deleted comes back selected.
        {L"edit", L"abcd", L"{A}{BS}{Z}", L"abcd", 0, 4, 4},
        {L"edit", L"abcd", L"{1-3}xy{Z}", L"abcd", 1, 3, 3},
        {L"edit_locked", L"fixed", L"{A}{BS}x", L"fixed", 0, 5, 5},
        {L"edit_password", L"secret", L"{D@2}x", L"x", 1, 1, 1},
    };
    for (const Case& c : cases) {
        CEditUI* edit = Edit(c.name);
        edit->SetText(c.before);
        Play(c.name, c.script);
        // 99 is outside every expected value, so a GetSel that leaves its outputs untouched fails
        // instead of matching a 0.
        size_t start = 99;
        size_t end = 99;
        edit->GetSel(start, end);
        const std::string script = testing::PrintToString(std::wstring(c.before) + L" " + c.script);
        EXPECT_EQ(edit->GetText(), c.text) << "script " << script;
        EXPECT_EQ(start, c.selStart) << "script " << script;
        EXPECT_EQ(end, c.selEnd) << "script " << script;
        EXPECT_EQ(edit->GetCaret(), c.caret) << "script " << script;
    }
}

TEST_F(EditCaretTest, SelectionIsDrawnWhileTheEditHasTheFocus) {
    // Pixels of the selection's colour inside the edit.
    auto selectionPixels = [this] {
        // Render draws the window into an image surface; the cast holds only because SetUp chose
        // the offscreen host.
        auto* surface = dynamic_cast<OffscreenSurface*>(window.GetSurface());
        cairo_surface_t* image = surface->Render();
        const Rect rc = Edit(L"edit")->GetPos();
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        int count = 0;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x) {
                // Each pixel's four bytes are read as one native uint32, the cairo image layout.
                // Only an exact match with the selection colour counts, so blended edge pixels are
                // left out.
                uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                if (pixel == 0xFF3399FF) ++count;
            }
        }
        return count;
    };
    Edit(L"edit")->SetText(L"abcd");
    // An empty script only clicks the edit, giving it the focus with no selection, so nothing
    // should be highlighted yet.
    Play(L"edit", L"");
    EXPECT_EQ(selectionPixels(), 0);
    Play(L"edit", L"{A}");
    EXPECT_GT(selectionPixels(), 0);
    // Clicking the rich edit takes the focus away while "abcd" stays selected in the edit.
    uitest::Click(window, L"rich");
    EXPECT_EQ(selectionPixels(), 0) << "an edit without the focus shows no selection";
}

TEST_F(EditCaretTest, UndoReportsTheChangeAndStopsAtTheProgramsText) {
    Play(L"edit", L"ab");
    Edit(L"edit")->SetText(L"zz");
    // The count is taken after SetText so that the checks below see only what the later undo and
    // typing send.
    const size_t changes = window.Senders(L"textchanged").size();
    // The typed "ab" was replaced by SetText, so nothing is left to undo and no textchanged
    // notification follows.
    Play(L"edit", L"{Z}");
    EXPECT_EQ(Edit(L"edit")->GetText(), L"zz") << "text set by the program is not undone";
    EXPECT_EQ(window.Senders(L"textchanged").size(), changes);
    // Typing q and undoing it are two changes, hence two notifications on top of the earlier
    // count.
    Play(L"edit", L"q{Z}");
    EXPECT_EQ(Edit(L"edit")->GetText(), L"zz");
    EXPECT_EQ(window.Senders(L"textchanged").size(), changes + 2);
    Play(L"edit_locked", L"{END}{BS}{Z}");
    EXPECT_EQ(Edit(L"edit_locked")->GetText(), L"fixed");
}

TEST_F(EditCaretTest, PasswordKeepsNothingToUndo) {
    // Typing "abc d" and pressing Backspace leaves "abc ". A password keeps no history, so Ctrl+Z
    // changes nothing.
    Play(L"edit_password", L"abc d{BS}{Z}");
    EXPECT_EQ(Edit(L"edit_password")->GetText(), L"abc ") << "Ctrl+Z brings back no earlier password";
    Play(L"edit", L"ab{Z}");
    EXPECT_EQ(Edit(L"edit")->GetText(), L"") << "other edits still undo";
}

TEST_F(EditCaretTest, RichEditKeys) {
    struct Case {
        const wchar_t* script;
        const wchar_t* text;
        int selStart;
        int selEnd;
    };
    // Home and End keep to the current line. For "ab\ncd{HOME}{L}{HOME}x{END}y", Home goes to 3
    // and Left to 2 at the first line's end. Home then goes to 0, and x makes "xab" with the caret
    // at 1. End stops at 3 before the newline, where y lands, leaving the caret at 4. A selection
    // collapses to its start on Left and to its end on Right.
    const Case cases[] = {
        {L"abc{L}{L}x", L"axbc", 2, 2},
        {L"ab\ncd{HOME}x", L"ab\nxcd", 4, 4},
        {L"ab\ncd{HOME}{L}{HOME}x{END}y", L"xaby\ncd", 4, 4},
        {L"ab\ncd{C-HOME}x{C-END}y", L"xab\ncdy", 7, 7},
        {L"abcd{S-L}{S-L}", L"abcd", 2, 4},
        {L"abcd{S-L}{S-L}x", L"abx", 3, 3},
        {L"abcd{S-L}{S-L}{L}x", L"abxcd", 3, 3},
        {L"abcd{S-L}{S-L}{R}x", L"abcdx", 5, 5},
        {L"abcd{HOME}{S-R}{S-R}{DEL}", L"cd", 0, 0},
        {L"ab\ncd{S-HOME}", L"ab\ncd", 3, 5},
        {L"abc{DEL}{HOME}{DEL}", L"bc", 0, 0},
        {L"abc{Z}", L"", 0, 0},
        {L"abc{BS}{Z}", L"abc", 2, 3},  // what was deleted comes back selected
        {L"abcd{S-L}{S-L}x{Z}", L"abcd", 2, 4},
        {L"ab{L}c{Z}{Z}", L"", 0, 0},
        {L"ab\ncd{A}", L"ab\ncd", 0, 5},
        {L"ab\ncd{A}x", L"x", 1, 1},
    };
    for (const Case& c : cases) {
        Rich()->SetText(L"");
        // wantreturn lets the '\n' typed in these scripts insert a line break.
        Play(L"rich", c.script);
        int start = -1;
        int end = -1;
        Rich()->GetSel(start, end);
        const std::string script = testing::PrintToString(std::wstring(c.script));
        EXPECT_EQ(Rich()->GetText(), c.text) << "script " << script;
        EXPECT_EQ(start, c.selStart) << "script " << script;
        EXPECT_EQ(end, c.selEnd) << "script " << script;
    }
}

TEST_F(EditCaretTest, RichEditUndoBringsBackPicturesAndForgetsAfterSetText) {
    Play(L"rich", L"a");
    // The picture goes in at the caret after the typed 'a', so it sits at position 1 and the
    // Backspace deletes it.
    ASSERT_TRUE(Rich()->InsertPicture({7, L"smile.png"}));
    Play(L"rich", L"{BS}");
    ASSERT_EQ(Rich()->GetPictureAt(1), nullptr);
    ASSERT_TRUE(Rich()->Undo());
    ASSERT_NE(Rich()->GetPictureAt(1), nullptr);
    EXPECT_EQ(Rich()->GetPictureAt(1)->emotionId, 7);
    // SetText clears the undo history here too, so Undo reports false and leaves the new text.
    Rich()->SetText(L"new");
    EXPECT_FALSE(Rich()->CanUndo());
    EXPECT_FALSE(Rich()->Undo());
    EXPECT_EQ(Rich()->GetText(), L"new");
}

}  // namespace
}  // namespace ui
