/*
 * Configures the strip skin from attributes and draws one state of it. GetSkinSize divides the
 * picture by the state count. Draw moves the source rectangle to the chosen state, then hands it
 * with the margins and tile flag to DrawImagePart.
 */
#include "platform/sui/SkinImgFrame.h"

#include <algorithm>

#include "platform/sui/Application.h"
#include "platform/sui/AttrValue.h"

namespace sui {

bool SSkinImgFrame::IsClass(const std::wstring& name) const {
    return EqualsNoCase(name, L"imgframe") || EqualsNoCase(name, L"imglist") || EqualsNoCase(name, L"skinobj");
}

HRESULT SSkinImgFrame::SetAttribute(const std::wstring& name, const std::wstring& value, AttrMode mode) {
    if (EqualsNoCase(name, L"src")) {
        auto* app = SApplication::getSingletonPtr();
        ImagePtr image = app ? app->LoadImage(value) : nullptr;
        // A picture that fails to load leaves any earlier one in place.
        if (!image) return E_FAIL;
        m_image = image;
        return S_OK;
    }
    if (EqualsNoCase(name, L"states")) {
        // Clamped to at least 1, which also keeps GetSkinSize from dividing by zero.
        m_states = std::clamp(StrToIntEx(value), 1, kMaxStates);
        return S_OK;
    }
    if (EqualsNoCase(name, L"vertical")) {
        m_vertical = StrToIntEx(value) != 0 || EqualsNoCase(value, L"true");
        return S_OK;
    }
    if (EqualsNoCase(name, L"tile")) {
        m_tile = StrToIntEx(value) != 0 || EqualsNoCase(value, L"true");
        return S_OK;
    }
    if (EqualsNoCase(name, L"margin")) {
        auto parts = Split(value, L',');
        if (parts.size() != 4) return E_FAIL;
        int v[4];
        // Each of the four values is clamped to 0..kMaxSide and stored in the order written.
        for (int i = 0; i < 4; ++i) v[i] = std::clamp(StrToIntEx(parts[i]), 0, kMaxSide);
        m_margins = {v[0], v[1], v[2], v[3]};
        return S_OK;
    }
    if (EqualsNoCase(name, L"margin-x")) {
        m_margins.left = m_margins.right = std::clamp(StrToIntEx(value), 0, kMaxSide);
        return S_OK;
    }
    if (EqualsNoCase(name, L"margin-y")) {
        m_margins.top = m_margins.bottom = std::clamp(StrToIntEx(value), 0, kMaxSide);
        return S_OK;
    }
    return ISkinObj::SetAttribute(name, value, mode);
}

CSize SSkinImgFrame::GetSkinSize() const {
    CSize size = ImageSize(m_image);
    // A 300x100 horizontal picture with 3 states gives 100x100 per state; any remainder of the
    // division is never drawn.
    if (m_vertical)
        size.cy /= m_states;
    else
        size.cx /= m_states;
    return size;
}

void SSkinImgFrame::Draw(cairo_t* cr, const CRect& rc, int state, int alpha) {
    if (!m_image) return;
    // A state out of range draws state 0 rather than reading outside the picture.
    if (state < 0 || state >= m_states) state = 0;
    CSize size = GetSkinSize();
    CRect src{0, 0, size.cx, size.cy};
    if (m_vertical) {
        src.top += state * size.cy;
        src.bottom += state * size.cy;
    } else {
        src.left += state * size.cx;
        src.right += state * size.cx;
    }
    DrawImagePart(cr, m_image.get(), src, rc, m_margins, m_tile, alpha);
}

}  // namespace sui
