// The per-window heart of the kit: owns the control tree, lays it out,
// paints it, routes input to controls, runs control timers and delivers
// notifications to the window's listeners.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/ColorSubstitutes.h"
#include "platform/uikit/GifImageSet.h"
#include "platform/uikit/GifTickSet.h"
#include "platform/uikit/UIBase.h"
#include "platform/uikit/WindowMessages.h"

typedef struct _PangoFontDescription PangoFontDescription;

namespace ui {

class CControlUI;

class INotifyUI {
public:
    virtual ~INotifyUI() = default;
    virtual void Notify(TNotifyUI& msg) = 0;
};

// Sees each window message before the kit handles it; sets `handled` to stop
// it there.
class IMessageFilterUI {
public:
    virtual ~IMessageFilterUI() = default;
    virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) = 0;
};

// What the paint manager needs of the window that shows it.
class IUIHost {
public:
    virtual ~IUIHost() = default;
    // The focused edit's caret, in client coordinates, for the input method's
    // candidate window.
    virtual void SetInputCaret(const Rect& rc) { (void)rc; }
    // Ends the input method's composition, dropping its text.
    virtual void ResetInputMethod() {}
    // A control that takes text has the focus: the keys and the input method
    // go to this window.
    virtual void TakeKeyboard() {}
    virtual void InvalidateRect(const Rect& rc) = 0;
    // Window timers: the host delivers them to CPaintManagerUI::OnWindowTimer.
    virtual void SetWindowTimer(uint32_t id, uint32_t elapse) = 0;
    virtual void KillWindowTimer(uint32_t id) = 0;
    virtual Point ClientToScreen(Point pt) const = 0;
    virtual Point GetCursorPos() const = 0;  // client coordinates
    virtual HWND GetWindowHandle() const = 0;
};

// Timer ids of the GIF controls' window timers.
enum : uint32_t {
    TIMER_GIFANIMTIMER = 0x501,
    TIMER_GIFANIMATION = 0x502,
};

class CPaintManagerUI {
public:
    CPaintManagerUI();
    ~CPaintManagerUI();
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

    // The module the kit runs in: `modulePath` is its full file name. With no
    // module set, the instance path is empty.
    static void SetInstance(const std::wstring& modulePath);
    // The installation root: the folder above the folder of the module, with
    // a trailing '/'.
    static std::wstring GetInstancePath();
    // Folder that skin files and pictures are looked up in ('/' appended).
    static void SetResourcePath(const std::wstring& path);
    static const std::wstring& GetResourcePath();
    // The skin zip, relative to the resource path: layouts and GIF pictures
    // are read from it instead of from plain files. Empty: no skin zip.
    static void SetResourceZip(const std::wstring& zipName);
    static const std::wstring& GetResourceZip();
    static int getGifTimerInterval() { return 400; }
    // The clock of event and notification timestamps; null restores the
    // monotonic clock (tests set their own).
    static void SetTickSource(std::function<uint64_t()> source);
    static uint64_t Now();

    void Init(IUIHost* host);
    IUIHost* GetHost() const { return m_host; }
    // The window this paint manager draws (empty before Init).
    HWND GetPaintWindow() const { return m_host ? m_host->GetWindowHandle() : HWND{}; }
    // Takes ownership of the tree's root and attaches every control.
    bool AttachDialog(CControlUI* root);
    CControlUI* GetRoot() const { return m_root.get(); }
    // Registers the control's name (and its children's) for FindControl.
    void InitControls(CControlUI* control, CControlUI* parent = nullptr);
    // Forgets a control that is about to be deleted.
    void ReapObjects(CControlUI* control);
    // Keeps the controls that the GIF timers drive (by their class name),
    // so that a tick reaches them without a walk of the whole tree.
    void TrackGifControl(CControlUI* control);
    void ForgetGifControl(CControlUI* control);
    // A control was drawn by the paint in progress: the GIF timers' ticks
    // reach the controls on screen only.
    void GifControlPainted(CControlUI* control);
    // Forgets the control under a name it no longer has.
    void UnregisterName(const std::wstring& name, CControlUI* control);

    void SetClientSize(Size size);
    Size GetClientSize() const { return m_clientSize; }
    Size GetInitSize() const { return m_initSize; }
    void SetInitSize(Size size) { m_initSize = size; }
    Size GetMinInfo() const { return m_minInfo; }
    void SetMinInfo(Size size) { m_minInfo = size; }
    Size GetMaxInfo() const { return m_maxInfo; }
    void SetMaxInfo(Size size) { m_maxInfo = size; }
    // Height of the top band that moves the window when dragged.
    Rect GetCaptionRect() const { return m_caption; }
    void SetCaptionRect(Rect rc) { m_caption = rc; }
    Size GetRoundCorner() const { return m_roundCorner; }
    void SetRoundCorner(Size size) { m_roundCorner = size; }
    const std::wstring& GetWindowAttribute(const std::wstring& name) const;
    void SetWindowAttribute(const std::wstring& name, const std::wstring& value);

    CControlUI* FindControl(const std::wstring& name) const;
    // The topmost visible, enabled, hit-testable control under the point.
    CControlUI* FindControl(Point pt) const;
    CControlUI* FindSubControlByName(CControlUI* parent, const std::wstring& name) const;
    std::vector<CControlUI*> FindSubControlsByClass(CControlUI* parent, const std::wstring& className) const;

    void AddNotifier(INotifyUI* notifier);
    void RemoveNotifier(INotifyUI* notifier);
    // Delivers at once, or, when `async`, from the window's message loop.
    void SendNotify(CControlUI* control, const std::wstring& type, uintptr_t wParam = 0, intptr_t lParam = 0,
                    bool async = false);
    void SendNotify(TNotifyUI& msg, bool async = false);

    void AddMessageFilter(IMessageFilterUI* filter);
    void RemoveMessageFilter(IMessageFilterUI* filter);
    // Runs the filters; true when one of them handled the message.
    bool PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Attribute lists that every control of a class (or of a name, for
    // Default elements naming one) starts with.
    void AddDefaultAttributeList(const std::wstring& controlName, const std::wstring& list);
    const std::wstring* GetDefaultAttributeList(const std::wstring& controlName) const;

    void AddFont(int id, const std::wstring& family, int size, bool bold, bool underline, bool italic,
                 bool isDefault = false);
    // The font of that id, or the default font.
    const PangoFontDescription* GetFontDescription(int id);
    Color GetDefaultFontColor() const { return m_defaultFontColor; }
    void SetDefaultFontColor(Color color) { m_defaultFontColor = color; }
    Color GetDefaultDisabledColor() const { return m_defaultDisabledColor; }
    void SetDefaultDisabledColor(Color color) { m_defaultDisabledColor = color; }

    // The colours the window paints in place of others, in its controls'
    // colours and its pictures' opaque pixels alike; none at first. Setting
    // them redraws the window.
    void SetColorSubstitutes(ColorSubstitutes substitutes);
    const ColorSubstitutes& GetColorSubstitutes() const { return m_colorSubstitutes; }

    // A picture file (relative to the resource path unless absolute), looked
    // up once per window and decoded once for every window that shows it;
    // nullptr when missing. Shown with the window's colour substitutes.
    cairo_surface_t* GetImage(const std::wstring& file);
    // Pictures looked up after a mark can be given back together, so that a
    // page that comes and goes (a room's) frees what it alone showed; a
    // picture asked for again is decoded again.
    std::size_t ImageMark() const { return m_imageOrder.size(); }
    void ReleaseImagesSince(std::size_t mark);

    // The window's GIF image sets by exact name, loaded on first use; `type`
    // is a resource type or empty. Null when the picture cannot be loaded.
    CGifImageSet* getGifImageSet(const std::wstring& name, const std::wstring& type = {});
    CGifImageSet* addGifImageSet(const std::wstring& name, const std::wstring& type);
    void removeAllGifImageSets();

    // Control timers: the control gets UIEVENT_TIMER with wParam = id.
    bool SetTimer(CControlUI* control, uint32_t id, uint32_t elapse);
    bool KillTimer(CControlUI* control, uint32_t id);
    void KillTimer(CControlUI* control);
    void RemoveAllTimers();
    // Window timers for the kit's own use (the GIF timers).
    void SetWindowTimer(uint32_t id, uint32_t elapse);
    // Called by the window for each timer message it receives.
    void OnWindowTimer(uint32_t id);
    // True for the window timer ids the kit itself uses (control timers and
    // the GIF timers).
    bool IsKitTimer(uint32_t id) const;

    CControlUI* GetFocus() const { return m_focus; }
    void SetFocus(CControlUI* control);
    CControlUI* GetHover() const { return m_hover; }
    CControlUI* GetCapture() const { return m_capture; }

    // Input from the host, in client coordinates.
    void OnMouseMove(Point pt, uint32_t keyState = 0);
    void OnMouseLeave();
    void OnButtonDown(Point pt, uint32_t keyState = 0);
    void OnButtonUp(Point pt, uint32_t keyState = 0);
    void OnDoubleClick(Point pt, uint32_t keyState = 0);
    void OnRightButtonDown(Point pt, uint32_t keyState = 0);
    // The middle button focuses the control under it, as the left one does.
    void OnMiddleButtonDown(Point pt, uint32_t keyState = 0);
    void OnScrollWheel(Point pt, int delta, uint32_t keyState = 0);
    // A key went down (`key` is its virtual key code) in the focused control.
    void OnKeyDown(uint32_t key, uint32_t keyState = 0);
    // A character was typed in the focused control.
    void OnChar(wchar_t ch, uint32_t keyState = 0);

    // Runs the message filters, then turns the window's input, size and
    // timer messages into the calls above. True when the message was handled
    // (by a filter or as input).
    bool MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    void Invalidate(const Rect& rc);
    void Invalidate();
    void NeedUpdate();
    bool IsUpdateNeeded() const { return m_updateNeeded; }
    // Lays the tree out when needed; the first layout sends "windowinit".
    void UpdateLayout();
    // Paints the part `rc` of the window into `cr` (client coordinates).
    void Paint(cairo_t* cr, const Rect& rc);

private:
    struct TimerInfo {
        CControlUI* control;
        uint32_t localId;
        uint32_t windowId;
    };
    struct FontInfo;
    void DeliverNotify(TNotifyUI& msg);
    void SendEvent(CControlUI* control, EventType type, Point pt, uint32_t keyState, uintptr_t wParam = 0);
    void BroadcastGifTimer(uint32_t id);
    void ReleaseSubstitutedImages();

    IUIHost* m_host = nullptr;
    std::unique_ptr<CControlUI> m_root;
    std::map<std::wstring, CControlUI*> m_names;
    std::vector<INotifyUI*> m_notifiers;
    std::vector<IMessageFilterUI*> m_filters;
    std::vector<TNotifyUI> m_asyncNotify;
    unsigned m_asyncSource = 0;
    std::map<std::wstring, std::wstring> m_defaultAttributes;
    std::map<std::wstring, std::wstring> m_windowAttributes;
    std::vector<std::unique_ptr<FontInfo>> m_fonts;
    PangoFontDescription* m_defaultFont = nullptr;
    std::map<std::wstring, cairo_surface_t*> m_images;
    std::vector<std::wstring> m_imageOrder;  // m_images' keys as first looked up
    ColorSubstitutes m_colorSubstitutes;
    // m_images' pictures with the substitutes, by file, made on first use.
    std::map<std::wstring, cairo_surface_t*> m_substitutedImages;
    std::map<std::wstring, std::unique_ptr<CGifImageSet>> m_gifImageSets;
    std::vector<TimerInfo> m_timers;
    // The GIF timer controls (TIMER_GIFANIMTIMER) and the GIF animation
    // controls (TIMER_GIFANIMATION) attached to this window.
    CGifTickSet m_gifTimerControls;
    CGifTickSet m_gifAnimationControls;
    static constexpr uint32_t kFirstControlTimerId = 0x10000;
    uint32_t m_nextTimerId = kFirstControlTimerId;
    Color m_defaultFontColor = 0xFF000000;
    Color m_defaultDisabledColor = 0xFFA7A6AA;
    Size m_clientSize;
    // Where the last mouse message of the window had the pointer; notices
    // carry it (asking the display would cost a round trip per notice).
    Point m_lastMousePos;
    Size m_initSize;
    Size m_minInfo;
    Size m_maxInfo;
    Size m_roundCorner;
    Rect m_caption;
    bool m_updateNeeded = true;
    bool m_firstLayout = true;
    CControlUI* m_focus = nullptr;
    CControlUI* m_hover = nullptr;
    CControlUI* m_capture = nullptr;
};

}  // namespace ui
