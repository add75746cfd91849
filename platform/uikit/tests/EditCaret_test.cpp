// Caret keys and Ctrl+Z in the single-line edit and the rich edit, driven
// by key messages as the window's host sends them.
#include <gtest/gtest.h>

#include "platform/uikit/EditUI.h"
#include "platform/uikit/KeyState.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

constexpr const wchar_t* kEdits = LR"(<Window size="300,160">
  <VerticalLayout>
    <Edit name="edit" height="28" maxchar="6"/>
    <Edit name="edit_locked" height="28" readonly="true" text="fixed"/>
    <RichEdit name="rich" height="80" wantreturn="true"/>
  </VerticalLayout>
</Window>)";

struct Key {
    const wchar_t* name;
    UINT code;
    uint32_t modifiers;
};

const Key kKeys[] = {
    {L"L", VK_LEFT, 0},           {L"R", VK_RIGHT, 0},          {L"HOME", VK_HOME, 0},
    {L"END", VK_END, 0},          {L"DEL", VK_DELETE, 0},       {L"BS", VK_BACK, 0},
    {L"S-L", VK_LEFT, UIKEY_SHIFT}, {L"S-R", VK_RIGHT, UIKEY_SHIFT}, {L"S-HOME", VK_HOME, UIKEY_SHIFT},
    {L"C-HOME", VK_HOME, UIKEY_CONTROL}, {L"C-END", VK_END, UIKEY_CONTROL},
};

class EditCaretTest : public ::testing::Test {
protected:
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ASSERT_TRUE(window.Create({}, L"edits"));
        window.ShowWindow();
    }

    // Plays a script into the named control: characters are typed, {KEY}
    // presses a key of kKeys, {Z} is Ctrl+Z.
    void Play(const std::wstring& name, const std::wstring& script) {
        uitest::Click(window, name);
        for (size_t i = 0; i < script.size(); ++i) {
            if (script[i] != L'{') {
                window.SendMessage(WM_CHAR, script[i], 0);
                continue;
            }
            size_t close = script.find(L'}', i);
            ASSERT_NE(close, std::wstring::npos) << "unclosed key in " << script.size();
            std::wstring token = script.substr(i + 1, close - i - 1);
            i = close;
            if (token == L"Z") {
                const ModifierKeysScope control(UIKEY_CONTROL);
                window.SendMessage(WM_CHAR, 0x1A, 0);
                continue;
            }
            bool known = false;
            for (const Key& key : kKeys) {
                if (token != key.name) continue;
                const ModifierKeysScope modifiers(key.modifiers);
                window.SendMessage(WM_KEYDOWN, key.code, 0);
                known = true;
            }
            ASSERT_TRUE(known) << "unknown key in the script";
        }
    }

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
    const Case cases[] = {
        {L"abc{L}{L}x", L"axbc", 2},
        {L"abc{HOME}x{END}y", L"xabcy", 5},
        {L"abc{HOME}{DEL}", L"bc", 0},
        {L"abc{L}{BS}", L"ac", 1},
        {L"abc{END}{DEL}{R}", L"abc", 3},
        {L"{L}{BS}{DEL}{HOME}", L"", 0},
        {L"中文{L}a", L"中a文", 2},
        {L"123456{HOME}x", L"123456", 0},
        {L"abc{Z}", L"", 0},
        {L"ab{L}c{Z}", L"ab", 1},
        {L"abc{BS}{Z}", L"abc", 3},
        {L"abc{BS}{Z}{Z}{Z}", L"", 0},
        {L"ab{HOME}{DEL}{Z}", L"ab", 0},
    };
    for (const Case& c : cases) {
        Edit(L"edit")->SetText(L"");
        Play(L"edit", c.script);
        EXPECT_EQ(Edit(L"edit")->GetText(), c.text) << "script " << testing::PrintToString(std::wstring(c.script));
        EXPECT_EQ(Edit(L"edit")->GetCaret(), c.caret) << "script " << testing::PrintToString(std::wstring(c.script));
    }
}

TEST_F(EditCaretTest, UndoReportsTheChangeAndStopsAtTheProgramsText) {
    Play(L"edit", L"ab");
    Edit(L"edit")->SetText(L"zz");
    const size_t changes = window.Senders(L"textchanged").size();
    Play(L"edit", L"{Z}");
    EXPECT_EQ(Edit(L"edit")->GetText(), L"zz") << "text set by the program is not undone";
    EXPECT_EQ(window.Senders(L"textchanged").size(), changes);
    Play(L"edit", L"q{Z}");
    EXPECT_EQ(Edit(L"edit")->GetText(), L"zz");
    EXPECT_EQ(window.Senders(L"textchanged").size(), changes + 2);
    Play(L"edit_locked", L"{END}{BS}{Z}");
    EXPECT_EQ(Edit(L"edit_locked")->GetText(), L"fixed");
}

TEST_F(EditCaretTest, RichEditKeys) {
    struct Case {
        const wchar_t* script;
        const wchar_t* text;
        int selStart;
        int selEnd;
    };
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
    };
    for (const Case& c : cases) {
        Rich()->SetText(L"");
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
    ASSERT_TRUE(Rich()->InsertPicture({7, L"smile.png"}));
    Play(L"rich", L"{BS}");
    ASSERT_EQ(Rich()->GetPictureAt(1), nullptr);
    ASSERT_TRUE(Rich()->Undo());
    ASSERT_NE(Rich()->GetPictureAt(1), nullptr);
    EXPECT_EQ(Rich()->GetPictureAt(1)->emotionId, 7);
    Rich()->SetText(L"new");
    EXPECT_FALSE(Rich()->CanUndo());
    EXPECT_FALSE(Rich()->Undo());
    EXPECT_EQ(Rich()->GetText(), L"new");
}

}  // namespace
}  // namespace ui
