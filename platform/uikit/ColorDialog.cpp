#include "platform/uikit/ColorDialog.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <utility>

#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/WindowWnd.h"

namespace ui {
namespace {

std::function<bool(uint32_t&, CustomColors&)>& Hook() {
    static std::function<bool(uint32_t&, CustomColors&)> hook;
    return hook;
}

GdkRGBA ToRgba(uint32_t bgr) {
    return {(bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0, 1.0};
}

uint32_t FromRgba(const GdkRGBA& rgba) {
    auto channel = [](double value) { return static_cast<uint32_t>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5); };
    return channel(rgba.red) | (channel(rgba.green) << 8) | (channel(rgba.blue) << 16);
}

// The newest custom colour goes last; the oldest makes room.
void Remember(uint32_t colour, CustomColors& custom) {
    if (std::find(custom.begin(), custom.end(), colour) != custom.end()) return;
    std::rotate(custom.begin(), custom.begin() + 1, custom.end());
    custom.back() = colour;
}

}  // namespace

bool ChooseColorDialog(win::HWND owner, uint32_t& colour, CustomColors& custom) {
    if (std::function<bool(uint32_t&, CustomColors&)> hook = Hook()) return hook(colour, custom);
    if (!GtkSurface::DisplayAvailable()) return false;
    CWindowWnd* ownerWindow = CWindowWnd::FromHandle(owner);
    const bool ownerEnabled = ownerWindow && ownerWindow->IsWindowEnabled();
    if (ownerEnabled) ownerWindow->EnableWindow(false);
    GtkWidget* dialog = gtk_color_chooser_dialog_new("颜色", nullptr);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(dialog), FALSE);
    GdkRGBA palette[16];
    for (size_t i = 0; i < custom.size(); ++i) palette[i] = ToRgba(custom[i]);
    gtk_color_chooser_add_palette(GTK_COLOR_CHOOSER(dialog), GTK_ORIENTATION_HORIZONTAL, 8, 16, palette);
    const GdkRGBA start = ToRgba(colour);
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &start);
    const bool confirmed = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    if (confirmed) {
        GdkRGBA chosen;
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &chosen);
        colour = FromRgba(chosen);
        Remember(colour, custom);
    }
    gtk_widget_destroy(dialog);
    if (ownerEnabled && CWindowWnd::FromHandle(owner) == ownerWindow) ownerWindow->EnableWindow(true);
    return confirmed;
}

void SetColorDialogHook(std::function<bool(uint32_t&, CustomColors&)> hook) { Hook() = std::move(hook); }

}  // namespace ui
