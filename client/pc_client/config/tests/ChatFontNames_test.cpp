/*
 * Tests the chat font helpers. FilterChatFontNames and its per-face callback FontFaceFilterProc
 * pick face names into a sorted set. InstalledChatFace chooses a face the machine has, falling
 * back to an offered one, and LoadChatFontNames fills the set from the faces actually installed.
 */
#include "config/ChatFontNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(ChatFontNames, KeepsOnlyFacesWithNamesBeyondPlainAscii) {
    const std::vector<std::wstring> faces = {
        L"Arial",
        L"Times New Roman",
        L"DejaVu Sans-Bold_2",
        L"@SimSun",
        L"@宋体",
        L"微软雅黑",
        L"文泉驿微米黑",
        L"微软雅黑",
        L"Font.Dot",
        L"",
        L"Noto Sans CJK 中文",
    };
    std::set<std::wstring> names;
    FilterChatFontNames(faces, names);
    // Only four names survive. Faces starting with "@", the empty name and most Latin names are
    // dropped, and the duplicate 微软雅黑 collapses in the set.
    EXPECT_EQ(names, (std::set<std::wstring>{L"Font.Dot", L"Noto Sans CJK 中文", L"微软雅黑", L"文泉驿微米黑"}));
    // std::set orders by wchar_t values, and the ASCII 'F' sorts below every CJK character.
    EXPECT_EQ(*names.begin(), L"Font.Dot") << "ascending order";
}

TEST(ChatFontNames, FilterAlwaysLetsTheEnumerationGoOn) {
    std::set<std::wstring> names;
    // The callback returns true whether it keeps a face or not, so enumeration never stops early.
    EXPECT_TRUE(FontFaceFilterProc(L"Arial", names));
    EXPECT_TRUE(FontFaceFilterProc(L"宋体", names));
    EXPECT_EQ(names.size(), 1u);
}

TEST(ChatFontNames, AFaceTheMachineLacksGivesWayToAnOfferedFace) {
    const std::vector<std::wstring> installed = {L"DejaVu Sans", L"WenQuanYi Micro Hei", L"文泉驿微米黑", L"楷体"};
    const std::set<std::wstring> withDefault = {L"楷体", L"文泉驿微米黑"};
    const std::set<std::wstring> withoutDefault = {L"楷体"};
    const std::set<std::wstring> none;
    const struct {
        const wchar_t* face;
        const std::set<std::wstring>& offered;
        const wchar_t* used;
    } cases[] = {
        {L"文泉驿微米黑", withDefault, L"文泉驿微米黑"}, {L"WenQuanYi Micro Hei", withDefault, L"WenQuanYi Micro Hei"},
        {L"DejaVu Sans", withDefault, L"DejaVu Sans"},   {L"Sans", withDefault, L"文泉驿微米黑"},
        {L"微软雅黑", withDefault, L"文泉驿微米黑"},     {L"", withDefault, L"文泉驿微米黑"},
        {L"微软雅黑", withoutDefault, L"楷体"},          {L"微软雅黑", none, L"微软雅黑"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstalledChatFace(c.face, installed, c.offered), c.used) << static_cast<int>(&c - cases);
}

// The installed faces all pass the same filter; the Chinese names of
// WenQuanYi Micro Hei, a dependency of this build, are among them.
TEST(ChatFontNames, InstalledFaces) {
    std::set<std::wstring> names;
    LoadChatFontNames(names);
    // Each loaded name passes the filter again on its own, so loading adds nothing the filter
    // would reject.
    for (const std::wstring& name : names) {
        std::set<std::wstring> again;
        FontFaceFilterProc(name, again);
        EXPECT_EQ(again.size(), 1u);
    }
    EXPECT_EQ(names.count(L"文泉驿微米黑"), 1u);
}

}  // namespace
