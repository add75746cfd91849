// The drawing area of a GTK surface, top-level or child: its painting and
// its pointer events, turned into the window's PaintWindow and mouse
// messages in the area's own coordinates.
#pragma once

typedef struct _GtkWidget GtkWidget;

namespace ui {

class CWindowWnd;

void ConnectAreaSignals(GtkWidget* area, CWindowWnd& window);

}  // namespace ui
