// Single-line edits typed into by control name.
#include "platform/uikit/EditUI.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

constexpr const wchar_t* kEditForm =
    LR"(<Window size="300,120">
  <VerticalLayout>
    <Edit name="edit_account" height="28" maxchar="6"/>
    <Edit name="edit_password" height="28" password="true"/>
    <Edit name="edit_number" height="28" numberonly="true"/>
    <Edit name="edit_locked" height="28" readonly="true" text="fixed"/>
  </VerticalLayout>
</Window>)";

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ASSERT_TRUE(window.Create({}, L"edits"));
        window.ShowWindow();
    }
    CEditUI* Edit(const std::wstring& name) { return static_cast<CEditUI*>(window.Find(name)->GetInterface(L"Edit")); }
    // The click gives the edit the focus, then each character goes as WM_CHAR alone, so these
    // tests exercise character filtering without key-down messages.
    void Type(const std::wstring& name, const std::wstring& text) {
        uitest::Click(window, name);
        for (wchar_t ch : text) window.SendMessage(WM_CHAR, ch, 0);
    }
    uitest::TestWindow window{kEditForm};
};

TEST_F(EditTest, TypedTextArrivesWithANotificationPerChange) {
    Type(L"edit_account", L"中文ab");
    EXPECT_EQ(Edit(L"edit_account")->GetText(), L"中文ab");
    // There is one textchanged per accepted character: four for "中文ab".
    EXPECT_EQ(window.Senders(L"textchanged").size(), 4u);
    window.SendMessage(WM_KEYDOWN, VK_BACK, 0);
    EXPECT_EQ(Edit(L"edit_account")->GetText(), L"中文a");
    window.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    // Return comes as a key-down and is reported once, with the focused edit as the sender.
    EXPECT_EQ(window.Senders(L"return"), std::vector<std::wstring>{L"edit_account"});
}

TEST_F(EditTest, TextStopsAtTheLimit) {
    Type(L"edit_account", L"12345678");
    EXPECT_EQ(Edit(L"edit_account")->GetText(), L"123456");
    // SetText obeys the same maxchar of 6 as typing.
    Edit(L"edit_account")->SetText(L"abcdefgh");
    EXPECT_EQ(Edit(L"edit_account")->GetText(), L"abcdef");
    // Lowering the limit cuts the existing text, so "abcdef" becomes "abc".
    Edit(L"edit_account")->SetMaxChar(3);
    EXPECT_EQ(Edit(L"edit_account")->GetText(), L"abc");
}

TEST_F(EditTest, PasswordIsShownMaskedButKeptInFull) {
    Type(L"edit_password", L"s3cret");
    EXPECT_EQ(Edit(L"edit_password")->GetText(), L"s3cret");
    // The display shows one '*' per character of the six-character password, while GetText keeps
    // the real text.
    EXPECT_EQ(Edit(L"edit_password")->GetDisplayText(), L"******");
    Edit(L"edit_password")->SetPasswordMode(false);
    EXPECT_EQ(Edit(L"edit_password")->GetDisplayText(), L"s3cret");
}

TEST_F(EditTest, FiltersAndReadOnly) {
    Type(L"edit_number", L"1a2-3");
    EXPECT_EQ(Edit(L"edit_number")->GetText(), L"123");
    Type(L"edit_locked", L"x");
    // The Backspace goes to the control the last Type clicked, the read-only edit.
    window.SendMessage(WM_KEYDOWN, VK_BACK, 0);
    EXPECT_EQ(Edit(L"edit_locked")->GetText(), L"fixed");
    // The bell, a control character, is not inserted.
    Type(L"edit_account", std::wstring(1, L'\x07'));
    EXPECT_EQ(Edit(L"edit_account")->GetText(), L"");
    // A number-only edit still reports the class "EditUI".
    EXPECT_EQ(Edit(L"edit_number")->GetClass(), L"EditUI");
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

// Whether the window's drawing on white holds red text: a pixel red with
// little green and blue.
bool ShowsRed(CWindowWnd& window) {
    const Rect rc = window.GetClientRect();
    // PaintWindow draws the whole client area into a fresh ARGB32 image of the same size, and the
    // flush comes before its bytes are read.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rc.GetWidth(), rc.GetHeight());
    cairo_t* cr = cairo_create(image);
    window.PaintWindow(cr, rc);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    bool found = false;
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = 0; y < rc.GetHeight() && !found; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < rc.GetWidth() && !found; ++x) {
            // Channels are taken by shifting the native uint32, per cairo's ARGB32 layout, and
            // both loops stop at the first match.
            const uint32_t red = (row[x] >> 16) & 0xFF;
            const uint32_t green = (row[x] >> 8) & 0xFF;
            const uint32_t blue = row[x] & 0xFF;
            found = red > 200 && green < 120 && blue < 120;
        }
    }
    cairo_surface_destroy(image);
    return found;
}

TEST(EditHint, TheHintShowsWhileTheEditIsEmpty) {
    CWindowWnd::SetHostKind(HostKind::Offscreen);
    // Without a fixture, the test picks the offscreen host itself. The hint is red and the text
    // black on a white background, which ShowsRed tells apart.
    uitest::TestWindow window{
        LR"(<Window size="200,40"><VerticalLayout bkcolor="#FFFFFFFF">
      <Edit name="edit_account" height="40" tipvalue="请输入账号" tipvaluecolor="#FFFF0000" textcolor="#FF000000"/>
    </VerticalLayout></Window>)"};
    ASSERT_TRUE(window.Create({}, L"hint"));
    // UpdateLayout gives the controls their positions without showing the window or clicking the
    // edit.
    window.GetPaintManager().UpdateLayout();
    EXPECT_TRUE(ShowsRed(window));
    // Any text hides the hint, and clearing the text brings it back.
    window.Find(L"edit_account")->SetText(L"10001");
    EXPECT_FALSE(ShowsRed(window));
    window.Find(L"edit_account")->SetText(L"");
    EXPECT_TRUE(ShowsRed(window));
}

}  // namespace
}  // namespace ui
