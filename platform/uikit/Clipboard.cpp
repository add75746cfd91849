#include "platform/uikit/Clipboard.h"

#include <gtk/gtk.h>

#include <optional>

#include "platform/uikit/GtkSurface.h"
#include "platform/win/TextCodec.h"

namespace ui {

namespace {

GtkClipboard* DesktopSelection(GdkAtom which) {
    return GtkSurface::DisplayAvailable() ? gtk_clipboard_get(which) : nullptr;
}

// The selections' text while no display holds them; none before a copy.
std::optional<std::wstring>& OwnText(GdkAtom which) {
    static std::optional<std::wstring> clipboard;
    static std::optional<std::wstring> primary;
    return which == GDK_SELECTION_PRIMARY ? primary : clipboard;
}

void PutText(GdkAtom which, const std::wstring& text) {
    GtkClipboard* selection = DesktopSelection(which);
    if (!selection) {
        OwnText(which) = text;
        return;
    }
    gtk_clipboard_set_text(selection, win::WideToUtf8(text).c_str(), -1);
}

std::wstring TakeText(GdkAtom which) {
    GtkClipboard* selection = DesktopSelection(which);
    if (!selection) return OwnText(which).value_or(std::wstring());
    gchar* text = gtk_clipboard_wait_for_text(selection);
    if (!text) return {};
    std::wstring wide = win::Utf8ToWide(text);
    g_free(text);
    return wide;
}

}  // namespace

bool SetClipboardText(const std::wstring& text) {
    PutText(GDK_SELECTION_CLIPBOARD, text);
    if (GtkClipboard* clipboard = DesktopSelection(GDK_SELECTION_CLIPBOARD)) gtk_clipboard_store(clipboard);
    return true;
}

bool ClipboardHasText() {
    GtkClipboard* clipboard = DesktopSelection(GDK_SELECTION_CLIPBOARD);
    if (!clipboard) return OwnText(GDK_SELECTION_CLIPBOARD).has_value();
    return gtk_clipboard_wait_is_text_available(clipboard);
}

std::wstring GetClipboardText() { return TakeText(GDK_SELECTION_CLIPBOARD); }

void SetPrimaryText(const std::wstring& text) { PutText(GDK_SELECTION_PRIMARY, text); }

std::wstring GetPrimaryText() { return TakeText(GDK_SELECTION_PRIMARY); }

}  // namespace ui
