/*
 * Wraps a GTK status icon whose three signals share one heap ClickHandler. show creates the icon
 * from a file or a stock icon name and connects "activate", "popup-menu" and "button-press-event"
 * to free functions that map them to Click values. hide disconnects those handlers, hides and
 * unrefs the icon, and only then deletes the handler, so no signal can reach a freed handler.
 * DisplayAvailable initialises GTK once per process, and show refuses when that failed. raiseClick
 * emits the same signals the status area would.
 */
#include "platform/tray/StatusIcon.h"

#include <gtk/gtk.h>

#include <utility>

namespace tray {

namespace {

// GTK raises "activate" for the primary click; it is reported as Left, and an empty handler is
// skipped.
void OnActivate(GtkStatusIcon*, gpointer data) {
    auto* onClick = static_cast<StatusIcon::ClickHandler*>(data);
    if (*onClick) (*onClick)(Click::Left);
}

void OnPopupMenu(GtkStatusIcon*, guint, guint, gpointer data) {
    auto* onClick = static_cast<StatusIcon::ClickHandler*>(data);
    if (*onClick) (*onClick)(Click::Right);
}

// A double click arrives as GDK_2BUTTON_PRESS with button 1. Returning FALSE leaves the press
// unhandled, so other handlers still run.
gboolean OnButtonPress(GtkStatusIcon*, GdkEventButton* event, gpointer data) {
    auto* onClick = static_cast<StatusIcon::ClickHandler*>(data);
    if (event->type == GDK_2BUTTON_PRESS && event->button == 1 && *onClick) (*onClick)(Click::Double);
    return FALSE;
}

}  // namespace

bool DisplayAvailable() {
    // gtk_init_check runs only on the first call; the cached result is returned even if a display
    // becomes available later.
    static const bool available = gtk_init_check(nullptr, nullptr);
    return available;
}

// GTK keeps its status icon, deprecated for desktops without a status area,
// and it is the one tray interface GTK 3 has.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

StatusIcon::~StatusIcon() { hide(); }

bool StatusIcon::show(const std::string& iconFile, const std::string& tip, ClickHandler onClick) {
    // A second show is refused while an icon exists, so the current icon and handler stay in
    // place.
    if (m_icon || !DisplayAvailable()) return false;
    GtkStatusIcon* icon = iconFile.empty() ? gtk_status_icon_new_from_icon_name("application-x-executable")
                                           : gtk_status_icon_new_from_file(iconFile.c_str());
    if (!icon) return false;
    // One heap copy whose address is both the user data for all three signals and the key hide
    // disconnects by.
    m_onClick = new ClickHandler(std::move(onClick));
    gtk_status_icon_set_tooltip_text(icon, tip.c_str());
    g_signal_connect(icon, "activate", G_CALLBACK(OnActivate), m_onClick);
    g_signal_connect(icon, "popup-menu", G_CALLBACK(OnPopupMenu), m_onClick);
    g_signal_connect(icon, "button-press-event", G_CALLBACK(OnButtonPress), m_onClick);
    gtk_status_icon_set_visible(icon, TRUE);
    m_icon = icon;
    return true;
}

void StatusIcon::hide() {
    if (!m_icon) return;
    auto* icon = static_cast<GtkStatusIcon*>(m_icon);
    // Disconnecting must come before the delete below; the unref drops the reference taken when
    // the icon was created.
    g_signal_handlers_disconnect_by_data(icon, m_onClick);
    gtk_status_icon_set_visible(icon, FALSE);
    g_object_unref(icon);
    m_icon = nullptr;
    delete m_onClick;
    m_onClick = nullptr;
}

std::string StatusIcon::tip() const {
    if (!m_icon) return {};
    gchar* text = gtk_status_icon_get_tooltip_text(static_cast<GtkStatusIcon*>(m_icon));
    // The returned tooltip may be null and is a copy the caller must g_free.
    std::string tip = text ? text : "";
    g_free(text);
    return tip;
}

bool StatusIcon::raiseClick(Click click) {
    if (!m_icon) return false;
    auto* icon = static_cast<GtkStatusIcon*>(m_icon);
    switch (click) {
        case Click::Left:
            g_signal_emit_by_name(icon, "activate");
            break;
        case Click::Right:
            // Button 3 and the current time are the arguments the popup-menu signal takes.
            g_signal_emit_by_name(icon, "popup-menu", 3u, GDK_CURRENT_TIME);
            break;
        case Click::Double: {
            // A synthetic event with button 1 passes OnButtonPress's checks. The handled slot
            // receives the signal's gboolean return, and the event is freed after emission.
            GdkEvent* event = gdk_event_new(GDK_2BUTTON_PRESS);
            event->button.button = 1;
            gboolean handled = FALSE;
            g_signal_emit_by_name(icon, "button-press-event", event, &handled);
            gdk_event_free(event);
            break;
        }
    }
    return true;
}

G_GNUC_END_IGNORE_DEPRECATIONS

}  // namespace tray
