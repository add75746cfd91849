#include "av/VideoClipboard.h"

#include <gtk/gtk.h>

#include "platform/uikit/GtkSurface.h"
#include "platform/win/TextCodec.h"

void PutClipboardText(const std::string& ansi) {
    if (!ui::GtkSurface::DisplayAvailable()) return;
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    if (!clipboard) return;
    gtk_clipboard_set_text(clipboard, win::WideToUtf8(win::AnsiToWide(ansi)).c_str(), -1);
    gtk_clipboard_store(clipboard);
}
