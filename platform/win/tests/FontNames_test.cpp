#include "platform/win/FontNames.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win/ErrorText.h"

namespace win {
namespace {

TEST(FontNames, ListsEachFamilyUnderEveryNameOnce) {
    const auto names = FontFamilyNames();
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    // The Chinese UI font the installation depends on, under both names.
    EXPECT_NE(std::find(names.begin(), names.end(), L"WenQuanYi Micro Hei"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), L"\u6587\u6cc9\u9a7f\u5fae\u7c73\u9ed1"), names.end());
}

TEST(ErrorText, GivesTheSystemsMessage) {
    EXPECT_EQ(SystemErrorText(ENOENT), L"No such file or directory");
    EXPECT_FALSE(SystemErrorText(99999).empty());
}

}  // namespace
}  // namespace win

// fontconfig keeps its default configuration until FcFini, which a program
// that goes on drawing text must not call; the leak checker is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
