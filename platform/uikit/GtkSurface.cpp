#include "platform/uikit/GtkSurface.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>
#endif

#include <clocale>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/layered/AlphaVisual.h"
#include "platform/uikit/ColorKey.h"
#include "platform/uikit/GtkActivation.h"
#include "platform/uikit/GtkInputHold.h"
#include "platform/uikit/GtkAreaEvents.h"
#include "platform/uikit/GtkChildSurface.h"
#include "platform/uikit/KeyState.h"
#include "platform/uikit/OwnedStacking.h"
#include "platform/uikit/ScreenRecord.h"
#include "platform/uikit/TextInput.h"
#include "platform/uikit/WindowWnd.h"
#include "platform/win/CursorPos.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

// Windows key codes: letters and digits are their upper-case characters;
// other printable keys have none here, since their characters would read
// as the codes of Home, End or the arrows.
UINT VirtualKey(guint keyval) {
    switch (keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            return VK_RETURN;
        case GDK_KEY_Escape:
            return VK_ESCAPE;
        case GDK_KEY_BackSpace:
            return VK_BACK;
        case GDK_KEY_Tab:
            return VK_TAB;
        case GDK_KEY_space:
            return VK_SPACE;
        case GDK_KEY_Page_Up:
        case GDK_KEY_KP_Page_Up:
            return VK_PRIOR;
        case GDK_KEY_Page_Down:
        case GDK_KEY_KP_Page_Down:
            return VK_NEXT;
        case GDK_KEY_End:
        case GDK_KEY_KP_End:
            return VK_END;
        case GDK_KEY_Home:
        case GDK_KEY_KP_Home:
            return VK_HOME;
        case GDK_KEY_Left:
        case GDK_KEY_KP_Left:
            return VK_LEFT;
        case GDK_KEY_Up:
        case GDK_KEY_KP_Up:
            return VK_UP;
        case GDK_KEY_Right:
        case GDK_KEY_KP_Right:
            return VK_RIGHT;
        case GDK_KEY_Down:
        case GDK_KEY_KP_Down:
            return VK_DOWN;
        case GDK_KEY_Insert:
        case GDK_KEY_KP_Insert:
            return VK_INSERT;
        case GDK_KEY_Delete:
        case GDK_KEY_KP_Delete:
            return VK_DELETE;
        default: {
            if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return VK_F1 + (keyval - GDK_KEY_F1);
            guint32 ch = gdk_keyval_to_unicode(gdk_keyval_to_upper(keyval));
            return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ? ch : 0;
        }
    }
}

// The display's pointer on the screen.
std::optional<win::POINT> DisplayPointer() {
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer) return std::nullopt;
    win::POINT pt;
    gdk_device_get_position(pointer, nullptr, &pt.x, &pt.y);
    return pt;
}

// GTK's own texts (the colour dialog's) come from its message catalogues
// in the language of the user's locale. A locale the machine has not
// generated leaves messages in C, that is English; the language the
// environment names still chooses the catalogue then. A LANGUAGE the user
// set stays.
void FollowNamedLanguage() {
    const char* messages = setlocale(LC_MESSAGES, nullptr);
    if (!messages || (std::strcmp(messages, "C") != 0 && std::strcmp(messages, "POSIX") != 0)) return;
    if (g_getenv("LANGUAGE")) return;
    std::string named;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = g_getenv(variable);
        if (value && *value) {
            named = value;
            break;
        }
    }
    named = named.substr(0, named.find_first_of(".@"));
    if (named.empty() || named == "C" || named == "POSIX") return;
    if (setlocale(LC_MESSAGES, "C.UTF-8")) g_setenv("LANGUAGE", named.c_str(), TRUE);
}

// Tool tips as the skins draw small boxes: a dark plate hugging its text.
// The theme's own leave a shadow margin and a tall label that, with no
// compositor to draw the shadow, read as a large box with the text at its
// top.
void StyleToolTips() {
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider,
                                    "tooltip, tooltip.background { padding: 3px 6px; margin: 0; border-radius: 2px;"
                                    " box-shadow: none; background-color: rgba(40, 44, 52, 0.94); }"
                                    "tooltip * { padding: 0; margin: 0; color: #FFFFFF;"
                                    " font-family: \"WenQuanYi Micro Hei\"; font-size: 12px; }"
                                    "tooltip decoration { box-shadow: none; margin: 0; }",
                                    -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

uint32_t ModifierKeys(guint state) {
    uint32_t keys = 0;
    if (state & GDK_CONTROL_MASK) keys |= UIKEY_CONTROL;
    if (state & GDK_SHIFT_MASK) keys |= UIKEY_SHIFT;
    if (state & GDK_MOD1_MASK) keys |= UIKEY_ALT;
    return keys;
}

}  // namespace

bool GtkSurface::DisplayAvailable() {
    // The kit draws with cairo alone; without this GTK sets up OpenGL on the
    // display at start, a good third of the program's start-up. A value the
    // user set stays.
    static const bool available = [] {
        g_setenv("GDK_GL", "disable", FALSE);
        if (!gtk_init_check(nullptr, nullptr)) return false;
        FollowNamedLanguage();
        WatchDesktopClicks();
        StyleToolTips();
        HoldInputWhileWaitingAside();
        win::SetDefaultCursorSource(DisplayPointer);
        return true;
    }();
    return available;
}

GtkSurface::GtkSurface(CWindowWnd& window) : m_window(window) {
    DisplayAvailable();
    m_toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_ref_sink(m_toplevel);
    gtk_window_set_decorated(GTK_WINDOW(m_toplevel), FALSE);
    m_area = gtk_drawing_area_new();
    gtk_widget_set_can_focus(m_area, TRUE);
    gtk_widget_add_events(m_area, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK);
    // Child windows lie over the area, in the overlay.
    m_overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(m_toplevel), m_overlay);
    gtk_container_add(GTK_CONTAINER(m_overlay), m_area);
    gtk_widget_show(m_area);
    gtk_widget_show(m_overlay);
    m_im = gtk_im_multicontext_new();
    ConnectSignals(this);
}

GtkSurface::~GtkSurface() {
    g_signal_handlers_disconnect_by_data(m_im, this);
    g_signal_handlers_disconnect_by_data(m_area, this);
    gtk_im_context_set_client_window(m_im, nullptr);
    g_object_unref(m_im);
    g_signal_handlers_disconnect_by_data(m_toplevel, this);
    g_signal_handlers_disconnect_by_data(m_toplevel, &m_window);
    g_signal_handlers_disconnect_by_data(m_area, &m_window);
    HandKeyboardToOwner(GTK_WINDOW(m_toplevel));
    gtk_widget_destroy(m_toplevel);
    g_object_unref(m_toplevel);
    if (m_reshape) g_source_remove(m_reshape);
    if (m_shape) cairo_region_destroy(m_shape);
}

namespace {

CWindowWnd& WindowOf(gpointer data) { return *static_cast<CWindowWnd*>(data); }

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    WindowOf(data).PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
}

}  // namespace

void GtkSurface::ConnectInputMethod() {
    g_signal_connect(m_im, "commit", G_CALLBACK(OnCommit), this);
    g_signal_connect(m_im, "preedit-changed", G_CALLBACK(OnPreeditChanged), this);
    g_signal_connect(m_im, "retrieve-surrounding", G_CALLBACK(OnRetrieveSurrounding), this);
    g_signal_connect(m_im, "delete-surrounding", G_CALLBACK(OnDeleteSurrounding), this);
}

void GtkSurface::UseInputMethod(GtkIMContext* im) {
    g_signal_handlers_disconnect_by_data(m_im, this);
    gtk_im_context_set_client_window(m_im, nullptr);
    g_object_unref(m_im);
    m_im = GTK_IM_CONTEXT(g_object_ref(im));
    m_inputCaret.reset();
    if (gtk_widget_get_realized(m_area)) gtk_im_context_set_client_window(m_im, gtk_widget_get_window(m_area));
    if (gtk_widget_has_focus(m_area)) gtk_im_context_focus_in(m_im);
    ConnectInputMethod();
}

CWindowWnd& GtkSurface::KeyWindow() { return m_keyChild ? m_keyChild->Window() : m_window; }

ITextInput* GtkSurface::FocusedInput() {
    return reinterpret_cast<ITextInput*>(KeyWindow().SendMessage(WM_IME_REQUEST));
}

void GtkSurface::OnPreeditChanged(GtkIMContext* im, gpointer data) {
    auto* self = static_cast<GtkSurface*>(data);
    gchar* text = nullptr;
    int cursor = 0;
    gtk_im_context_get_preedit_string(im, &text, nullptr, &cursor);
    const std::wstring wide = win::Utf8ToWide(text ? text : "");
    g_free(text);
    if (ITextInput* input = self->FocusedInput()) input->SetComposition(wide, static_cast<size_t>(std::max(cursor, 0)));
}

gboolean GtkSurface::OnRetrieveSurrounding(GtkIMContext* im, gpointer data) {
    ITextInput* input = static_cast<GtkSurface*>(data)->FocusedInput();
    std::wstring text;
    size_t caret = 0;
    if (!input || !input->GetSurrounding(text, caret)) return FALSE;
    const std::string before = win::WideToUtf8(text.substr(0, caret));
    const std::string utf8 = before + win::WideToUtf8(text.substr(caret));
    gtk_im_context_set_surrounding(im, utf8.c_str(), static_cast<int>(utf8.size()), static_cast<int>(before.size()));
    return TRUE;
}

gboolean GtkSurface::OnDeleteSurrounding(GtkIMContext*, int offset, int count, gpointer data) {
    ITextInput* input = static_cast<GtkSurface*>(data)->FocusedInput();
    return input && input->DeleteSurrounding(offset, count);
}

// The drawing area fills the window, so the client coordinates are the
// area's; the input method turns them into screen coordinates.
void GtkSurface::ReportInputCaret(const Rect& rc) {
    if (m_inputCaret && *m_inputCaret == rc) return;
    m_inputCaret = rc;
    GdkRectangle area{rc.left, rc.top, std::max(rc.GetWidth(), 1), std::max(rc.GetHeight(), 1)};
    gtk_im_context_set_cursor_location(m_im, &area);
}

void GtkSurface::SetInputCaret(const Rect& rc) {
    m_ownCaret = rc;
    if (!m_keyChild) ReportInputCaret(rc);
}

void GtkSurface::ResetInputMethod() {
    if (!m_keyChild) gtk_im_context_reset(m_im);
}

void GtkSurface::GiveKeyboard(GtkChildSurface* child) {
    if (child == m_keyChild) return;
    gtk_im_context_reset(m_im);
    m_keyChild = child;
    m_inputCaret.reset();
    if (!child && m_ownCaret) ReportInputCaret(*m_ownCaret);
}

// No composition is ended into a child that may be on its way out.
void GtkSurface::TakeKeyboardBackFrom(const GtkChildSurface& child) {
    if (m_keyChild != &child) return;
    m_keyChild = nullptr;
    m_inputCaret.reset();
    if (m_ownCaret) ReportInputCaret(*m_ownCaret);
}

void GtkSurface::SetChildInputCaret(const GtkChildSurface& child, const Rect& rc) {
    if (m_keyChild == &child) ReportInputCaret(rc);
}

void GtkSurface::ResetChildInputMethod(const GtkChildSurface& child) {
    if (m_keyChild == &child) gtk_im_context_reset(m_im);
}

// A click on the window's own area takes the keys back from its children.
gboolean GtkSurface::OnAreaPress(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<GtkSurface*>(data)->GiveKeyboard(nullptr);
    return FALSE;
}

void GtkSurface::ConnectSignals(GtkSurface* self) {
    gpointer window = &self->m_window;
    g_signal_connect(self->m_area, "button-press-event", G_CALLBACK(OnAreaPress), self);
    ConnectAreaSignals(self->m_area, self->m_window);
    g_signal_connect(self->m_toplevel, "key-press-event", G_CALLBACK(OnKeyPress), self);
    g_signal_connect(self->m_toplevel, "focus-in-event", G_CALLBACK(OnFocusChange), self);
    g_signal_connect(self->m_toplevel, "focus-out-event", G_CALLBACK(OnFocusChange), self);
    g_signal_connect(self->m_area, "realize", G_CALLBACK(OnRealize), self);
    self->ConnectInputMethod();
    g_signal_connect(self->m_toplevel, "delete-event", G_CALLBACK(OnDelete), window);
    g_signal_connect(self->m_toplevel, "configure-event", G_CALLBACK(OnConfigure), self);
    g_signal_connect(self->m_toplevel, "window-state-event", G_CALLBACK(OnWindowState), self);
}

gboolean GtkSurface::OnKeyPress(GtkWidget*, GdkEventKey* e, gpointer data) {
    auto* self = static_cast<GtkSurface*>(data);
    CWindowWnd& window = self->KeyWindow();
    HWND hwnd = window.GetHWND();
    bool control = (e->state & GDK_CONTROL_MASK) != 0;
    const ModifierKeysScope modifiers(ModifierKeys(e->state));
    if (!control) {
        self->m_filtering = e;
        bool taken = gtk_im_context_filter_keypress(self->m_im, e);
        // The commit may have closed the window.
        if (CWindowWnd::FromHandle(hwnd) != &window) return TRUE;
        self->m_filtering = nullptr;
        if (taken) return TRUE;
    }
    if (UINT vk = VirtualKey(e->keyval)) window.SendMessage(WM_KEYDOWN, vk, 0);
    if (CWindowWnd::FromHandle(hwnd) != &window) return TRUE;
    guint32 ch = gdk_keyval_to_unicode(e->keyval);
    // Control with a letter gives the letter's control character, as Ctrl+C
    // gives 3; it does not type the letter.
    if (control) {
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) window.SendMessage(WM_CHAR, ch & 0x1F, 0);
    } else if (ch >= 0x20) {
        window.SendMessage(WM_CHAR, ch, 0);
    }
    return TRUE;
}

void GtkSurface::OnCommit(GtkIMContext*, const char* text, gpointer data) {
    auto* self = static_cast<GtkSurface*>(data);
    CWindowWnd& window = self->KeyWindow();
    HWND hwnd = window.GetHWND();
    std::wstring wide = win::Utf8ToWide(text);
    // A plain key the method passed straight through still goes down as a key
    // first, as it would without an input method.
    if (GdkEventKey* key = self->m_filtering) {
        self->m_filtering = nullptr;
        guint32 ch = gdk_keyval_to_unicode(key->keyval);
        if (wide.size() == 1 && static_cast<guint32>(wide[0]) == ch) {
            if (UINT vk = VirtualKey(key->keyval)) window.SendMessage(WM_KEYDOWN, vk, 0);
        }
    }
    for (wchar_t ch : wide) {
        if (CWindowWnd::FromHandle(hwnd) != &window) return;
        if (ch >= 0x20 || ch == L'\t') window.SendMessage(WM_CHAR, static_cast<WPARAM>(ch), 0);
    }
}

gboolean GtkSurface::OnFocusChange(GtkWidget*, GdkEventFocus* e, gpointer data) {
    auto* self = static_cast<GtkSurface*>(data);
    CWindowWnd& window = self->m_window;
    const HWND hwnd = window.GetHWND();
    if (e->in) {
        gtk_window_set_urgency_hint(GTK_WINDOW(self->m_toplevel), FALSE);
        gtk_im_context_focus_in(self->m_im);
        window.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    } else {
        gtk_im_context_focus_out(self->m_im);
        window.SendMessage(WM_KILLFOCUS, 0, 0);
        // A menu closes itself on losing the focus: the window may be gone.
        if (CWindowWnd::FromHandle(hwnd) == &window) window.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    }
    return FALSE;
}

void GtkSurface::OnRealize(GtkWidget* widget, gpointer data) {
    gtk_im_context_set_client_window(static_cast<GtkSurface*>(data)->m_im, gtk_widget_get_window(widget));
}

gboolean GtkSurface::OnConfigure(GtkWidget*, GdkEventConfigure* e, gpointer data) {
    static_cast<GtkSurface*>(data)->UpdateBounds({e->x, e->y, e->x + e->width, e->y + e->height});
    return FALSE;
}

// Only the states that changed are taken over: a window maximised without a
// window manager stays so when it is mapped again. A change of the maximised
// state that the window manager made on its own (a shortcut, a drag) is
// reported as a size message of its kind.
gboolean GtkSurface::OnWindowState(GtkWidget*, GdkEventWindowState* e, gpointer data) {
    auto* surface = static_cast<GtkSurface*>(data);
    if (e->changed_mask & GDK_WINDOW_STATE_ICONIFIED)
        surface->m_minimized = (e->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    if (e->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) {
        const bool maximized = (e->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
        const bool changed = maximized != surface->m_maximized;
        surface->m_maximized = maximized;
        surface->m_ownMaximize.reset();
        if (changed) {
            const Rect& rc = surface->m_bounds;
            surface->m_window.SendMessage(WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                                          MAKELPARAM(rc.GetWidth(), rc.GetHeight()));
        }
    }
    return FALSE;
}

bool GtkSurface::WindowManagerMaximizes() const {
#ifdef GDK_WINDOWING_X11
    GdkScreen* screen = gtk_widget_get_screen(m_toplevel);
    if (GDK_IS_X11_SCREEN(screen))
        return gdk_x11_screen_supports_net_wm_hint(screen,
                                                   gdk_atom_intern_static_string("_NET_WM_STATE_MAXIMIZED_VERT"));
#endif
    return true;
}

void GtkSurface::UpdateBounds(const Rect& rc) {
    Rect old = m_bounds;
    m_bounds = rc;
    RecordScreenRect(m_window.GetHWND(), rc);
    if (old.left != rc.left || old.top != rc.top) {
        // The input method places its candidates on the screen from the caret
        // it was last given: give it again where the window now is.
        if (const std::optional<Rect> caret = std::exchange(m_inputCaret, std::nullopt)) SetInputCaret(*caret);
        m_window.SendMessage(WM_MOVE, 0, MAKELPARAM(rc.left, rc.top));
    }
    if (old.GetWidth() != rc.GetWidth() || old.GetHeight() != rc.GetHeight()) {
        m_window.SendMessage(WM_SIZE, m_maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                             MAKELPARAM(rc.GetWidth(), rc.GetHeight()));
    }
}

std::unique_ptr<IWindowSurface> GtkSurface::CreateChildSurface(CWindowWnd& child) {
    return std::make_unique<GtkChildSurface>(child, *this);
}

void GtkSurface::SetTitle(const std::wstring& title) {
    gtk_window_set_title(GTK_WINDOW(m_toplevel), win::WideToUtf8(title).c_str());
}

void GtkSurface::SetBounds(const Rect& rc) {
    gtk_window_move(GTK_WINDOW(m_toplevel), rc.left, rc.top);
    gtk_widget_set_size_request(m_area, 1, 1);
    gtk_window_resize(GTK_WINDOW(m_toplevel), std::max(rc.GetWidth(), 1), std::max(rc.GetHeight(), 1));
    UpdateBounds(rc);
}

void GtkSurface::Show(bool show, bool activate) {
    if (show) {
        gtk_window_set_accept_focus(GTK_WINDOW(m_toplevel), activate);
        gtk_widget_show(m_toplevel);
        gtk_window_move(GTK_WINDOW(m_toplevel), m_bounds.left, m_bounds.top);
        if (activate) Activate(GTK_WINDOW(m_toplevel));
        KeepOwnedAbove(GTK_WINDOW(m_toplevel));
    } else {
        HandKeyboardToOwner(GTK_WINDOW(m_toplevel));
        gtk_widget_hide(m_toplevel);
    }
    m_window.SendMessage(WM_SHOWWINDOW, show ? 1 : 0, 0);
}

void GtkSurface::Raise() {
    GdkWindow* window = gtk_widget_get_window(m_toplevel);
    if (!window) return;
    gdk_window_raise(window);
    KeepOwnedAbove(GTK_WINDOW(m_toplevel));
}

bool GtkSurface::IsShown() const { return gtk_widget_get_visible(m_toplevel); }

void GtkSurface::SetEnabled(bool enabled) { gtk_widget_set_sensitive(m_area, enabled); }

bool GtkSurface::IsEnabled() const { return gtk_widget_get_sensitive(m_area); }

void GtkSurface::SetOwner(IWindowSurface* owner) {
    auto* gtkOwner = dynamic_cast<GtkSurface*>(owner);
    gtk_window_set_transient_for(GTK_WINDOW(m_toplevel), gtkOwner ? GTK_WINDOW(gtkOwner->m_toplevel) : nullptr);
}

void GtkSurface::Minimize() {
    gtk_window_iconify(GTK_WINDOW(m_toplevel));
    m_minimized = true;
}

// Without a window manager nobody acts on the request to maximise: the
// window then takes the work area itself and gives it back on restore.
void GtkSurface::Maximize() {
    if (WindowManagerMaximizes()) {
        gtk_window_maximize(GTK_WINDOW(m_toplevel));
        m_maximized = true;
        return;
    }
    if (m_maximized) return;
    m_ownMaximize = m_bounds;
    m_maximized = true;
    SetBounds(GetWorkArea());
}

void GtkSurface::Restore() {
    if (m_minimized) gtk_window_deiconify(GTK_WINDOW(m_toplevel));
    m_minimized = false;
    if (!m_maximized) return;
    m_maximized = false;
    if (m_ownMaximize) {
        const Rect restored = *m_ownMaximize;
        m_ownMaximize.reset();
        SetBounds(restored);
    } else {
        gtk_window_unmaximize(GTK_WINDOW(m_toplevel));
    }
}

// The display paints a window cut to a shape only inside the cut: what the
// window draws outside it now is found by painting the window aside, which
// cuts it anew, and the display then paints what the new cut uncovers.
void GtkSurface::InvalidateRect(const Rect& rc) {
    gtk_widget_queue_draw_area(m_area, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
    if (m_shape && !m_reshape) m_reshape = g_idle_add(Reshape, this);
}

gboolean GtkSurface::Reshape(gpointer data) {
    auto* self = static_cast<GtkSurface*>(data);
    self->m_reshape = 0;
    const Rect client = self->m_window.GetClientRect();
    cairo_surface_t* aside = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(client.GetWidth(), 1),
                                                        std::max(client.GetHeight(), 1));
    cairo_t* cr = cairo_create(aside);
    self->m_window.PaintWindow(cr, client);
    cairo_destroy(cr);
    cairo_surface_destroy(aside);
    return G_SOURCE_REMOVE;
}

Point GtkSurface::GetCursorPos() const {
    GdkWindow* window = gtk_widget_get_window(m_area);
    if (!window) return {};
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
    int x = 0;
    int y = 0;
    gdk_window_get_device_position(window, gdk_seat_get_pointer(seat), &x, &y, nullptr);
    return {x, y};
}

Rect GtkSurface::GetWorkArea() const {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
    if (!monitor && display) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return {0, 0, 1024, 768};
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return {area.x, area.y, area.x + area.width, area.y + area.height};
}

void GtkSurface::BeginMoveDrag(Point clientPt) {
    gtk_window_begin_move_drag(GTK_WINDOW(m_toplevel), 1, m_bounds.left + clientPt.x, m_bounds.top + clientPt.y,
                               GDK_CURRENT_TIME);
}

void GtkSurface::SetToolTip(const std::wstring& text) {
    gtk_widget_set_tooltip_text(m_area, text.empty() ? nullptr : win::WideToUtf8(text).c_str());
    // A tip shown goes at once when its control is left, not when the
    // pointer next moves.
    if (text.empty()) gtk_widget_trigger_tooltip_query(m_area);
}

void GtkSurface::Flash() {
    if (!gtk_window_is_active(GTK_WINDOW(m_toplevel))) gtk_window_set_urgency_hint(GTK_WINDOW(m_toplevel), TRUE);
}

void GtkSurface::SetToolWindow(bool toolWindow) {
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(m_toplevel), toolWindow);
    gtk_window_set_type_hint(GTK_WINDOW(m_toplevel),
                             toolWindow ? GDK_WINDOW_TYPE_HINT_UTILITY : GDK_WINDOW_TYPE_HINT_NORMAL);
}

// A window already on the display takes the new visual when it is realised
// again.
void GtkSurface::SetLayered(bool layered) {
    if (layered == m_layered) return;
    m_layered = layered;
    const bool shown = IsShown();
    // Unrealising keeps the visible flag, and showing a visible widget again
    // does nothing: hide first so that the show below maps the new window.
    if (shown) gtk_widget_hide(m_toplevel);
    if (gtk_widget_get_realized(m_toplevel)) gtk_widget_unrealize(m_toplevel);
    if (layered) {
        m_perPixelAlpha = layered::UseAlphaVisual(m_toplevel);
        SetWindowShowsAlpha(m_window, m_perPixelAlpha);
    } else {
        gtk_widget_set_app_paintable(m_toplevel, FALSE);
        gtk_widget_set_visual(m_toplevel, nullptr);
        gtk_widget_shape_combine_region(m_toplevel, nullptr);
        if (m_shape) cairo_region_destroy(std::exchange(m_shape, nullptr));
        m_perPixelAlpha = false;
    }
    if (shown) gtk_widget_show(m_toplevel);
}

void GtkSurface::PresentLayered(cairo_surface_t* image) {
    if (m_layered && !m_perPixelAlpha && image) layered::CutToDrawnPixels(m_toplevel, image);
    gtk_widget_queue_draw(m_area);
}

// A shape is set only when it changed: cutting the window exposes what it
// uncovers, and the paint that sets the shape would otherwise run again.
// GTK gives a shape to a window it realises later; one on the display
// already gets it from the server's shape extension directly, since GDK
// leaves a mapped top-level window as it is.
void GtkSurface::SetShape(const cairo_region_t* shape) {
    if (m_shape && cairo_region_equal(shape, m_shape)) return;
    if (m_shape) cairo_region_destroy(m_shape);
    m_shape = cairo_region_copy(shape);
    gtk_widget_shape_combine_region(m_toplevel, m_shape);
#ifdef GDK_WINDOWING_X11
    GdkWindow* window = gtk_widget_get_window(m_toplevel);
    if (!window || !GDK_IS_X11_WINDOW(window)) return;
    std::vector<XRectangle> rects(static_cast<size_t>(cairo_region_num_rectangles(m_shape)));
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        cairo_rectangle_int_t rc;
        cairo_region_get_rectangle(m_shape, i, &rc);
        rects[static_cast<size_t>(i)] = {static_cast<short>(rc.x), static_cast<short>(rc.y),
                                         static_cast<unsigned short>(rc.width), static_cast<unsigned short>(rc.height)};
    }
    XShapeCombineRectangles(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), ShapeBounding, 0, 0, rects.data(),
                            static_cast<int>(rects.size()), ShapeSet, Unsorted);
#endif
}

}  // namespace ui
