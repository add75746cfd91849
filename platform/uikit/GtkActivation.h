// Activation of windows where no window manager does it (a bare X server,
// such as Xvfb): a click gives the clicked window the keyboard, a click on
// the desktop takes it from our windows, and a window that goes while it has
// the keyboard hands it to its owner. Popups that close when they lose the
// keyboard then close on a click outside them, and the owner of a modal box
// takes keys again once the box is gone.
#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

namespace ui {

// Whether a window manager on the widget's screen activates windows itself.
bool WindowManagerActivates(GtkWidget* widget);

// Once the display is open: clicks on the desktop take the keyboard from
// our windows unless a window manager runs.
void WatchDesktopClicks();

// Gives the window the keyboard, as showing it with the focus does.
void Activate(GtkWindow* window);

// A click in `widget`: its top-level window takes the keyboard unless it
// has it, it refuses the focus, or a window manager does this.
void ActivateOnClick(GtkWidget* widget);

// `window` is about to be hidden or destroyed: when it has the keyboard, the
// window it is transient for takes it (a window manager may do the same).
void HandKeyboardToOwner(GtkWindow* window);

}  // namespace ui
