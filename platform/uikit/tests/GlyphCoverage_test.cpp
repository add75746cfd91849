#include "platform/uikit/GlyphCoverage.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(GlyphCoverage, ListsEachCharacterNoFontHoldsOnce) {
    struct Case {
        std::wstring text;
        std::wstring missing;
    };
    // U+0378 is unassigned: no font holds it.
    const Case cases[] = {
        {L"关闭 Close ×—□", L""},
        {L"第一行\n第二行\t", L""},
        {L"a\u0378b\u0378", L"\u0378"},
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(UndrawableCharacters(c.text), c.missing);
}

}  // namespace
}  // namespace ui
