/*
 * Checks an address against a short list of allowed schemes and character rules, and only then
 * starts xdg-open on it through LaunchProcess.
 */
#include "platform/win/Shell.h"

#include <algorithm>

#include "platform/win/Process.h"

namespace win {
namespace {

constexpr std::wstring_view kSchemes[] = {L"http://", L"https://", L"file://"};

bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const wchar_t c = text[i];
        // Only ASCII letters in the text are lowered, so the prefix must already be lower case, as
        // every entry of kSchemes is.
        const wchar_t lower = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableUrl(std::wstring_view url) {
    const bool allowedScheme = std::any_of(std::begin(kSchemes), std::end(kSchemes), [&](std::wstring_view scheme) {
        return url.size() > scheme.size() && StartsWithIgnoringCase(url, scheme);
    });
    const bool clean = std::none_of(url.begin(), url.end(),
                                    [](wchar_t c) { return c <= L' ' || c == 0x7F || (c >= 0x80 && c <= 0x9F); });
    return allowedScheme && clean;
}

bool OpenUrl(const std::wstring& url) {
    if (!IsOpenableUrl(url)) return false;
    return LaunchProcess(L"xdg-open", {url});
}

}  // namespace win
