/*
 * Runs GTK's colour chooser as a modal dialog over an owner window. It converts the caller's
 * 0x00BBGGRR colour to and from GdkRGBA, offers GTK's palette plus the non-zero custom colours,
 * and records a confirmed choice among the custom colours. A hook, once set, answers in place of
 * the dialog; without a display the call returns false. The owner is disabled while the dialog
 * runs and re-enabled afterwards only if it was enabled before and still stands behind the same
 * handle.
 */
#include "platform/uikit/ColorDialog.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/uikit/GtkActivation.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/WindowWnd.h"

namespace ui {
namespace {

// A function-local static, built on first use; an empty function means no hook is set.
std::function<bool(uint32_t&, CustomColors&)>& Hook() {
    static std::function<bool(uint32_t&, CustomColors&)> hook;
    return hook;
}

// The low byte is red: 0x00FF8000 gives red 0, green 128/255 and blue 1.0. Alpha is always opaque,
// as the dialog turns alpha off.
GdkRGBA ToRgba(uint32_t bgr) {
    return {(bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0, 1.0};
}

uint32_t FromRgba(const GdkRGBA& rgba) {
    // Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5, truncated to 128. Red goes
    // to the low byte, the same order ToRgba reads.
    auto channel = [](double value) { return static_cast<uint32_t>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5); };
    return channel(rgba.red) | (channel(rgba.green) << 8) | (channel(rgba.blue) << 16);
}

// GTK's own palette, which a palette of ours would otherwise replace: the
// Tango colours in columns of three shades, and a row of greys.
constexpr const char* kColourColumns[] = {
    "#ef2929", "#cc0000", "#a40000", "#fcaf3e", "#f57900", "#ce5c00", "#fce94f", "#edd400", "#c4a000",
    "#8ae234", "#73d216", "#4e9a06", "#729fcf", "#3465a4", "#204a87", "#ad7fa8", "#75507b", "#5c3566",
    "#e9b96e", "#c17d11", "#8f5902", "#888a85", "#555753", "#2e3436", "#eeeeec", "#d3d7cf", "#babdb6",
};
constexpr const char* kGreys[] = {"#000000", "#2e3436", "#555753", "#888a85", "#babdb6",
                                  "#d3d7cf", "#eeeeec", "#f3f3f3", "#ffffff"};

template <size_t N>
std::vector<GdkRGBA> Parsed(const char* const (&names)[N]) {
    std::vector<GdkRGBA> colours(N);
    for (size_t i = 0; i < N; ++i) gdk_rgba_parse(&colours[i], names[i]);
    return colours;
}

// GTK's palette, then the custom colours the user chose (entries still 0
// were never chosen: they would only add black swatches).
void AddPalettes(GtkColorChooser* chooser, const CustomColors& custom) {
    std::vector<GdkRGBA> columns = Parsed(kColourColumns);
    // Vertical with 3 per line: the 27 names form 9 columns of three shades each.
    gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_VERTICAL, 3, static_cast<int>(columns.size()),
                                  columns.data());
    std::vector<GdkRGBA> greys = Parsed(kGreys);
    gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_HORIZONTAL, 9, static_cast<int>(greys.size()), greys.data());
    std::vector<GdkRGBA> chosen;
    for (uint32_t colour : custom) {
        // Only non-zero entries are shown, so a custom colour of pure black never appears.
        if (colour != 0) chosen.push_back(ToRgba(colour));
    }
    // The custom palette is added only when it has swatches.
    if (!chosen.empty())
        gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_HORIZONTAL, 9, static_cast<int>(chosen.size()),
                                      chosen.data());
}

// The newest custom colour goes last; the oldest makes room.
void Remember(uint32_t colour, CustomColors& custom) {
    // A colour already listed changes nothing, not even its place.
    if (std::find(custom.begin(), custom.end(), colour) != custom.end()) return;
    // A left rotation moves the first (oldest) entry to the back, where the new colour overwrites
    // it: {a, b, …, p} becomes {b, …, p, new}.
    std::rotate(custom.begin(), custom.begin() + 1, custom.end());
    custom.back() = colour;
}

}  // namespace

bool ChooseColorDialog(win::HWND owner, uint32_t& colour, CustomColors& custom) {
    // The hook is copied out before it runs, so a hook that calls SetColorDialogHook does not
    // destroy the function it is running in.
    if (std::function<bool(uint32_t&, CustomColors&)> hook = Hook()) return hook(colour, custom);
    if (!GtkSurface::DisplayAvailable()) return false;
    CWindowWnd* ownerWindow = CWindowWnd::FromHandle(owner);
    // The owner is disabled only if it was enabled, so the restore at the end never enables a
    // window that was disabled beforehand.
    const bool ownerEnabled = ownerWindow && ownerWindow->IsWindowEnabled();
    if (ownerEnabled) ownerWindow->EnableWindow(false);
    // Only a GtkSurface yields a toplevel to parent the dialog on; without one the dialog is
    // centred on the screen.
    auto* ownerSurface = ownerWindow ? dynamic_cast<GtkSurface*>(ownerWindow->GetSurface()) : nullptr;
    GtkWindow* parent = ownerSurface ? GTK_WINDOW(ownerSurface->GetToplevel()) : nullptr;
    GtkWidget* dialog = gtk_color_chooser_dialog_new("颜色", parent);
    gtk_window_set_position(GTK_WINDOW(dialog), parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(dialog), FALSE);
    AddPalettes(GTK_COLOR_CHOOSER(dialog), custom);
    const GdkRGBA start = ToRgba(colour);
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &start);
    // gtk_dialog_run blocks in a nested main loop. Any response other than OK, including closing
    // the window, counts as a cancel and leaves `colour` and `custom` untouched.
    const bool confirmed = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    if (confirmed) {
        GdkRGBA chosen;
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &chosen);
        colour = FromRgba(chosen);
        Remember(colour, custom);
    }
    // Called while the dialog still exists, before it is destroyed.
    HandKeyboardToOwner(GTK_WINDOW(dialog));
    gtk_widget_destroy(dialog);
    // The handle is looked up again because the nested loop may have destroyed the owner. The
    // window is re-enabled only while the same object still answers to the handle.
    if (ownerEnabled && CWindowWnd::FromHandle(owner) == ownerWindow) ownerWindow->EnableWindow(true);
    return confirmed;
}

// An empty function clears the hook, since the test in ChooseColorDialog then fails.
void SetColorDialogHook(std::function<bool(uint32_t&, CustomColors&)> hook) { Hook() = std::move(hook); }

}  // namespace ui
