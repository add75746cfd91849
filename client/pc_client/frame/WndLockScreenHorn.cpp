/*
 * Sets up three toolbars that share one skin, clear button, lock option and width of 105. The horn
 * toolbar has no guard label, so it is always tracked; the other two change only while
 * label_show_vte or label_show_prop is visible.
 */
#include "frame/WndLockScreenHorn.h"

namespace {

constexpr const wchar_t* kSkin = L"WndLockScreenHorn.xml";
constexpr const wchar_t* kClear = L"btn_clear_horn";
constexpr const wchar_t* kLock = L"btn_lock_horn";
constexpr int kWidth = 105;

}  // namespace

CWndLockScreenHorn::CWndLockScreenHorn(ui::HWND hall)
    : CWndLockScreen(hall, {L"_LockScreenHornWnd", kSkin, L"ie_min_horn_chat", nullptr, kClear, kLock, kWidth}) {}

CWndLockScreenVte::CWndLockScreenVte(ui::HWND hall)
    : CWndLockScreen(hall, {L"_LockScreenVteWnd", kSkin, L"ie_vteChat", L"label_show_vte", kClear, kLock, kWidth}) {}

CWndLockScreenProp::CWndLockScreenProp(ui::HWND hall)
    : CWndLockScreen(hall, {L"_LockScreenPropWnd", kSkin, L"ie_propChat", L"label_show_prop", kClear, kLock, kWidth}) {}
