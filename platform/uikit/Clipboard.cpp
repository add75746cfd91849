#include "platform/uikit/Clipboard.h"

#include <gtk/gtk.h>

#include "platform/uikit/GtkSurface.h"
#include "platform/win/TextCodec.h"

namespace ui {

namespace {

GtkClipboard* DesktopClipboard() {
    return GtkSurface::DisplayAvailable() ? gtk_clipboard_get(GDK_SELECTION_CLIPBOARD) : nullptr;
}

}  // namespace

bool SetClipboardText(const std::wstring& text) {
    GtkClipboard* clipboard = DesktopClipboard();
    if (!clipboard) return false;
    gtk_clipboard_set_text(clipboard, win::WideToUtf8(text).c_str(), -1);
    gtk_clipboard_store(clipboard);
    return true;
}

bool ClipboardHasText() {
    GtkClipboard* clipboard = DesktopClipboard();
    return clipboard && gtk_clipboard_wait_is_text_available(clipboard);
}

std::wstring GetClipboardText() {
    GtkClipboard* clipboard = DesktopClipboard();
    if (!clipboard) return {};
    gchar* text = gtk_clipboard_wait_for_text(clipboard);
    if (!text) return {};
    std::wstring wide = win::Utf8ToWide(text);
    g_free(text);
    return wide;
}

}  // namespace ui
