// Owned windows above their owner where no window manager keeps them there
// (a bare X server, such as Xvfb). There every raise of a window, and every
// focus request, which raises the window too, would put it over the boxes
// and tool windows it owns: they go back above it.
#pragma once

typedef struct _GtkWindow GtkWindow;

namespace ui {

// Raises the shown windows transient for `owner`, and theirs, above it,
// keeping their order among themselves. Nothing where a window manager runs.
void KeepOwnedAbove(GtkWindow* owner);

// Whether the server's keyboard focus is on `window` itself. Where a window
// manager runs, whether GTK counts the window active.
bool HoldsKeyboard(GtkWindow* window);

}  // namespace ui
