// The popup manager's chat input windows: common messages, the automatic
// reply, quick send, and the colour and font dialogs.
#include "frame/AppPopupMgr.h"

#include <algorithm>
#include <cwchar>
#include <set>
#include <vector>

#include "chat/RoomLines.h"
#include "chat/WndAddMsg.h"
#include "chat/WndAutoReply.h"
#include "chat/WndEditMsg.h"
#include "chat/WndFontColor.h"
#include "chat/WndShortcut.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "platform/uikit/ColorDialog.h"
#include "platform/uikit/FontDialog.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/win/Window.h"

namespace {

// The colour chosen last and the custom colours, for the whole run.
uint32_t& LastColour() {
    static uint32_t colour = 0;
    return colour;
}

ui::CustomColors& CustomColours() {
    static ui::CustomColors colours{};
    return colours;
}

// A face goes into the font record and, from there, into the style of every
// chat line the user sends: it must fit the record and carry nothing that
// could end the style's value or the markup around it.
bool IsSafeFaceName(const std::wstring& face) {
    if (face.empty() || face.size() >= static_cast<size_t>(CHARFORMATW::kFaceNameSize)) return false;
    return std::none_of(face.begin(), face.end(),
                        [](wchar_t c) { return c < 0x20 || std::wcschr(L"\"';:<>&{}", c) != nullptr; });
}

}  // namespace

int CAppPopupMgr::showEditMsg(win::HWND owner) {
    CWndEditMsg window(context(), m_chatFrame);
    return static_cast<int>(window.runModal(owner, [&] { window.loadMessageList(); }));
}

int CAppPopupMgr::showAddMsg(win::HWND owner, int addFlag, int messageId) {
    CWndAddMsg window(context(), m_chatFrame, addFlag, messageId);
    return static_cast<int>(window.runModal(owner));
}

int CAppPopupMgr::showAutoReply(win::HWND owner) {
    CWndAutoReply window(context(), m_chatFrame);
    return static_cast<int>(window.runModal(owner));
}

// The anchor is in the owner's client coordinates; the list opens above and
// to the left of it.
void CAppPopupMgr::showShortcut(win::HWND owner, const ui::Rect& anchor) {
    CAppContext& ctx = context();
    CWndShortcut* window = keep<CWndShortcut>([&]() -> std::unique_ptr<CWndShortcut> {
        auto made = std::make_unique<CWndShortcut>(ctx, m_chatFrame);
        if (!made->createHidden(owner)) return nullptr;
        return made;
    });
    if (!window) return;
    window->loadMessageList();
    ui::Point corner{anchor.left, anchor.top};
    if (ui::CWindowWnd* ownerWindow = ui::CWindowWnd::FromHandle(owner)) corner = ownerWindow->ClientToScreen(corner);
    const int left = corner.x - 100;
    const int top = corner.y - 400;
    window->MoveWindow({left, top, left + CWndShortcut::kWidth, top + CWndShortcut::kHeight});
    window->showWithFocus();
}

// The colour window is never shown: it owns the dialog, and its native
// window stays for the later dialogs.
void CAppPopupMgr::chooseColor(win::HWND owner, const ui::Rect&) {
    CAppContext& ctx = context();
    CWndFontColor* window = keep<CWndFontColor>([&] { return std::make_unique<CWndFontColor>(ctx); });
    if (!window) return;
    if (!window->hasWindow() && window->createPicker(owner)) {
        window->MoveWindow({0, 0, CWndFontColor::kWidth, CWndFontColor::kHeight});
        window->CenterWindow();
    }
    uint32_t colour = LastColour();
    if (!ui::ChooseColorDialog(window->hasWindow() ? window->GetHWND() : owner, colour, CustomColours())) return;
    LastColour() = colour;
    win::PostMessage(owner, CDialogWnd::WM_FONT_COLOR_SELECTED, 0, static_cast<ui::LPARAM>(RgbToColorRef(colour)));
}

// The dialog works in points, so an unchanged size comes back unchanged.
void CAppPopupMgr::chooseFont(win::HWND owner, ui::CRichEditUI* input) {
    CAppContext& ctx = context();
    if (!ctx.m_pConfig) return;
    CHARFORMATW font = ctx.m_pConfig->loadFont(kRoomFont);
    ui::FontChoice choice;
    choice.face = font.szFaceName;
    choice.size = static_cast<int>(font.cbSize);
    choice.bold = (font.dwEffects & 1) != 0;
    choice.italic = (font.dwEffects & 2) != 0;
    choice.underline = (font.dwEffects & 4) != 0;
    choice.strikeOut = (font.dwEffects & 8) != 0;
    choice.colour = font.crTextColor & 0xFFFFFF;
    std::vector<std::wstring> faces;
    if (ctx.m_pFontNames) faces.assign(ctx.m_pFontNames->begin(), ctx.m_pFontNames->end());
    if (!ui::ChooseFontDialog(owner, choice, faces)) return;
    if (IsSafeFaceName(choice.face)) {
        std::fill(std::begin(font.szFaceName), std::end(font.szFaceName), L'\0');
        choice.face.copy(font.szFaceName, choice.face.size());
    }
    if (choice.size > 0) font.cbSize = static_cast<uint32_t>(choice.size);
    font.dwEffects = (choice.bold ? 1u : 0u) | (choice.italic ? 2u : 0u) | (choice.underline ? 4u : 0u) |
                     (choice.strikeOut ? 8u : 0u);
    font.crTextColor = choice.colour & 0xFFFFFF;
    if (input) input->SetDefaultCharFormat(font);
    ctx.m_pConfig->saveFont(kRoomFont, font);
}
