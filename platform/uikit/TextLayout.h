// Text of one control laid out with pango; the layout is kept until the text,
// font, flags or width change, so repainting an unchanged control is cheap.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/uikit/UIBase.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;

namespace ui {

class CPaintManagerUI;

class TextLayout {
public:
    TextLayout() = default;
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // `style` takes the DT_ flags; `html` enables the inline markup.
    void Draw(cairo_t* cr, CPaintManagerUI* manager, const Rect& rc, const std::wstring& text, Color color, int font,
              unsigned style, bool html);
    // The size of the text when laid out `width` pixels wide (0: unbounded).
    Size Measure(CPaintManagerUI* manager, const std::wstring& text, int font, unsigned style, bool html, int width);
    // Where Draw puts the caret before character `index` of plain text laid
    // out in `rc`: one pixel wide, as high as the line.
    Rect CaretRect(CPaintManagerUI* manager, const Rect& rc, const std::wstring& text, int font, unsigned style,
                   size_t index);
    // The character boundary of plain text laid out in `rc` nearest to `x`.
    size_t IndexAt(CPaintManagerUI* manager, const Rect& rc, const std::wstring& text, int font, unsigned style, int x);
    // The url of the link drawn under `pt` by the last Draw; nullptr if none.
    const std::wstring* LinkAt(Point pt) const;

    // The context every kit layout is made in: hinting off, grey antialias,
    // so text looks the same in every host.
    static PangoContext* SharedContext();

private:
    struct LinkBox {
        Rect rc;
        std::wstring url;
    };
    // How much Draw shrinks the layout to fit `rc` (1: not at all).
    static double ShrinkScale(PangoLayout* layout, const Rect& rc, unsigned style);
    // Where Draw puts the top-left corner of the layout in `rc`.
    static Point Origin(PangoLayout* layout, const Rect& rc, unsigned style);
    PangoLayout* Prepare(CPaintManagerUI* manager, const std::wstring& text, int font, unsigned style, bool html,
                         int width);

    PangoLayout* m_layout = nullptr;
    std::wstring m_text;
    const void* m_fontKey = nullptr;
    unsigned m_style = 0;
    bool m_html = false;
    int m_width = -1;
    std::vector<std::pair<size_t, size_t>> m_linkBytes;
    std::vector<std::wstring> m_linkUrls;
    std::vector<LinkBox> m_links;
};

}  // namespace ui
