// Pictures a client file names: one missing, one cut outside its picture
// through a constant, and the same names in a comment, which count for
// nothing: "skinicons/absent.png".
#include <string>

namespace {

constexpr const wchar_t* kStrip = L"skinicons/strip.png";

std::wstring Image(const std::wstring& file, const wchar_t* piece, const wchar_t* corner) {
    return file + piece + corner;
}

}  // namespace

std::wstring Shown() { return Image(kStrip, L"0,0,20,10", L"5,5,5,5") + L"skinicons/none.png"; }
std::wstring Cut() { return Image(kStrip, L"4,2,24,10", L"4,4,4,4"); }
std::wstring Described() { return L"bkimage=\"file='skinicons/strip.png' source='0,5,20,15'\""; }
