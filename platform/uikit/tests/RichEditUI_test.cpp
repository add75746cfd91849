// The chat input: text with inline pictures, selection, clipboard and the
// default character format.
#include "platform/uikit/RichEditUI.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/GoldenImage.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

// A 220 by 60 window holding a single RichEdit named chat_input. Pictures such as smile.png are
// found in the test data folder.
constexpr const wchar_t* kChat =
    LR"(<Window size="220,60">
  <Font id="0" name="WenQuanYi Micro Hei" size="13" default="true"/>
  <VerticalLayout bkcolor="#FFFFFFFF">
    <RichEdit name="chat_input" bkcolor="#FFFFFFFF" bordercolor="#FF9DB5CC" bordersize="1" inset="4,4,4,4"/>
  </VerticalLayout>
</Window>)";

class RichEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ASSERT_TRUE(window.Create({}, L"chat"));
        window.ShowWindow();
        // The control is reached through its "RichEdit" interface. A null result stops the test
        // before any use.
        edit = static_cast<CRichEditUI*>(window.Find(L"chat_input")->GetInterface(L"RichEdit"));
        ASSERT_NE(edit, nullptr);
    }
    // Sends each character as WM_CHAR to the window. The tests click the edit or call SetFocus
    // before typing.
    void Type(const std::wstring& text) {
        for (wchar_t ch : text) window.SendMessage(WM_CHAR, ch, 0);
    }
    uitest::TestWindow window{kChat, L"" TEST_DATA_DIR};
    CRichEditUI* edit = nullptr;
};

TEST_F(RichEditTest, TypedTextAndPicturesShareOnePositionSpace) {
    uitest::Click(window, L"chat_input");
    Type(L"hi");
    ASSERT_TRUE(edit->InsertPicture({7, L"smile.png"}));
    Type(L"你好");
    // A picture takes one position, shown as kObjectChar: h, i, picture, 你, 好 make 5.
    EXPECT_EQ(edit->GetTextLength(), 5);
    EXPECT_EQ(edit->GetText(), std::wstring(L"hi") + kObjectChar + L"你好");
    ASSERT_NE(edit->GetPictureAt(2), nullptr);
    EXPECT_EQ(edit->GetPictureAt(2)->emotionId, 7);
    EXPECT_EQ(edit->GetPictureAt(1), nullptr);
    // The range is half-open, so 1 to 4 gives i, the picture and 你.
    EXPECT_EQ(edit->GetTextRange(1, 4), std::wstring(L"i") + kObjectChar + L"你");
    // Return sends a "return" notice and inserts nothing: three backspaces remove 好, 你 and the
    // picture, which leaves "hi".
    window.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(window.Senders(L"return"), std::vector<std::wstring>{L"chat_input"});
    window.SendMessage(WM_KEYDOWN, VK_BACK, 0);
    window.SendMessage(WM_KEYDOWN, VK_BACK, 0);
    window.SendMessage(WM_KEYDOWN, VK_BACK, 0);
    EXPECT_EQ(edit->GetText(), L"hi");
    EXPECT_EQ(edit->GetPictureAt(2), nullptr);
}

TEST_F(RichEditTest, CutCopyPasteAndSelectAllKeepPictures) {
    edit->SetText(L"ab");
    edit->InsertPicture({3, L"smile.png"});
    // Text "ab", then the picture at the caret, then "cd": ab, picture, cd at positions 0 to 4.
    edit->ReplaceSel(L"cd");
    // Selects b, the picture and c.
    edit->SetSel(1, 4);
    EXPECT_TRUE(edit->HasSelection());
    edit->Copy();
    EXPECT_TRUE(edit->CanPaste());
    // Moves the caret to the end with nothing selected, so Paste appends "b", the picture and "c"
    // at positions 5 to 7. The pasted picture keeps emotion id 3.
    edit->SetSel(-1, -1);
    edit->Paste();
    EXPECT_EQ(edit->GetText(), std::wstring(L"ab") + kObjectChar + L"cdb" + kObjectChar + L"c");
    ASSERT_NE(edit->GetPictureAt(6), nullptr);
    EXPECT_EQ(edit->GetPictureAt(6)->emotionId, 3);
    edit->SetSel(0, 2);
    edit->Cut();
    EXPECT_EQ(edit->GetText(), std::wstring(1, kObjectChar) + L"cdb" + kObjectChar + L"c");
    edit->SetFocus();
    window.SendMessage(WM_CHAR, 0x01, 0);  // Ctrl+A
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 6);
    window.SendMessage(WM_CHAR, 0x16, 0);  // Ctrl+V: the cut "ab" replaces everything
    EXPECT_EQ(edit->GetText(), L"ab");
}

// With a limit of 3 the fourth typed character is dropped, and a picture finds no room either.
TEST_F(RichEditTest, LimitReadOnlyAndPlainTextInput) {
    edit->SetLimitText(3);
    uitest::Click(window, L"chat_input");
    Type(L"abcd");
    EXPECT_EQ(edit->GetText(), L"abc");
    EXPECT_FALSE(edit->InsertPicture({1, L"smile.png"}));
    // A paste over a selection takes what fits.
    edit->SetSel(1, 2);
    EXPECT_TRUE(edit->ReplaceSel(L"wxyz"));
    // Replacing "b" leaves room for one character, so only "w" of "wxyz" goes in.
    EXPECT_EQ(edit->GetText(), L"awc");
    edit->SetText(L"abc");
    // A limit of 0 lets the six-character result below through, and "\r\n" arrives as "\n".
    edit->SetLimitText(0);
    // Picture characters typed or pasted as text carry no picture and are dropped.
    edit->ReplaceSel(std::wstring(L"x") + kObjectChar + L"\r\ny");
    EXPECT_EQ(edit->GetText(), L"abcx\ny");
    // A read-only edit rejects both typing and ReplaceSel, and the text stays the same.
    edit->SetReadOnly(true);
    Type(L"z");
    EXPECT_FALSE(edit->ReplaceSel(L"z"));
    EXPECT_EQ(edit->GetText(), L"abcx\ny");
}

TEST_F(RichEditTest, DefaultCharacterFormatIsKept) {
    CHARFORMATW format;
    // Only the height of 240 and the face name are checked afterwards.
    format.yHeight = 12 * 20;
    format.dwEffects = 1 | 4;
    format.crTextColor = 0x000000FF;
    wcscpy(format.szFaceName, L"WenQuanYi Micro Hei");
    EXPECT_TRUE(edit->SetDefaultCharFormat(format));
    EXPECT_EQ(edit->GetDefaultCharFormat().yHeight, 240);
    EXPECT_EQ(std::wstring(edit->GetDefaultCharFormat().szFaceName), L"WenQuanYi Micro Hei");
}

TEST_F(RichEditTest, TextWithAnInlineEmoticonMatchesTheKeptImage) {
    CHARFORMATW format;
    // The default format is set before any text is inserted, so both runs of text and the picture
    // render in it. The render is compared with the kept "richedit_emoticon" image.
    format.cbSize = 11;
    format.crTextColor = 0x00C00000;
    wcscpy(format.szFaceName, L"WenQuanYi Micro Hei");
    edit->SetDefaultCharFormat(format);
    edit->ReplaceSel(L"你好 hi ");
    edit->InsertPicture({7, L"smile.png"});
    edit->ReplaceSel(L" yo");
    cairo_surface_t* actual = static_cast<OffscreenSurface*>(window.GetSurface())->Render();
    uitest::GoldenResult result = uitest::CompareWithGolden(actual, "richedit_emoticon");
    EXPECT_EQ(result.pixels, 0) << "worst difference " << result.worst << "; actual written to " << result.actualPath;
}

}  // namespace
}  // namespace ui
