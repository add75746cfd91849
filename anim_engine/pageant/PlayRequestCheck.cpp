/*
 * Checks a play request field by field, cheapest rules first, and last resolves its package path
 * against the prop folder. The first rule that fails gives the refusal text.
 */
#include "anim_engine/pageant/PlayRequestCheck.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/sui/Position.h"
#include "platform/win/TextCodec.h"

namespace pageant {

namespace {

bool InsideFolder(const std::wstring& path, const std::wstring& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    // weakly_canonical resolves ".." and existing links, so "<folder>/../outside.zip" is compared
    // as a file beside the folder, not in it.
    fs::path file = fs::weakly_canonical(fs::path(win::WideToUtf8(path)), error);
    if (error) return false;
    fs::path base = fs::weakly_canonical(fs::path(win::WideToUtf8(folder)), error);
    if (error || base.empty()) return false;
    // Example: base /r/prop/ is [/, r, prop, ""] and file /r/prop/a.zip is [/, r, prop, a.zip].
    // The walk stops at the empty element, which is accepted, and fileAt is left at a.zip.
    auto [baseEnd, fileAt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (baseEnd != base.end()) {
        // A trailing separator leaves one empty element.
        if (std::next(baseEnd) != base.end() || !baseEnd->empty()) return false;
    }
    // The folder itself leaves fileAt at the end and is refused, and a directory inside the folder
    // fails the regular-file test.
    return fileAt != file.end() && fs::is_regular_file(file, error);
}

}  // namespace

std::string CheckPlayRequest(const _msg_play_prop& prop, const std::wstring& propFolder) {
    if (prop.proptype < 0 || prop.proptype > 2) return "unknown gift class";
    if (prop.propnum < 0 || prop.propnum > kMaxPropNum) return "gift count out of range";
    for (const std::wstring* text : {&prop.fromname, &prop.toname, &prop.content, &prop.propunit, &prop.propname})
        if (text->size() > kMaxPropText) return "text too long";
    if (prop.respath.empty() || prop.respath.size() > kMaxPropPath) return "package path missing or too long";
    if (prop.respath.find(L'\0') != std::wstring::npos) return "package path not a path";
    if (prop.proptype == 2) {
        sui::SPosition pos;
        if (!sui::ParsePos(prop.propname, pos)) return "banner position unreadable";
    }
    if (!InsideFolder(prop.respath, propFolder)) return "package not in the gift folder";
    return {};
}

}  // namespace pageant
