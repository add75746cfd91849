/*
 * Fills a video pane's badge and name label from a user object. ShowPaneBadge builds a picture
 * path from the route's photo or level folder, loads it only to check it and read its size, then
 * hands the path to the control. ShowPaneName sets the nickname, its colour from ParseLevelColor,
 * and a width from PaneNameWidth.
 */
#include "av/PaneBadge.h"

#include <cairo.h>

#include <cwctype>

#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "model/UserObj.h"
#include "platform/uikit/LabelUI.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/win/TextCodec.h"

namespace {

constexpr int kPixelsPerByte = 8;

std::wstring Formatted(const wchar_t* format, const std::wstring& folder, int number) {
    wchar_t text[1024];
    // The format takes the folder as %ls, then the number as %d.
    std::swprintf(text, sizeof(text) / sizeof(text[0]), format, folder.c_str(), number);
    return text;
}

}  // namespace

int PaneNameWidth(const std::wstring& name) {
    std::string bytes;
    // Code page 936 takes two bytes per Chinese character and one per ASCII character, so "ab中" is
    // 4 bytes, 32 pixels.
    win::WideToMultiByte(936, name, bytes);
    return int(bytes.size()) * kPixelsPerByte;
}

bool ParseLevelColor(const std::wstring& text, uint32_t& colour) {
    std::wstring digits = text;
    // Drops one "#" or "0x" prefix. A bare "0x" is too short to strip and then fails on the 'x'.
    if (!digits.empty() && digits[0] == L'#')
        digits.erase(0, 1);
    else if (digits.size() > 2 && digits[0] == L'0' && (digits[1] == L'x' || digits[1] == L'X'))
        digits.erase(0, 2);
    // Eight digits is the most that fits 32 bits without overflow.
    if (digits.empty() || digits.size() > 8) return false;
    uint32_t value = 0;
    for (wchar_t c : digits) {
        if (!std::iswxdigit(c)) return false;
        value = value * 16 + uint32_t(std::iswdigit(c) ? c - L'0' : (std::towlower(c) - L'a' + 10));
    }
    // Only the low 24 bits are kept and alpha is forced opaque: "80FF0000" gives 0xFFFF0000.
    colour = 0xFF000000u | (value & 0xFFFFFFu);
    return true;
}

void ShowPaneBadge(CAppContext& context, ui::CControlUI* badge, const std::shared_ptr<CUserObj>& user, bool guest) {
    if (!badge || !user || !context.m_pRoute) return;
    std::wstring path;
    if (guest)
        path = Formatted(L"%ls%d_4.png", context.m_pRoute->getPhotoPath(), user->getUserHeadId());
    else
        path = Formatted(L"%lsu_%d.gif", context.m_pRoute->getLevelPath(), user->getUserLevel());
    // The surface is destroyed right after use; the control loads the same path itself.
    cairo_surface_t* picture = ui::CRenderEngine::LoadImageFile(path);
    if (!picture) {
        badge->SetVisible(false);
        return;
    }
    // A guest's head picture keeps the badge's current size and gets no tooltip.
    if (!guest) {
        badge->SetFixedWidth(cairo_image_surface_get_width(picture));
        badge->SetFixedHeight(cairo_image_surface_get_height(picture));
        badge->SetToolTip(user->getLevelName());
    }
    cairo_surface_destroy(picture);
    badge->SetBkImage(path);
    badge->SetVisible(true);
}

void ShowPaneName(ui::CLabelUI* label, const std::shared_ptr<CUserObj>& user) {
    if (!label || !user) return;
    const std::wstring name = user->getUserName();
    label->SetText(name);
    uint32_t colour = 0;
    // 0: the label's default colour.
    label->SetTextColor(ParseLevelColor(user->getLevelColor(), colour) ? colour : 0);
    label->SetFixedWidth(PaneNameWidth(name));
}
