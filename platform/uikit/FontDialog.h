// The modal font dialog of the kit: a face from the caller's list, a size in
// points, bold, italic, underline, strike-out and a colour (0x00BBGGRR).
// Sizes are points throughout, so a size comes back as it was chosen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/ColorDialog.h"
#include "platform/uikit/WindowImplBase.h"

namespace ui {

class CComboUI;
class COptionUI;

struct FontChoice {
    std::wstring face;
    int size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint32_t colour = 0;
    bool operator==(const FontChoice&) const = default;
};

// Runs the dialog over `owner` starting from `choice`. True when the user
// confirmed, `choice` then holding the new font. False, changing nothing,
// when he cancelled or no display is open.
bool ChooseFontDialog(win::HWND owner, FontChoice& choice, const std::vector<std::wstring>& faces);

// Answers every later dialog in its place: the hook gets the starting font
// and the faces offered and returns whether it confirmed. An empty function
// removes the hook.
void SetFontDialogHook(std::function<bool(FontChoice& choice, const std::vector<std::wstring>& faces)> hook);

// The dialog's window: "combo_font_face", "combo_font_size", the options
// "opt_font_bold", "opt_font_italic", "opt_font_underline",
// "opt_font_strikeout", the colour button "btn_font_colour", and
// "btn_confirm" (ends with 1), "btn_cancel" and "btn_close" (end with 2).
class CFontDialogWnd : public WindowImplBase {
public:
    CFontDialogWnd(FontChoice start, std::vector<std::wstring> faces);

    std::wstring GetWindowClassName() const override { return L"_FontDialogWnd"; }
    std::wstring GetSkinFolder() override { return L""; }
    std::wstring GetSkinFile() override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;

    // What the controls show now.
    FontChoice choice() const;
    // What they showed when the user confirmed.
    const FontChoice& chosen() const { return m_chosen; }

private:
    void chooseColour();

    FontChoice m_start;
    FontChoice m_chosen;
    std::vector<std::wstring> m_faces;
    uint32_t m_colour;
    CComboUI* m_face = nullptr;
    CComboUI* m_size = nullptr;
    COptionUI* m_bold = nullptr;
    COptionUI* m_italic = nullptr;
    COptionUI* m_underline = nullptr;
    COptionUI* m_strikeOut = nullptr;
    CControlUI* m_colourButton = nullptr;
};

}  // namespace ui
