// The colour dialog on a display: over its owner, with GTK's palette beside
// the custom colours, in the language of the locale.
#include <glib.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/ColorDialog.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/DisplayDriver.h"

namespace ui {
namespace {

using uitest::PumpUntil;
using uitest::ShownWindow;

struct Seen {
    GtkWindow* parent = nullptr;
    std::string cancelLabel;
    std::vector<GdkRGBA> swatches;
};

void CollectSwatches(GtkWidget* widget, std::vector<GdkRGBA>& swatches) {
    if (std::string(G_OBJECT_TYPE_NAME(widget)) == "GtkColorSwatch") {
        GdkRGBA* rgba = nullptr;
        g_object_get(widget, "rgba", &rgba, nullptr);
        if (rgba) {
            swatches.push_back(*rgba);
            gdk_rgba_free(rgba);
        }
    }
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child; child = child->next) CollectSwatches(GTK_WIDGET(child->data), swatches);
        g_list_free(children);
    }
}

// Looks at the dialog once it is up, from inside its loop, and cancels it.
gboolean InspectAndCancel(gpointer data) {
    auto* seen = static_cast<Seen*>(data);
    GList* toplevels = gtk_window_list_toplevels();
    GtkWidget* dialog = nullptr;
    for (GList* it = toplevels; it; it = it->next) {
        if (GTK_IS_COLOR_CHOOSER_DIALOG(it->data) && gtk_widget_get_mapped(GTK_WIDGET(it->data)))
            dialog = GTK_WIDGET(it->data);
    }
    g_list_free(toplevels);
    if (!dialog) return G_SOURCE_CONTINUE;
    seen->parent = gtk_window_get_transient_for(GTK_WINDOW(dialog));
    GtkWidget* cancel = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    if (cancel && GTK_IS_BUTTON(cancel)) seen->cancelLabel = gtk_button_get_label(GTK_BUTTON(cancel));
    CollectSwatches(dialog, seen->swatches);
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    return G_SOURCE_REMOVE;
}

bool HasSwatch(const std::vector<GdkRGBA>& swatches, double red, double green, double blue) {
    for (const GdkRGBA& c : swatches) {
        if (std::abs(c.red - red) < 0.01 && std::abs(c.green - green) < 0.01 && std::abs(c.blue - blue) < 0.01)
            return true;
    }
    return false;
}

TEST(GtkWindowColorDialog, OpensOverItsOwnerWithGtksPaletteAndTheChosenColoursInTheLocalesLanguage) {
    setenv("NO_AT_BRIDGE", "1", 1);
    // The chooser keeps its own custom colours in the settings store.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    // A Chinese locale, whether or not the machine generated it.
    setenv("LANG", "zh_CN.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    CWindowWnd::SetHostKind(HostKind::Gtk);
    ShownWindow owner(LR"(<Window size="300,200"><VerticalLayout bkcolor="#FFFFFFFF"/></Window>)");
    ASSERT_TRUE(owner.Create({}, L"colour owner", 0, 0, 80, 80));
    owner.ShowWindow();
    ASSERT_TRUE(PumpUntil([&] { return owner.painted; }));

    Seen seen;
    g_timeout_add(50, InspectAndCancel, &seen);
    uint32_t colour = 0x00336699;
    CustomColors custom{};
    custom.back() = 0x000000FF;  // red, as 0x00BBGGRR
    EXPECT_FALSE(ChooseColorDialog(owner, colour, custom));
    EXPECT_EQ(colour, 0x00336699u);

    EXPECT_EQ(seen.parent, GTK_WINDOW(dynamic_cast<GtkSurface*>(owner.GetSurface())->GetToplevel()));
    EXPECT_EQ(seen.cancelLabel, "取消(_C)");
    // Tango's scarlet and white from GTK's palette, and the chosen red; the
    // fifteen custom entries never chosen add no black swatches.
    EXPECT_TRUE(HasSwatch(seen.swatches, 0xef / 255.0, 0x29 / 255.0, 0x29 / 255.0));
    EXPECT_TRUE(HasSwatch(seen.swatches, 1, 1, 1));
    EXPECT_TRUE(HasSwatch(seen.swatches, 1, 0, 0));
    int black = 0;
    for (const GdkRGBA& c : seen.swatches) black += c.red == 0 && c.green == 0 && c.blue == 0;
    EXPECT_LE(black, 1);
    CWindowWnd::SetHostKind(HostKind::Auto);
}

}  // namespace
}  // namespace ui
