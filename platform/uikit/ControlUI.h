// The base of every control: identity, geometry, appearance, attributes,
// events and painting.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/uikit/AttributeParser.h"
#include "platform/uikit/EventSource.h"
#include "platform/uikit/UIBase.h"

namespace ui {

class CPaintManagerUI;

// Flags of CControlUI::FindControl.
enum : unsigned {
    UIFIND_ALL = 0,
    UIFIND_VISIBLE = 1,
    UIFIND_ENABLED = 2,
    UIFIND_HITTEST = 4,
    UIFIND_TOP_FIRST = 8,
};

// Called for each candidate; returns the control to stop the search with, or
// nullptr to go on.
using FindControlProc = std::function<CControlUI*(CControlUI*)>;

class CControlUI {
public:
    CControlUI();
    virtual ~CControlUI();
    CControlUI(const CControlUI&) = delete;
    CControlUI& operator=(const CControlUI&) = delete;

    virtual std::wstring GetClass() const;
    // The control itself when it answers to `name`, else nullptr.
    virtual void* GetInterface(std::wstring_view name);

    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name);
    virtual std::wstring GetText() const { return m_text; }
    virtual void SetText(const std::wstring& text);
    const std::wstring& GetToolTip() const { return m_toolTip; }
    void SetToolTip(const std::wstring& text) { m_toolTip = text; }
    uintptr_t GetTag() const { return m_tag; }
    void SetTag(uintptr_t tag) { m_tag = tag; }
    const std::wstring& GetUserData() const { return m_userData; }
    void SetUserData(const std::wstring& data) { m_userData = data; }
    bool IsContextMenuUsed() const { return m_menuUsed; }
    void SetContextMenuUsed(bool used) { m_menuUsed = used; }

    CPaintManagerUI* GetManager() const { return m_manager; }
    CControlUI* GetParent() const { return m_parent; }
    // Attaches the control (and its children) to a window's paint manager;
    // `init` runs DoInit and the window's name registration.
    virtual void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true);
    void Init();
    virtual void DoInit() {}

    // Visible: shown by its own flag and not hidden by a tab layout.
    virtual bool IsVisible() const { return m_visible && m_internVisible; }
    virtual void SetVisible(bool visible = true);
    virtual void SetInternVisible(bool visible = true);
    bool IsOwnVisible() const { return m_visible; }
    virtual bool IsEnabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled = true);
    bool IsMouseEnabled() const { return m_mouseEnabled; }
    void SetMouseEnabled(bool enabled) { m_mouseEnabled = enabled; }
    bool IsKeyboardEnabled() const { return m_keyboardEnabled; }
    bool IsFocused() const { return m_focused; }
    void SetFocus();

    // Position in the window's client area.
    const Rect& GetPos() const { return m_rcItem; }
    virtual void SetPos(Rect rc, bool needInvalidate = true);
    int GetWidth() const { return m_rcItem.GetWidth(); }
    int GetHeight() const { return m_rcItem.GetHeight(); }
    const Rect& GetPadding() const { return m_padding; }
    void SetPadding(Rect padding);
    // A move inside a parent whose own size does not depend on it (a strip
    // scrolling its line): the parent alone is laid out again and repainted,
    // not the whole window.
    void SetPaddingInParent(Rect padding);
    int GetFixedWidth() const { return m_fixed.cx; }
    // A negative width or height is ignored; the control keeps its size.
    void SetFixedWidth(int width);
    int GetFixedHeight() const { return m_fixed.cy; }
    void SetFixedHeight(int height);
    int GetMinWidth() const { return m_min.cx; }
    void SetMinWidth(int width);
    int GetMaxWidth() const { return m_max.cx; }
    void SetMaxWidth(int width);
    int GetMinHeight() const { return m_min.cy; }
    void SetMinHeight(int height);
    int GetMaxHeight() const { return m_max.cy; }
    void SetMaxHeight(int height);
    bool IsFloat() const { return m_float; }
    void SetFloat(bool isFloat = true);
    // Floating controls: their offset from the parent's top left corner.
    Point GetFixedXY() const { return m_fixedXY; }
    void SetFixedXY(Point pt);
    // The size a layout should give the control; 0 in a direction means
    // "whatever is available".
    virtual Size EstimateSize(Size available);

    Color GetBkColor() const { return m_bkColor; }
    void SetBkColor(Color color);
    const std::wstring& GetBkImage() const { return m_bkImage; }
    void SetBkImage(const std::wstring& image);
    Color GetBorderColor() const { return m_borderColor; }
    void SetBorderColor(Color color);
    int GetBorderSize() const { return m_borderSize; }
    void SetBorderSize(int size);
    Size GetBorderRound() const { return m_borderRound; }
    void SetBorderRound(Size round);

    virtual void SetAttribute(const std::wstring& name, const std::wstring& value);
    // "name='value' other='value'": each pair through SetAttribute.
    void ApplyAttributeList(std::wstring_view list);

    // Depth-first search; containers look at their children.
    virtual CControlUI* FindControl(const FindControlProc& proc, unsigned flags);

    void Invalidate();
    // Asks the window for a new layout of this control's parent.
    void NeedParentUpdate();
    void NeedUpdate();

    // Input and timer events.
    void Event(TEventUI& event);
    virtual void DoEvent(TEventUI& event);
    // Listeners that run before DoEvent; one returning false swallows the event.
    CEventSource OnEvent;
    virtual bool Activate();

    virtual void DoPaint(cairo_t* cr, const Rect& paint);
    virtual void PaintBkColor(cairo_t* cr);
    virtual void PaintBkImage(cairo_t* cr);
    virtual void PaintStatusImage(cairo_t* cr) { (void)cr; }
    virtual void PaintText(cairo_t* cr) { (void)cr; }
    virtual void PaintBorder(cairo_t* cr);

protected:
    // Draws a picture attribute into the control's rectangle.
    bool DrawImage(cairo_t* cr, const std::wstring& image, const Rect* within = nullptr);

    CPaintManagerUI* m_manager = nullptr;
    CControlUI* m_parent = nullptr;
    std::wstring m_name;
    std::wstring m_text;
    std::wstring m_toolTip;
    std::wstring m_userData;
    uintptr_t m_tag = 0;
    bool m_visible = true;
    bool m_internVisible = true;
    bool m_enabled = true;
    bool m_mouseEnabled = true;
    bool m_keyboardEnabled = true;
    bool m_focused = false;
    bool m_float = false;
    bool m_menuUsed = false;
    Rect m_rcItem;
    Rect m_padding;
    Size m_fixed;
    Size m_min;
    Size m_max{9999999, 9999999};
    Point m_fixedXY;
    Color m_bkColor = 0;
    std::wstring m_bkImage;
    Color m_borderColor = 0;
    int m_borderSize = 0;
    Size m_borderRound;
};

}  // namespace ui
