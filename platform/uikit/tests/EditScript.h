// Plays key and mouse scripts into the kit's edits as the window's host sends
// them, for the edit tests' tables.
//
// Characters are typed; {KEY} presses a key of kScriptKeys ("C-" is Ctrl,
// "S-" Shift); {A}, {C}, {X}, {V}, {Z}, {Y} and {S-Z} are Ctrl with that
// letter. {@n} clicks before character n, {@<} and {@>} at the control's
// left and right edge, {S@n} clicks with Shift, {D@n} double-clicks, {T@n}
// triple-clicks, {M@n} clicks the middle button, and {n-m} drags from before
// character n to before character m.
#pragma once

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <string_view>

#include "platform/uikit/EditUI.h"
#include "platform/uikit/KeyState.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/uikit/tests/TestWindow.h"

namespace uitest {

struct ScriptKey {
    const wchar_t* name;
    ui::UINT code;
    uint32_t modifiers;
};

inline constexpr uint32_t kCtrl = ui::UIKEY_CONTROL;
inline constexpr uint32_t kShift = ui::UIKEY_SHIFT;

inline constexpr ScriptKey kScriptKeys[] = {
    {L"L", ui::VK_LEFT, 0},
    {L"R", ui::VK_RIGHT, 0},
    {L"UP", ui::VK_UP, 0},
    {L"DOWN", ui::VK_DOWN, 0},
    {L"PGUP", ui::VK_PRIOR, 0},
    {L"PGDN", ui::VK_NEXT, 0},
    {L"HOME", ui::VK_HOME, 0},
    {L"END", ui::VK_END, 0},
    {L"DEL", ui::VK_DELETE, 0},
    {L"BS", ui::VK_BACK, 0},
    {L"S-L", ui::VK_LEFT, kShift},
    {L"S-R", ui::VK_RIGHT, kShift},
    {L"S-UP", ui::VK_UP, kShift},
    {L"S-DOWN", ui::VK_DOWN, kShift},
    {L"S-HOME", ui::VK_HOME, kShift},
    {L"S-END", ui::VK_END, kShift},
    {L"C-L", ui::VK_LEFT, kCtrl},
    {L"C-R", ui::VK_RIGHT, kCtrl},
    {L"C-S-L", ui::VK_LEFT, kCtrl | kShift},
    {L"C-S-R", ui::VK_RIGHT, kCtrl | kShift},
    {L"C-HOME", ui::VK_HOME, kCtrl},
    {L"C-END", ui::VK_END, kCtrl},
    {L"C-S-HOME", ui::VK_HOME, kCtrl | kShift},
    {L"S-DEL", ui::VK_DELETE, kShift},
    {L"C-INS", ui::VK_INSERT, kCtrl},
    {L"S-INS", ui::VK_INSERT, kShift},
};

class EditScript {
public:
    explicit EditScript(TestWindow& window) : m_window(window) {}

    void Play(const std::wstring& name, const std::wstring& script) {
        Click(m_window, name);
        for (size_t i = 0; i < script.size(); ++i) {
            if (script[i] != L'{') {
                m_window.SendMessage(ui::WM_CHAR, script[i], 0);
                continue;
            }
            size_t close = script.find(L'}', i);
            ASSERT_NE(close, std::wstring::npos) << "unclosed key in the script";
            std::wstring token = script.substr(i + 1, close - i - 1);
            i = close;
            if (PlayControlLetter(token) || PlayMouse(name, token)) continue;
            bool known = false;
            for (const ScriptKey& key : kScriptKeys) {
                if (token != key.name) continue;
                const ui::ModifierKeysScope modifiers(key.modifiers);
                m_window.SendMessage(ui::WM_KEYDOWN, key.code, 0);
                known = true;
            }
            ASSERT_TRUE(known) << "unknown key in the script";
        }
    }

    // Where character `index` of the named edit is drawn, in the window.
    ui::Point CharPoint(const std::wstring& name, size_t index) {
        ui::CControlUI* control = m_window.Find(name);
        const ui::Rect& rc = control->GetPos();
        if (auto* edit = static_cast<ui::CEditUI*>(control->GetInterface(L"Edit")))
            return {edit->PosFromChar(index).x, (rc.top + rc.bottom) / 2};
        auto* rich = static_cast<ui::CRichEditUI*>(control->GetInterface(L"RichEdit"));
        const ui::Point at = rich->PosFromChar(static_cast<int>(index));
        return {at.x, at.y + 4};
    }

private:
    bool PlayControlLetter(const std::wstring& token) {
        const bool shift = token == L"S-Z";
        const wchar_t letter = shift ? L'Z' : token.size() == 1 ? token[0] : 0;
        if (!letter || std::wstring_view(L"ACXVZY").find(letter) == std::wstring_view::npos) return false;
        const ui::ModifierKeysScope modifiers(kCtrl | (shift ? kShift : 0));
        m_window.SendMessage(ui::WM_CHAR, letter & 0x1F, 0);
        return true;
    }

    ui::LPARAM PointOf(const std::wstring& name, const std::wstring& at) {
        const ui::Rect& rc = m_window.Find(name)->GetPos();
        const int middle = (rc.top + rc.bottom) / 2;
        if (at == L"<") return ui::MAKELPARAM(rc.left + 1, middle);
        if (at == L">") return ui::MAKELPARAM(rc.right - 2, middle);
        const ui::Point pt = CharPoint(name, std::stoul(at));
        return ui::MAKELPARAM(pt.x, pt.y);
    }

    bool PlayMouse(const std::wstring& name, const std::wstring& token) {
        const size_t dash = token.find(L'-');
        if (!token.empty() && std::iswdigit(token[0]) && dash != std::wstring::npos) {
            m_window.SendMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, PointOf(name, token.substr(0, dash)));
            m_window.SendMessage(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, PointOf(name, token.substr(dash + 1)));
            m_window.SendMessage(ui::WM_LBUTTONUP, 0, PointOf(name, token.substr(dash + 1)));
            return true;
        }
        const size_t at = token.find(L'@');
        if (at == std::wstring::npos) return false;
        const std::wstring how = token.substr(0, at);
        const ui::LPARAM pt = PointOf(name, token.substr(at + 1));
        m_window.SendMessage(ui::WM_MOUSEMOVE, 0, pt);
        if (how == L"M") {
            m_window.SendMessage(ui::WM_MBUTTONDOWN, 0, pt);
            return true;
        }
        m_window.SendMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON | (how == L"S" ? ui::WPARAM(ui::MK_SHIFT) : 0), pt);
        m_window.SendMessage(ui::WM_LBUTTONUP, 0, pt);
        if (how == L"D" || how == L"T") {
            // A double click comes as a second press and the double click.
            m_window.SendMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, pt);
            m_window.SendMessage(ui::WM_LBUTTONDBLCLK, ui::MK_LBUTTON, pt);
            m_window.SendMessage(ui::WM_LBUTTONUP, 0, pt);
        }
        if (how == L"T") {
            m_window.SendMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, pt);
            m_window.SendMessage(ui::WM_LBUTTONUP, 0, pt);
        }
        return true;
    }

    TestWindow& m_window;
};

}  // namespace uitest
