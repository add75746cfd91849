// A kit window: a node of a host's window tree, made from XML by class name,
// placed by its "pos" (or floating where it was moved), drawn with cairo.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sui/Event.h"
#include "platform/sui/Object.h"
#include "platform/sui/Position.h"
#include "platform/sui/Skin.h"

namespace sui {

class SHostWnd;
class SWindow;
using SWindowPtr = std::shared_ptr<SWindow>;

class SWindow : public SObject {
public:
    // Windows beyond this many in one parent are not made.
    static constexpr size_t kMaxChildren = 1024;

    SWindow();
    ~SWindow() override = default;

    const wchar_t* GetObjectClass() const override { return L"window"; }
    int GetObjectType() const override { return kTypeWindow; }
    HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, AttrMode mode) override;
    // Attributes, then the child elements as windows of their classes.
    bool InitFromXml(pugi::xml_node node) override;
    // Each child element becomes a window of the class it names (unknown
    // classes are skipped).
    virtual void CreateChildren(pugi::xml_node node);
    // Makes a window of a registered class (type 1); null when unknown.
    static SWindowPtr CreateByClass(const std::wstring& className);

    bool InsertChild(const SWindowPtr& child);
    SWindow* GetParent() const { return m_parent; }
    const std::vector<SWindowPtr>& GetChildren() const { return m_children; }
    // The first window named `name` below this one (depth first, in order).
    SWindow* FindChildByName(const std::wstring& name) const;
    SWindow* FindChildByID(int id) const;
    // The host at the root of the tree; null while not in one.
    virtual SHostWnd* GetHost();

    const CRect& GetWindowRect() const { return m_rect; }
    SPosition& GetPosition() { return m_pos; }
    // Places the window at `rc` as a floating window: layout leaves it there.
    void Move(const CRect& rc);
    bool IsFloating() const { return m_floating; }
    // Back under layout control (the next layout of the parent places it).
    void SetFloating(bool floating) { m_floating = floating; }
    // Lays out the children by their "pos".
    void UpdateChildrenPosition();
    // The parent lays out its children again (the window itself when it has
    // no parent).
    void RequestRelayout();
    // The size a two-item "pos" gives the window: "size", else the skin's.
    virtual CSize GetDesiredSize();

    void Invalidate() { InvalidateRect(m_rect); }
    void InvalidateRect(const CRect& rc);

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible);
    const std::wstring& GetWindowText() const { return m_text; }
    ISkinObjPtr GetSkin() const { return m_skin; }
    std::uint32_t GetBkgndColor() const { return m_colorBkgnd; }

    // A kit message sent to this window; WM_PAINT carries the cairo context
    // in lParam. The answer of the handler, 0 for messages not handled.
    virtual std::int64_t SSendMessage(unsigned message, std::uint64_t wParam = 0, std::int64_t lParam = 0);
    // Draws this window and its children.
    void Paint(cairo_t* cr);

    SEventSet& GetEventSet() { return m_events; }
    // The window's subscribers, then the host (SHostWnd::OnEvent).
    void FireEvent(EventArgs& evt);

    // Takes the window and its children out of the tree for good.
    void DestroyWindow();
    bool IsDestroyed() const { return m_destroyed; }

protected:
    virtual void OnEraseBkgnd(cairo_t* cr);
    virtual void OnPaint(cairo_t* cr);
    // The layout gives the window a new rectangle.
    virtual void OnRelayout(const CRect& rc);
    virtual void OnDestroy() {}
    void SetWindowRect(const CRect& rc) { m_rect = rc; }

    SWindow* m_parent = nullptr;
    std::vector<SWindowPtr> m_children;
    CRect m_rect;
    SPosition m_pos;
    CSize m_size{-1, -1};
    bool m_floating = false;
    bool m_visible = true;
    bool m_destroyed = false;
    std::wstring m_text;
    ISkinObjPtr m_skin;
    std::uint32_t m_colorBkgnd = kColorNone;
    SEventSet m_events;

private:
    void MarkDestroyed();
};

}  // namespace sui
