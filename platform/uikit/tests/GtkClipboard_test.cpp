// The desktop clipboard on a real display: text goes there and comes back
// unchanged, markup and Chinese included.
#include "platform/uikit/Clipboard.h"

#include <gtest/gtest.h>

#include "platform/uikit/GtkSurface.h"

namespace {

TEST(DesktopClipboard, TextComesBackAsItWasPut) {
    ASSERT_TRUE(ui::GtkSurface::DisplayAvailable()) << "runs under Xvfb";
    for (const std::wstring text : {L"20005", L"<b>小&五</b>", L"私密<包厢>(8002)"}) {
        ASSERT_TRUE(ui::SetClipboardText(text));
        EXPECT_TRUE(ui::ClipboardHasText());
        EXPECT_EQ(ui::GetClipboardText(), text);
    }
}

}  // namespace
