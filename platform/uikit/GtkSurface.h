// A window surface on the display: an undecorated GTK window whose drawing
// area the kit paints with cairo, and whose pointer and key events become
// window messages.
#pragma once

#include <optional>

#include "platform/uikit/WindowSurface.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventConfigure GdkEventConfigure;
typedef struct _GdkEventWindowState GdkEventWindowState;
typedef struct _GdkEventKey GdkEventKey;
typedef struct _GdkEventFocus GdkEventFocus;
typedef struct _GtkIMContext GtkIMContext;
typedef union _GdkEvent GdkEvent;
typedef void* gpointer;
typedef int gboolean;

namespace ui {

class CWindowWnd;
class GtkChildSurface;
class ITextInput;

class GtkSurface : public IWindowSurface {
public:
    explicit GtkSurface(CWindowWnd& window);
    ~GtkSurface() override;

    // Opens the display once; false when there is none.
    static bool DisplayAvailable();

    void SetTitle(const std::wstring& title) override;
    void SetBounds(const Rect& rc) override;
    Rect GetBounds() const override { return m_bounds; }
    std::unique_ptr<IWindowSurface> CreateChildSurface(CWindowWnd& child) override;
    void Show(bool show, bool activate) override;
    bool IsShown() const override;
    void Raise() override;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    void SetOwner(IWindowSurface* owner) override;
    void Minimize() override;
    void Maximize() override;
    void Restore() override;
    bool IsMaximized() const override { return m_maximized; }
    bool IsMinimized() const override { return m_minimized; }
    void InvalidateRect(const Rect& rc) override;
    Point GetCursorPos() const override;
    Rect GetWorkArea() const override;
    void BeginMoveDrag(Point clientPt) override;
    void SetToolTip(const std::wstring& text) override;
    void SetToolWindow(bool toolWindow) override;
    void Flash() override;
    void SetLayered(bool layered) override;
    void PresentLayered(cairo_surface_t* image) override;
    void SetInputCaret(const Rect& rc) override;
    void ResetInputMethod() override;
    void SetShape(const cairo_region_t* shape) override;
    void TakeKeyboard() override { GiveKeyboard(nullptr); }

    // Keys and the input method go to `child` (nullptr: to this window's own
    // controls). The composition so far ends in the window that had them.
    void GiveKeyboard(GtkChildSurface* child);
    // `child` goes or hides: its keys come back to this window.
    void TakeKeyboardBackFrom(const GtkChildSurface& child);
    // The caret of the edit of the child that has the keys, in this
    // window's client coordinates.
    void SetChildInputCaret(const GtkChildSurface& child, const Rect& rc);
    void ResetChildInputMethod(const GtkChildSurface& child);

    GtkWidget* GetToplevel() const { return m_toplevel; }
    // The container that holds the drawing area and, above it, the child
    // windows' areas.
    GtkWidget* GetOverlay() const { return m_overlay; }
    // The input method that turns key presses (and composed text, such as
    // Chinese) into WM_CHAR messages.
    GtkIMContext* GetInputMethod() const { return m_im; }
    // Takes `im` (a reference is added) in place of the desktop's input
    // methods, for tests.
    void UseInputMethod(GtkIMContext* im);

private:
    static void ConnectSignals(GtkSurface* self);
    static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* e, gpointer data);
    static gboolean OnWindowState(GtkWidget*, GdkEventWindowState* e, gpointer data);
    static gboolean OnKeyPress(GtkWidget*, GdkEventKey* e, gpointer data);
    static gboolean OnFocusChange(GtkWidget*, GdkEventFocus* e, gpointer data);
    static void OnCommit(GtkIMContext*, const char* text, gpointer data);
    static void OnPreeditChanged(GtkIMContext* im, gpointer data);
    static gboolean OnRetrieveSurrounding(GtkIMContext* im, gpointer data);
    static gboolean OnDeleteSurrounding(GtkIMContext*, int offset, int count, gpointer data);
    void ConnectInputMethod();
    // The window that takes the keys: this one or a child of it.
    CWindowWnd& KeyWindow();
    // The focused control's text input, if it has one.
    ITextInput* FocusedInput();
    // Tells the input method where the caret is, in client coordinates.
    void ReportInputCaret(const Rect& rc);
    static gboolean OnAreaPress(GtkWidget*, GdkEvent*, gpointer data);
    static void OnRealize(GtkWidget*, gpointer data);
    static gboolean Reshape(gpointer data);
    // The window reports a new position or size (the window manager moved
    // or resized it).
    void UpdateBounds(const Rect& rc);
    // Whether a window manager that maximises windows runs on the display.
    bool WindowManagerMaximizes() const;

    CWindowWnd& m_window;
    GtkWidget* m_toplevel = nullptr;
    GtkWidget* m_overlay = nullptr;
    GtkWidget* m_area = nullptr;
    GtkIMContext* m_im = nullptr;
    // The caret last given to the input method.
    std::optional<Rect> m_inputCaret;
    // The caret of this window's own focused edit.
    std::optional<Rect> m_ownCaret;
    // The child window that has the keys, if one has.
    GtkChildSurface* m_keyChild = nullptr;
    // The key being filtered by the input method, while it is.
    GdkEventKey* m_filtering = nullptr;
    Rect m_bounds;
    bool m_maximized = false;
    // Maximised by the window itself, where no window manager does it: the
    // bounds to go back to.
    std::optional<Rect> m_ownMaximize;
    bool m_minimized = false;
    bool m_layered = false;
    // The display composites the layered window's alpha; else its pixels
    // cut its shape.
    bool m_perPixelAlpha = false;
    // The shape the window was last cut to; none while it has its full form.
    cairo_region_t* m_shape = nullptr;
    // The idle that cuts the window anew once it changed (0: none).
    unsigned int m_reshape = 0;
};

}  // namespace ui
