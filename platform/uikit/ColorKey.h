// Layered windows keyed on a colour: such a window paints itself as any
// window does, and its pixels of exactly the key colour are transparent
// where the display shows alpha; elsewhere they are cut out of the window.
// The kit keeps the key per window; SetLayeredWindowAttributes sets it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>

#include "platform/uikit/UIBase.h"

namespace ui {

class CWindowWnd;

// The key colour (0x00RRGGBB) of a window; none by default.
void SetWindowColorKey(const CWindowWnd& window, std::optional<uint32_t> rgb);
std::optional<uint32_t> WindowColorKey(const CWindowWnd& window);
// Whether the display the window is on shows its alpha; the surface that
// shows it says so (true until then, as an image holds alpha).
void SetWindowShowsAlpha(const CWindowWnd& window, bool shows);
bool WindowShowsAlpha(const CWindowWnd& window);
// Forgets what the kit kept of a window that goes.
void ForgetWindowColorKey(const CWindowWnd& window);

// Paints the window's client area `rc` into `cr` with the key colour's
// opaque pixels made transparent, replacing what was there.
void PaintKeyedClient(CWindowWnd& window, cairo_t* cr, const Rect& rc, uint32_t rgb);

// For a display that shows no alpha: cuts the window to its pixels that are
// not of the key colour and paints the client area `rc` into `cr`.
void PaintCutToKey(CWindowWnd& window, cairo_t* cr, const Rect& rc, uint32_t rgb);

}  // namespace ui
