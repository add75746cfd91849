/*
 * Builds the font dialog from the inline layout and handles the path from call to answer.
 * ChooseFontDialog first gives a set hook the whole job, then needs a display and a host that is
 * not offscreen. Otherwise it creates the window, whose InitWindow fills the combos, options and
 * colour button from the starting choice. A confirm click reads the controls into the chosen font
 * before the window closes, and the caller copies that back only when the modal loop ends with
 * IDOK.
 */
#include "platform/uikit/FontDialog.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "platform/uikit/ComboUI.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/LabelUI.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/OptionUI.h"

namespace ui {
namespace {

// A function-local static, so the hook exists from first use; while the function is empty, no hook
// is set.
std::function<bool(FontChoice&, const std::vector<std::wstring>&)>& Hook() {
    static std::function<bool(FontChoice&, const std::vector<std::wstring>&)> hook;
    return hook;
}

// Kept ascending, because a starting size not in the list is put in by binary search.
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// GetSkinFile returns this markup itself, and InitWindow and Notify look controls up by the names
// given here.
constexpr const wchar_t* kLayout =
    L"<Window size='360,250' caption='0,0,0,32' defaultfontcolor='#FF333A45'>"
    L"<Font id='0' name='WenQuanYi Micro Hei' size='12' default='true'/>"
    L"<Default name='Button' value='bkcolor=&quot;#FFFFFFFF&quot; bordercolor=&quot;#FFC9D2DE&quot; bordersize=&quot;1&quot;'/>"
    L"<Default name='Option' value='align=&quot;left&quot; textpadding=&quot;4,0,0,0&quot; selectedtextcolor=&quot;#FF2B6CD5&quot;'/>"
    L"<VerticalLayout bkcolor='#FFFFFFFF' bordercolor='#FF2B6CD5' bordersize='1'>"
    L"<HorizontalLayout height='32' bkcolor='#FF2B6CD5' inset='12,0,2,0'>"
    L"<Label text='字体' textcolor='#FFFFFFFF'/>"
    L"<Button name='btn_close' width='30' height='28' padding='0,2,0,2' text='✕' bkcolor='#00000000' bordersize='0' textcolor='#FFFFFFFF'/>"
    L"</HorizontalLayout>"
    L"<VerticalLayout inset='14,10,14,10' childpadding='8'>"
    L"<HorizontalLayout height='26' childpadding='8'>"
    L"<Label text='字体' width='40'/><Combo name='combo_font_face' bordersize='1' bordercolor='#FFC9D2DE' dropboxsize='200,200'/>"
    L"</HorizontalLayout>"
    L"<HorizontalLayout height='26' childpadding='8'>"
    L"<Label text='字号' width='40'/><Combo name='combo_font_size' width='80' bordersize='1' bordercolor='#FFC9D2DE' dropboxsize='80,200'/>"
    L"<Button name='btn_font_colour' text='颜色' width='60'/>"
    L"</HorizontalLayout>"
    L"<HorizontalLayout height='24' childpadding='6'>"
    L"<Option name='opt_font_bold' text='粗体' width='70'/><Option name='opt_font_italic' text='斜体' width='70'/>"
    L"<Option name='opt_font_underline' text='下划线' width='80'/><Option name='opt_font_strikeout' text='删除线' width='80'/>"
    L"</HorizontalLayout>"
    L"<Control/>"
    L"<HorizontalLayout height='28' childpadding='8'><Control/>"
    L"<Button name='btn_confirm' text='确定' width='72'/><Button name='btn_cancel' text='取消' width='72'/>"
    L"</HorizontalLayout>"
    L"</VerticalLayout></VerticalLayout></Window>";

// One plain list element with the text, used for both faces and sizes.
CControlUI* Item(const std::wstring& text) {
    auto* item = new CListLabelElementUI();
    item->SetText(text);
    return item;
}

std::wstring SelectedText(CComboUI* combo) {
    // Empty text when the combo is null or GetItemAt gives no item for the current selection.
    CControlUI* item = combo ? combo->GetItemAt(combo->GetCurSel()) : nullptr;
    return item ? item->GetText() : std::wstring();
}

// The colour button shows the colour it stands for.
void ShowColour(CControlUI* button, uint32_t bgr) {
    if (!button) return;
    // Swaps the red and blue bytes: bgr 0x000080FF (red FF, green 80) becomes rgb 0xFF8000.
    const uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    button->SetBkColor(0xFF000000 | rgb);
    // Text colour follows the green byte alone: above 0x80 it is black, otherwise white, so
    // 0xFF8000 gets white text.
    if (auto* label = dynamic_cast<CLabelUI*>(button))
        label->SetTextColor((rgb & 0xFF00) > 0x8000 ? 0xFF000000 : 0xFFFFFFFF);
}

// Custom colours of the font dialog's colour choice, kept for the process.
CustomColors& FontCustomColours() {
    // Zero-filled once and shared by every font dialog in the process, so custom colours outlive
    // each dialog.
    static CustomColors colours{};
    return colours;
}

}  // namespace

CFontDialogWnd::CFontDialogWnd(FontChoice start, std::vector<std::wstring> faces)
    : m_start(std::move(start)), m_faces(std::move(faces)), m_colour(m_start.colour) {}

std::wstring CFontDialogWnd::GetSkinFile() { return kLayout; }

void CFontDialogWnd::InitWindow() {
    m_face = dynamic_cast<CComboUI*>(m_PaintManager.FindControl(L"combo_font_face"));
    m_size = dynamic_cast<CComboUI*>(m_PaintManager.FindControl(L"combo_font_size"));
    m_bold = dynamic_cast<COptionUI*>(m_PaintManager.FindControl(L"opt_font_bold"));
    m_italic = dynamic_cast<COptionUI*>(m_PaintManager.FindControl(L"opt_font_italic"));
    m_underline = dynamic_cast<COptionUI*>(m_PaintManager.FindControl(L"opt_font_underline"));
    m_strikeOut = dynamic_cast<COptionUI*>(m_PaintManager.FindControl(L"opt_font_strikeout"));
    m_colourButton = m_PaintManager.FindControl(L"btn_font_colour");
    if (m_face) {
        std::vector<std::wstring> faces = m_faces;
        // A starting face missing from the caller's list goes first, so it can still be shown
        // selected; an empty face is never added.
        if (!m_start.face.empty() && std::find(faces.begin(), faces.end(), m_start.face) == faces.end())
            faces.insert(faces.begin(), m_start.face);
        // Zero selects the first face when the starting face is empty.
        int chosen = 0;
        for (const std::wstring& face : faces) {
            // Taken before Add, the count is the index the new item gets.
            if (face == m_start.face) chosen = m_face->GetCount();
            m_face->Add(Item(face));
        }
        if (m_face->GetCount() > 0) m_face->SelectItem(chosen, false, false);
    }
    if (m_size) {
        std::vector<int> sizes(std::begin(kSizes), std::end(kSizes));
        if (m_start.size > 0 && std::find(sizes.begin(), sizes.end(), m_start.size) == sizes.end()) {
            // A starting size of 13 goes before 14, at index 5, keeping the list ascending.
            sizes.insert(std::upper_bound(sizes.begin(), sizes.end(), m_start.size), m_start.size);
        }
        // Stays -1 when the starting size is not positive, leaving no size selected; choice then
        // keeps the starting size.
        int chosen = -1;
        for (int size : sizes) {
            if (size == m_start.size) chosen = m_size->GetCount();
            m_size->Add(Item(std::to_wstring(size)));
        }
        if (chosen >= 0) m_size->SelectItem(chosen, false, false);
    }
    if (m_bold) m_bold->Selected(m_start.bold, false);
    if (m_italic) m_italic->Selected(m_start.italic, false);
    if (m_underline) m_underline->Selected(m_start.underline, false);
    if (m_strikeOut) m_strikeOut->Selected(m_start.strikeOut, false);
    ShowColour(m_colourButton, m_colour);
}

void CFontDialogWnd::Notify(TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_confirm") {
        // Read before Close, because chosen is what ChooseFontDialog copies out after ShowModal
        // returns.
        m_chosen = choice();
        Close(IDOK);
    } else if (name == L"btn_cancel" || name == L"btn_close")
        Close(IDCANCEL);
    else if (name == L"btn_font_colour")
        chooseColour();
}

void CFontDialogWnd::chooseColour() {
    // A copy, so a cancelled colour dialog changes neither m_colour nor the button.
    uint32_t colour = m_colour;
    if (!ChooseColorDialog(GetHWND(), colour, FontCustomColours())) return;
    m_colour = colour;
    ShowColour(m_colourButton, m_colour);
}

FontChoice CFontDialogWnd::choice() const {
    // Starts from m_start so that an empty face or an unreadable size keeps its starting value.
    FontChoice chosen = m_start;
    const std::wstring face = SelectedText(m_face);
    if (!face.empty()) chosen.face = face;
    // wcstol gives 0 for empty or non-numeric text, and a size of 0 is not taken.
    const int size = static_cast<int>(std::wcstol(SelectedText(m_size).c_str(), nullptr, 10));
    if (size > 0) chosen.size = size;
    // An option that was not found counts as off, not as its starting value.
    chosen.bold = m_bold && m_bold->IsSelected();
    chosen.italic = m_italic && m_italic->IsSelected();
    chosen.underline = m_underline && m_underline->IsSelected();
    chosen.strikeOut = m_strikeOut && m_strikeOut->IsSelected();
    chosen.colour = m_colour;
    return chosen;
}

bool ChooseFontDialog(win::HWND owner, FontChoice& choice, const std::vector<std::wstring>& faces) {
    // The hook is copied before the call, so it can replace or clear itself while it runs; its
    // answer is returned whether or not a display exists.
    if (std::function<bool(FontChoice&, const std::vector<std::wstring>&)> hook = Hook()) return hook(choice, faces);
    // Without a display, or under an offscreen host, it fails before making a window and leaves
    // choice as it was.
    if (!GtkSurface::DisplayAvailable() || CWindowWnd::GetHostKind() == HostKind::Offscreen) return false;
    CFontDialogWnd dialog(choice, faces);
    if (!dialog.Create(owner, L"", WS_POPUPWINDOW | WS_VISIBLE, WS_EX_TOOLWINDOW)) return false;
    dialog.CenterWindow();
    // Any result but IDOK, a cancel or the close button included, leaves choice unchanged.
    if (dialog.ShowModal() != IDOK) return false;
    choice = dialog.chosen();
    return true;
}

void SetFontDialogHook(std::function<bool(FontChoice&, const std::vector<std::wstring>&)> hook) {
    Hook() = std::move(hook);
}

}  // namespace ui
