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

// The text the program put on a selection, while the selection holds it: read
// back without a trip through the display (a long text would cross it in
// many pieces), and the only copy without a display.
struct OwnSelection {
    std::optional<std::wstring> text;
    std::string utf8;
};

OwnSelection& Own(GdkAtom which) {
    static OwnSelection clipboard;
    static OwnSelection primary;
    return which == GDK_SELECTION_PRIMARY ? primary : clipboard;
}

// What owns the selections the program set.
GObject* Owner() {
    static GObject* owner = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
    return owner;
}

GdkAtom AtomOf(GtkClipboard* selection) {
    return selection == gtk_clipboard_get(GDK_SELECTION_PRIMARY) ? GDK_SELECTION_PRIMARY : GDK_SELECTION_CLIPBOARD;
}

void GiveText(GtkClipboard* selection, GtkSelectionData* data, guint, gpointer) {
    const std::string& utf8 = Own(AtomOf(selection)).utf8;
    gtk_selection_data_set_text(data, utf8.c_str(), static_cast<gint>(utf8.size()));
}

// Another program took the selection.
void Forget(GtkClipboard* selection, gpointer) {
    OwnSelection& own = Own(AtomOf(selection));
    own.text.reset();
    std::string().swap(own.utf8);
}

void PutText(GdkAtom which, const std::wstring& text) {
    GtkClipboard* selection = DesktopSelection(which);
    OwnSelection& own = Own(which);
    if (!selection) {
        own.text = text;
        return;
    }
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(list, 0);
    int count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    gtk_clipboard_set_with_owner(selection, targets, static_cast<guint>(count), GiveText, Forget, Owner());
    gtk_target_table_free(targets, count);
    gtk_target_list_unref(list);
    // Set after taking the selection, which forgets the text it held before.
    own.text = text;
    own.utf8 = win::WideToUtf8(text);
}

std::wstring TakeText(GdkAtom which) {
    GtkClipboard* selection = DesktopSelection(which);
    const OwnSelection& own = Own(which);
    if (!selection || gtk_clipboard_get_owner(selection) == Owner()) return own.text.value_or(std::wstring());
    gchar* text = gtk_clipboard_wait_for_text(selection);
    if (!text) return {};
    std::wstring wide = win::Utf8ToWide(text);
    g_free(text);
    return wide;
}

}  // namespace

bool SetClipboardText(const std::wstring& text) {
    PutText(GDK_SELECTION_CLIPBOARD, text);
    if (GtkClipboard* clipboard = DesktopSelection(GDK_SELECTION_CLIPBOARD)) {
        gtk_clipboard_set_can_store(clipboard, nullptr, 0);
        gtk_clipboard_store(clipboard);
    }
    return true;
}

bool ClipboardHasText() {
    GtkClipboard* clipboard = DesktopSelection(GDK_SELECTION_CLIPBOARD);
    if (!clipboard || gtk_clipboard_get_owner(clipboard) == Owner())
        return Own(GDK_SELECTION_CLIPBOARD).text.has_value();
    return gtk_clipboard_wait_is_text_available(clipboard);
}

std::wstring GetClipboardText() { return TakeText(GDK_SELECTION_CLIPBOARD); }

void SetPrimaryText(const std::wstring& text) { PutText(GDK_SELECTION_PRIMARY, text); }

std::wstring GetPrimaryText() { return TakeText(GDK_SELECTION_PRIMARY); }

}  // namespace ui
