// Drawing primitives shared by every control and by both window hosts.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/uikit/AttributeParser.h"
#include "platform/uikit/GifImageSet.h"
#include "platform/uikit/UIBase.h"

namespace ui {

class CPaintManagerUI;

class CRenderEngine {
public:
    static void SetSourceColor(cairo_t* cr, Color color);
    static void DrawColor(cairo_t* cr, const Rect& rc, Color color);
    // A frame of `size` pixels inside `rc`, with rounded corners when `round`
    // is not empty.
    static void DrawBorder(cairo_t* cr, const Rect& rc, int size, Color color, Size round = {});
    static void AddRoundRectPath(cairo_t* cr, const Rect& rc, Size round);
    // Draws the picture into `rc` (the spec's dest narrows it), stretching
    // all but the corner margins. False when the picture cannot be loaded.
    static bool DrawImage(cairo_t* cr, CPaintManagerUI* manager, const Rect& rc, const ImageSpec& image);
    // Decodes a picture file (PNG, JPEG, BMP, GIF's first frame) into a
    // premultiplied ARGB surface; nullptr when it cannot.
    static cairo_surface_t* LoadImageFile(const std::wstring& path);
    // Every frame of a GIF: with a resource `type`, the resource of that id
    // (this platform has no resource module, so none is found); else the
    // entry of the skin zip or the file under the resource path; failing
    // those, the file `name` itself. Null when nothing loads as a GIF.
    static std::unique_ptr<CGifImageSet> loadGifImageSet(const std::wstring& name, const std::wstring& type);
};

}  // namespace ui
