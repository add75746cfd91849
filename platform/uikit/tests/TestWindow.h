// A window built from layout text for tests, drawn offscreen, that records
// every notification it gets.
#pragma once

#include <cairo.h>
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <string>
#include <vector>

#include "platform/uikit/TextFit.h"
#include "platform/uikit/UIlib.h"

namespace uitest {

struct Seen {
    std::wstring type;
    std::wstring sender;
    uintptr_t wParam;
    ui::Point pointer;
};

class TestWindow : public ui::WindowImplBase {
public:
    explicit TestWindow(std::wstring skin, std::wstring folder = L"")
        : m_skin(std::move(skin)), m_folder(std::move(folder)) {}

    std::wstring GetWindowClassName() const override { return L"_TestWnd"; }
    std::wstring GetSkinFolder() override { return m_folder; }
    std::wstring GetSkinFile() override { return m_skin; }
    void Notify(ui::TNotifyUI& msg) override {
        seen.push_back({msg.sType, msg.pSender ? msg.pSender->GetName() : L"", msg.wParam, msg.ptMouse});
    }
    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override {
        asked.push_back(pstrClass);
        return pstrClass == L"OwnElement" ? new ui::CLabelUI : nullptr;
    }

    ui::CControlUI* Find(const std::wstring& name) { return m_PaintManager.FindControl(name); }
    // Notifications of one type, by sender name.
    std::vector<std::wstring> Senders(const std::wstring& type) const {
        std::vector<std::wstring> names;
        for (const Seen& s : seen) {
            if (s.type == type) names.push_back(s.sender);
        }
        return names;
    }

    std::vector<Seen> seen;
    std::vector<std::wstring> asked;

private:
    std::wstring m_skin;
    std::wstring m_folder;
};

// Clicks the middle of the named control with the left button, as the
// window's surface would report it.
inline bool Click(ui::WindowImplBase& window, const std::wstring& name) {
    ui::CControlUI* control = window.GetPaintManager().FindControl(name);
    if (!control) return false;
    const ui::Rect& rc = control->GetPos();
    ui::LPARAM at = ui::MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    window.SendMessage(ui::WM_MOUSEMOVE, 0, at);
    window.SendMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, at);
    window.SendMessage(ui::WM_LBUTTONUP, 0, at);
    return true;
}

// One pixel of an image surface as the surface stores it (premultiplied ARGB),
// once what was drawn on it is flushed.
inline uint32_t PixelAt(cairo_surface_t* image, int x, int y) {
    cairo_surface_flush(image);
    auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    return reinterpret_cast<uint32_t*>(row)[x];
}

// The contrast ratio of two RGB colours (0xRRGGBB) by their relative
// luminance: 1 for equal colours, 21 for black on white.
inline double Contrast(uint32_t a, uint32_t b) {
    auto luminance = [](uint32_t rgb) {
        double sum = 0;
        const double weights[] = {0.2126, 0.7152, 0.0722};
        for (int i = 0; i < 3; ++i) {
            double c = ((rgb >> (16 - 8 * i)) & 0xFF) / 255.0;
            c = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            sum += weights[i] * c;
        }
        return sum;
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the window, laid out, cuts: texts that do not fit their labels and
// controls past its edge or a list's side; empty when everything shows whole.
inline std::vector<std::string> Cuts(ui::WindowImplBase& window) {
    window.GetPaintManager().UpdateLayout();
    ui::CControlUI* root = window.GetPaintManager().GetRoot();
    if (!root) return {"no layout"};
    std::vector<std::string> cuts = ui::CutTexts(*root);
    for (std::string& cut : ui::CutControls(*root)) cuts.push_back(std::move(cut));
    return cuts;
}

// Runs the thread's loop until nothing is left to do right now.
inline void Pump() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

}  // namespace uitest
