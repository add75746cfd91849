// A scroll bar of a container: a track with a draggable thumb.
#pragma once

#include "platform/uikit/ControlUI.h"

namespace ui {

class CContainerUI;

// A plain control whose state is only the ints and flags below; the container it scrolls is
// reached only through the pointer SetOwner stores.
class CScrollBarUI : public CControlUI {
public:
    CScrollBarUI();

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    void SetOwner(CContainerUI* owner) { m_owner = owner; }
    bool IsHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    int GetScrollRange() const { return m_range; }
    void SetScrollRange(int range);
    int GetScrollPos() const { return m_pos; }
    // Moves the thumb; the owner scrolls its content along.
    void SetScrollPos(int pos);
    int GetLineSize() const { return m_lineSize; }
    int GetThickness() const { return m_thickness; }
    Rect GetThumbRect() const;
    bool IsDefaultsApplied() const { return m_defaultsApplied; }
    // Sets the flag and nothing more; no member declared here clears it, so IsDefaultsApplied
    // stays true from then on.
    void SetDefaultsApplied() { m_defaultsApplied = true; }

    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void DoEvent(TEventUI& event) override;
    void PaintStatusImage(cairo_t* cr) override;

private:
    // Null until SetOwner is called; this header only forward-declares CContainerUI, so it is used
    // as a pointer alone.
    CContainerUI* m_owner = nullptr;
    bool m_horizontal = false;
    int m_range = 0;
    int m_pos = 0;
    int m_lineSize = 16;
    int m_thickness = 8;
    // Colours here are 0xAARRGGBB, so this grey is fully opaque.
    Color m_thumbColor = 0xFFB8B8B8;
    bool m_dragging = false;
    bool m_defaultsApplied = false;
    Point m_dragStart;
    int m_dragStartPos = 0;
};

}  // namespace ui
