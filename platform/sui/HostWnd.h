// The host window: the root of a window tree made from a layout's `SOUI`
// element, a platform window (platform/win) for its messages, a timeline that
// ticks while a handler is registered, and an ARGB32 image it renders into.
#pragma once

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/sui/Timeline.h"
#include "platform/sui/Window.h"
#include "platform/win/Window.h"

namespace sui {

class SHostWnd : public SWindow {
public:
    static constexpr std::uintptr_t kTimelineTimer = 0x7FFF0001;
    static constexpr unsigned kTimelineInterval = 10;

    // `layout` is "TYPE:name" (without ":", a "LAYOUT" resource); empty for
    // a host that builds its tree by hand.
    explicit SHostWnd(std::wstring layout = L"");
    ~SHostWnd() override;

    const wchar_t* GetObjectClass() const override { return L"hostwnd"; }
    SHostWnd* GetHost() override { return this; }

    // Creates the platform window on the calling thread (WM_CREATE loads the
    // layout). False when it cannot be made.
    bool CreateHost();
    void DestroyHost();
    win::HWND GetHwnd() const { return m_hwnd; }

    // The host's own attributes and children from a `SOUI` element: "size"
    // or "width"/"height" give the image size; the element `root` holds the
    // windows.
    virtual void InitFromSoui(pugi::xml_node soui);
    void SetClientSize(int width, int height);
    // Where the host's image is shown on the screen; the owner presents it.
    void SetScreenOrigin(int x, int y) { m_screenX = x, m_screenY = y; }
    std::pair<int, int> GetScreenOrigin() const { return {m_screenX, m_screenY}; }

    // Events that reached the host; true when handled.
    virtual bool OnEvent(EventArgs& evt) {
        (void)evt;
        return false;
    }

    void RegisterTimelineHandler(ITimelineHandler* handler);
    void UnregisterTimelineHandler(ITimelineHandler* handler);
    bool IsTimelineRunning() const { return !m_handlers.empty(); }
    // With a manual timeline no platform timer runs: the owner calls
    // TickTimeline itself (tests, benchmarks, headless checks).
    void SetManualTimeline(bool manual) { m_manualTimeline = manual; }
    // One frame: every handler's step, then the changed area is rendered.
    void TickTimeline();

    void AddDirtyRect(const CRect& rc);
    bool HasDirty() const;
    CRect GetDirtyBounds() const;
    // Redraws the changed area into the image (everything with `all`).
    void Render(bool all = false);
    // The image; null before the host has a size and while it is released.
    cairo_surface_t* GetSurface() const { return m_surface; }
    // Frees an image that shows nothing: the next render makes it again,
    // transparent, in the same size.
    void ReleaseImage();
    // Minimised by SC_MINIMIZE until SC_RESTORE: the host goes on rendering,
    // but its owner shows nothing of it.
    bool IsMinimized() const { return m_minimized; }

protected:
    // The platform window's messages.
    virtual std::int64_t HandleMessage(win::Message& msg);
    virtual void OnCreateHost();
    // After every render, for an owner that shows the image elsewhere.
    virtual void OnRendered() {}
    // After the host was minimised or restored.
    virtual void OnMinimizedChanged() {}
    // WM_SYSCOMMAND: minimise, restore, close.
    std::int64_t OnSysCommand(win::Message& msg);
    // Empties the window tree when the platform window goes: destroys the
    // children one by one, first child first.
    virtual void DestroyAllChildren();

private:
    std::wstring m_layout;
    win::HWND m_hwnd;
    std::vector<ITimelineHandler*> m_handlers;
    cairo_surface_t* m_surface = nullptr;
    bool m_imageReleased = false;
    cairo_region_t* m_dirty = nullptr;
    bool m_manualTimeline = false;
    bool m_minimized = false;
    int m_screenX = 0, m_screenY = 0;
};

}  // namespace sui
