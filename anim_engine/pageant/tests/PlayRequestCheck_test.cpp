/*
 * Checks which play requests CheckPlayRequest accepts; an empty result means the gift may play.
 * Each case starts from one valid request for gift.zip under the folder and changes one field, so
 * the case name tells which rule refuses it. Refused are paths that leave the folder through "..",
 * a link or an absolute name, missing files, folders, proptype 5, a count below zero or above
 * kMaxPropNum, an over-long name, and a class 2 position not led by "]".
 */
#include "anim_engine/pageant/PlayRequestCheck.h"

#include <gtest/gtest.h>

#include "anim_engine/pageant/tests/HostFixture.h"

namespace pageant::test {
namespace {

TEST(PlayRequestCheck, RefusesWhatCannotPlaySafely) {
    TempFolder root;
    fs::create_directories(root.path / "prop" / "sub");
    WriteFile(root.path / "prop" / "gift.zip", "x");
    WriteFile(root.path / "prop" / "sub" / "gift.zip", "x");
    WriteFile(root.path / "other.zip", "x");
    // link.zip sits inside the folder but points at other.zip outside it, so its name alone looks
    // acceptable.
    fs::create_symlink(root.path / "other.zip", root.path / "prop" / "link.zip");
    const std::wstring folder = win::Utf8ToWide((root.path / "prop").string()) + L"/";
    auto request = [&](const std::wstring& file) {
        _msg_play_prop prop;
        prop.propnum = 1;
        prop.respath = folder + file;
        return prop;
    };
    struct Case {
        const char* what;
        _msg_play_prop prop;
        bool plays;
    };
    std::vector<Case> cases = {
        {"plain", request(L"gift.zip"), true},        {"sub-folder", request(L"sub/gift.zip"), true},
        {"dot-dot", request(L"../other.zip"), false}, {"link out", request(L"link.zip"), false},
        {"missing", request(L"none.zip"), false},     {"folder", request(L"sub"), false},
    };
    auto withType = request(L"gift.zip");
    withType.proptype = 5;
    cases.push_back({"class", withType, false});
    auto negative = request(L"gift.zip");
    negative.propnum = -1;
    cases.push_back({"negative count", negative, false});
    auto huge = request(L"gift.zip");
    huge.propnum = kMaxPropNum + 1;
    cases.push_back({"huge count", huge, false});
    auto longName = request(L"gift.zip");
    longName.fromname.assign(kMaxPropText + 1, L'a');
    cases.push_back({"long name", longName, false});
    auto banner = request(L"gift.zip");
    banner.proptype = 2;
    banner.propname = L"]%50,%10";
    cases.push_back({"banner", banner, true});
    banner.propname = L"%50";
    cases.push_back({"banner pos", banner, false});
    auto absolute = request(L"");
    absolute.respath = win::Utf8ToWide((root.path / "other.zip").string());
    cases.push_back({"absolute outside", absolute, false});
    for (const auto& c : cases) EXPECT_EQ(CheckPlayRequest(c.prop, folder).empty(), c.plays) << c.what;
}

}  // namespace
}  // namespace pageant::test
