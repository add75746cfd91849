/*
 * Manages one window's control tree. It owns the root control, routes window messages to controls
 * as TEventUI events, and tracks the focus, hover and capture controls. Notifications go to the
 * registered listeners, either at once or from a GLib idle queue. It caches fonts, images (with
 * optional colour substitution) and GIF sets, and maps per-control timers onto host window timers.
 * Init supplies the host before timers or invalidation work, AttachDialog hands over the root, and
 * Paint lays out first, sending "windowinit" once after the first layout. The instance, resource
 * path, zip name and tick source are process-wide, shared by every manager.
 */
#include "platform/uikit/PaintManagerUI.h"

#include <glib.h>
#include <pango/pango.h>

#include <algorithm>
#include <cwctype>

#include "platform/uikit/ControlUI.h"
#include "platform/uikit/KeyState.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/uikit/SharedImages.h"
#include "platform/uikit/WindowMessages.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

// Function-local statics are built on first call, whatever order other statics are constructed in.
std::wstring& InstanceModule() {
    static std::wstring module;
    return module;
}

std::wstring& ResourcePath() {
    static std::wstring path;
    return path;
}

// Left empty, Now falls back to TickCount.
std::function<uint64_t()>& TickSource() {
    static std::function<uint64_t()> source;
    return source;
}

std::wstring& ResourceZip() {
    static std::wstring zip;
    return zip;
}

// Mouse messages whose lParam holds the pointer in client coordinates.
bool CarriesPointer(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

}  // namespace

// Owns desc: it is freed when AddFont replaces it or when the manager is destroyed.
struct CPaintManagerUI::FontInfo {
    int id;
    PangoFontDescription* desc;
};

CPaintManagerUI::CPaintManagerUI() = default;

CPaintManagerUI::~CPaintManagerUI() {
    // Removed first because the pending idle callback holds this pointer.
    if (m_asyncSource) g_source_remove(m_asyncSource);
    RemoveAllTimers();
    m_root.reset();
    ReleaseSubstitutedImages();
    for (auto& [file, surface] : m_images) ReleaseSharedImage(surface);
    for (auto& font : m_fonts) pango_font_description_free(font->desc);
    if (m_defaultFont) pango_font_description_free(m_defaultFont);
    removeAllGifImageSets();
}

void CPaintManagerUI::SetInstance(const std::wstring& modulePath) { InstanceModule() = modulePath; }

std::wstring CPaintManagerUI::GetInstancePath() {
    const std::wstring& module = InstanceModule();
    // No instance set gives an empty path without asking for an install root.
    if (module.empty()) return {};
    return win::InstallRootOf(module);
}

void CPaintManagerUI::SetTickSource(std::function<uint64_t()> source) { TickSource() = std::move(source); }

uint64_t CPaintManagerUI::Now() { return TickSource() ? TickSource()() : TickCount(); }

void CPaintManagerUI::SetResourceZip(const std::wstring& zipName) { ResourceZip() = zipName; }

const std::wstring& CPaintManagerUI::GetResourceZip() { return ResourceZip(); }

// A failed load is not stored, so a later call tries again.
CGifImageSet* CPaintManagerUI::getGifImageSet(const std::wstring& name, const std::wstring& type) {
    auto it = m_gifImageSets.find(name);
    if (it != m_gifImageSets.end()) return it->second.get();
    addGifImageSet(name, type);
    it = m_gifImageSets.find(name);
    return it == m_gifImageSets.end() ? nullptr : it->second.get();
}

CGifImageSet* CPaintManagerUI::addGifImageSet(const std::wstring& name, const std::wstring& type) {
    // With a resource type only a resource id (a decimal number) can load.
    if (!type.empty() && (name.empty() || !std::iswdigit(name[0]))) return nullptr;
    std::unique_ptr<CGifImageSet> set = CRenderEngine::loadGifImageSet(name, type);
    if (!set) return nullptr;
    auto [it, added] = m_gifImageSets.emplace(name, std::move(set));
    // An existing name keeps its set; the new one is discarded and null is returned.
    return added ? it->second.get() : nullptr;
}

void CPaintManagerUI::removeAllGifImageSets() { m_gifImageSets.clear(); }

void CPaintManagerUI::SetResourcePath(const std::wstring& path) {
    ResourcePath() = path;
    // "res" becomes "res/"; an empty path stays empty, so GetImage then uses relative names as
    // given.
    if (!path.empty() && path.back() != L'/') ResourcePath() += L'/';
}

const std::wstring& CPaintManagerUI::GetResourcePath() { return ResourcePath(); }

void CPaintManagerUI::Init(IUIHost* host) { m_host = host; }

bool CPaintManagerUI::AttachDialog(CControlUI* root) {
    if (!root) return false;
    // Only the old root's own pointers are reaped here; the line below clears any that pointed
    // deeper into the old tree.
    if (m_root) {
        ReapObjects(m_root.get());
        m_root.reset();
    }
    m_focus = m_hover = m_capture = nullptr;
    m_root.reset(root);
    // Makes the next UpdateLayout lay out the new tree and send "windowinit".
    m_firstLayout = true;
    m_updateNeeded = true;
    root->SetManager(this, nullptr, true);
    return true;
}

void CPaintManagerUI::InitControls(CControlUI* control, CControlUI* parent) {
    (void)parent;
    control->FindControl(
        [this](CControlUI* c) -> CControlUI* {
            // try_emplace keeps the first control registered under a name; later duplicates are
            // ignored.
            if (!c->GetName().empty()) m_names.try_emplace(c->GetName(), c);
            return nullptr;
        },
        UIFIND_ALL);
}

void CPaintManagerUI::UnregisterName(const std::wstring& name, CControlUI* control) {
    auto it = m_names.find(name);
    // Erases only when the name maps to this control, so another control's registration under the
    // same name survives.
    if (it != m_names.end() && it->second == control) m_names.erase(it);
}

// Clears every raw pointer the manager holds to a control that is going away. Queued async
// notifications are nulled rather than removed, and the idle callback skips them.
void CPaintManagerUI::ReapObjects(CControlUI* control) {
    if (control == m_focus) m_focus = nullptr;
    if (control == m_hover) m_hover = nullptr;
    if (control == m_capture) m_capture = nullptr;
    KillTimer(control);
    ForgetGifControl(control);
    UnregisterName(control->GetName(), control);
    for (TNotifyUI& msg : m_asyncNotify) {
        if (msg.pSender == control) msg.pSender = nullptr;
    }
}

void CPaintManagerUI::TrackGifControl(CControlUI* control) {
    // Tracking is chosen by class name; other classes are ignored.
    const std::wstring className = control->GetClass();
    if (className == L"CGifAnimTimerUI")
        m_gifTimerControls.track(control);
    else if (className == L"CGifAnimationUI")
        m_gifAnimationControls.track(control);
}

void CPaintManagerUI::ForgetGifControl(CControlUI* control) {
    m_gifTimerControls.forget(control);
    m_gifAnimationControls.forget(control);
}

void CPaintManagerUI::GifControlPainted(CControlUI* control) {
    m_gifTimerControls.painted(control);
    m_gifAnimationControls.painted(control);
}

void CPaintManagerUI::SetClientSize(Size size) {
    // An unchanged size causes no relayout.
    if (size == m_clientSize) return;
    m_clientSize = size;
    NeedUpdate();
}

const std::wstring& CPaintManagerUI::GetWindowAttribute(const std::wstring& name) const {
    // A static empty string so the returned reference stays valid on a miss.
    static const std::wstring empty;
    auto it = m_windowAttributes.find(name);
    return it == m_windowAttributes.end() ? empty : it->second;
}

void CPaintManagerUI::SetWindowAttribute(const std::wstring& name, const std::wstring& value) {
    m_windowAttributes[name] = value;
}

CControlUI* CPaintManagerUI::FindControl(const std::wstring& name) const {
    auto it = m_names.find(name);
    return it == m_names.end() ? nullptr : it->second;
}

CControlUI* CPaintManagerUI::FindControl(Point pt) const {
    if (!m_root) return nullptr;
    // Returns the topmost visible, hit-testable control whose rectangle contains the point.
    return m_root->FindControl([pt](CControlUI* c) -> CControlUI* { return c->GetPos().Contains(pt) ? c : nullptr; },
                               UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* parent, const std::wstring& name) const {
    // A null parent searches from the root.
    if (!parent) parent = m_root.get();
    if (!parent) return nullptr;
    return parent->FindControl([&name](CControlUI* c) -> CControlUI* { return c->GetName() == name ? c : nullptr; },
                               UIFIND_ALL);
}

std::vector<CControlUI*> CPaintManagerUI::FindSubControlsByClass(CControlUI* parent,
                                                                 const std::wstring& className) const {
    std::vector<CControlUI*> found;
    if (!parent) parent = m_root.get();
    if (!parent) return found;
    parent->FindControl(
        [&](CControlUI* c) -> CControlUI* {
            if (c->GetClass() == className) found.push_back(c);
            return nullptr;
        },
        UIFIND_ALL);
    return found;
}

void CPaintManagerUI::AddNotifier(INotifyUI* notifier) {
    // Adding the same listener twice has no effect.
    if (std::find(m_notifiers.begin(), m_notifiers.end(), notifier) == m_notifiers.end())
        m_notifiers.push_back(notifier);
}

void CPaintManagerUI::RemoveNotifier(INotifyUI* notifier) { std::erase(m_notifiers, notifier); }

void CPaintManagerUI::SendNotify(CControlUI* control, const std::wstring& type, uintptr_t wParam, intptr_t lParam,
                                 bool async) {
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = control;
    msg.wParam = wParam;
    msg.lParam = lParam;
    SendNotify(msg, async);
}

void CPaintManagerUI::SendNotify(TNotifyUI& msg, bool async) {
    // Timestamp and pointer are taken at send time, not at delivery.
    msg.dwTimestamp = Now();
    msg.ptMouse = m_lastMousePos;
    if (!async) {
        DeliverNotify(msg);
        return;
    }
    m_asyncNotify.push_back(msg);
    // One idle source at a time; later async sends join the queue already waiting.
    if (m_asyncSource) return;
    m_asyncSource = g_idle_add(
        [](gpointer self) -> gboolean {
            auto* manager = static_cast<CPaintManagerUI*>(self);
            // Cleared before delivery, so notifications sent from listeners schedule a new idle
            // pass.
            manager->m_asyncSource = 0;
            std::vector<TNotifyUI> pending;
            // Swapped out so messages queued during delivery wait for the next pass.
            pending.swap(manager->m_asyncNotify);
            for (TNotifyUI& msg : pending) {
                if (msg.pSender) manager->DeliverNotify(msg);
            }
            return G_SOURCE_REMOVE;
        },
        this);
}

void CPaintManagerUI::DeliverNotify(TNotifyUI& msg) {
    // A copy lets listeners add or remove listeners inside Notify; removed ones are skipped by the
    // check, and added ones first hear the next message.
    std::vector<INotifyUI*> listeners = m_notifiers;
    for (INotifyUI* listener : listeners) {
        if (std::find(m_notifiers.begin(), m_notifiers.end(), listener) != m_notifiers.end()) listener->Notify(msg);
    }
}

void CPaintManagerUI::AddMessageFilter(IMessageFilterUI* filter) {
    if (std::find(m_filters.begin(), m_filters.end(), filter) == m_filters.end()) m_filters.push_back(filter);
}

void CPaintManagerUI::RemoveMessageFilter(IMessageFilterUI* filter) { std::erase(m_filters, filter); }

bool CPaintManagerUI::PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Copied for the same reason; the first filter that sets handled ends the walk with its
    // result.
    std::vector<IMessageFilterUI*> filters = m_filters;
    for (IMessageFilterUI* filter : filters) {
        bool handled = false;
        LRESULT r = filter->MessageHandler(uMsg, wParam, lParam, handled);
        if (handled) {
            result = r;
            return true;
        }
    }
    return false;
}

void CPaintManagerUI::AddDefaultAttributeList(const std::wstring& controlName, const std::wstring& list) {
    m_defaultAttributes[controlName] = list;
}

const std::wstring* CPaintManagerUI::GetDefaultAttributeList(const std::wstring& controlName) const {
    auto it = m_defaultAttributes.find(controlName);
    return it == m_defaultAttributes.end() ? nullptr : &it->second;
}

void CPaintManagerUI::AddFont(int id, const std::wstring& family, int size, bool bold, bool underline, bool italic,
                              bool isDefault) {
    (void)underline;
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, win::WideToUtf8(family).c_str());
    // Absolute size in Pango units, at least one pixel; underline is not applied.
    pango_font_description_set_absolute_size(desc, std::max(size, 1) * PANGO_SCALE);
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    auto it = std::find_if(m_fonts.begin(), m_fonts.end(), [id](auto& f) { return f->id == id; });
    // Adding an id that already exists replaces its description.
    if (it != m_fonts.end()) {
        pango_font_description_free((*it)->desc);
        (*it)->desc = desc;
    } else {
        m_fonts.push_back(std::make_unique<FontInfo>(FontInfo{id, desc}));
    }
    if (isDefault) {
        if (m_defaultFont) pango_font_description_free(m_defaultFont);
        // Copied so the default outlives a later replacement of this id.
        m_defaultFont = pango_font_description_copy(desc);
    }
    Invalidate();
}

const PangoFontDescription* CPaintManagerUI::GetFontDescription(int id) {
    for (auto& font : m_fonts) {
        if (font->id == id) return font->desc;
    }
    // Unknown ids without a default get a lazily made fallback family at 12 pixels.
    if (!m_defaultFont) {
        m_defaultFont = pango_font_description_from_string("WenQuanYi Micro Hei");
        pango_font_description_set_absolute_size(m_defaultFont, 12 * PANGO_SCALE);
    }
    return m_defaultFont;
}

void CPaintManagerUI::SetColorSubstitutes(ColorSubstitutes substitutes) {
    // An equal set does nothing; otherwise cached recoloured images are dropped because they were
    // made with the old colours.
    if (substitutes == m_colorSubstitutes) return;
    ReleaseSubstitutedImages();
    m_colorSubstitutes = std::move(substitutes);
    Invalidate();
}

void CPaintManagerUI::ReleaseSubstitutedImages() {
    for (auto& [file, surface] : m_substitutedImages) cairo_surface_destroy(surface);
    m_substitutedImages.clear();
}

cairo_surface_t* CPaintManagerUI::GetImage(const std::wstring& file) {
    auto it = m_images.find(file);
    if (it == m_images.end()) {
        std::wstring path = file;
        // Names not starting with '/' resolve against the resource path at first load; the cache
        // key stays the name as given.
        if (path.empty() || path[0] != L'/') path = GetResourcePath() + file;
        // Whatever the acquire returns, null included, is cached, so a failed file is not retried.
        it = m_images.emplace(file, AcquireSharedImage(path)).first;
        // Load order is recorded so ReleaseImagesSince can undo loads newest first.
        m_imageOrder.push_back(file);
    }
    if (!it->second || m_colorSubstitutes.empty()) return it->second;
    cairo_surface_t*& substituted = m_substitutedImages[file];
    // The recoloured copy is made once per file until the substitutes change.
    if (!substituted) substituted = SubstituteImageColors(it->second, m_colorSubstitutes);
    return substituted;
}

// Releases images loaded after the order had mark entries: with mark 3 and five loaded, the last
// two go, along with their recoloured copies.
void CPaintManagerUI::ReleaseImagesSince(std::size_t mark) {
    while (m_imageOrder.size() > mark) {
        auto it = m_images.find(m_imageOrder.back());
        ReleaseSharedImage(it->second);
        m_images.erase(it);
        if (auto copy = m_substitutedImages.find(m_imageOrder.back()); copy != m_substitutedImages.end()) {
            cairo_surface_destroy(copy->second);
            m_substitutedImages.erase(copy);
        }
        m_imageOrder.pop_back();
    }
}

bool CPaintManagerUI::SetTimer(CControlUI* control, uint32_t id, uint32_t elapse) {
    if (!control || !m_host) return false;
    for (TimerInfo& timer : m_timers) {
        // Setting the same control and id again reuses its window timer with the new interval.
        if (timer.control == control && timer.localId == id) {
            m_host->SetWindowTimer(timer.windowId, elapse);
            return true;
        }
    }
    // Each new pair gets a fresh host timer id from a running counter.
    TimerInfo timer{control, id, m_nextTimerId++};
    m_timers.push_back(timer);
    m_host->SetWindowTimer(timer.windowId, elapse);
    return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* control, uint32_t id) {
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->control == control && it->localId == id) {
            if (m_host) m_host->KillWindowTimer(it->windowId);
            m_timers.erase(it);
            return true;
        }
    }
    return false;
}

void CPaintManagerUI::KillTimer(CControlUI* control) {
    std::erase_if(m_timers, [&](const TimerInfo& timer) {
        if (timer.control != control) return false;
        if (m_host) m_host->KillWindowTimer(timer.windowId);
        return true;
    });
}

void CPaintManagerUI::RemoveAllTimers() {
    if (m_host) {
        for (const TimerInfo& timer : m_timers) m_host->KillWindowTimer(timer.windowId);
    }
    m_timers.clear();
}

void CPaintManagerUI::SetWindowTimer(uint32_t id, uint32_t elapse) {
    if (m_host) m_host->SetWindowTimer(id, elapse);
}

void CPaintManagerUI::OnWindowTimer(uint32_t id) {
    // Collected first because timer events may set or kill timers, changing m_timers during the
    // loop.
    std::vector<TimerInfo> due;
    for (const TimerInfo& timer : m_timers) {
        if (timer.windowId == id) due.push_back(timer);
    }
    for (const TimerInfo& timer : due) {
        // Skips timers an earlier event in this same tick killed.
        bool alive = std::any_of(m_timers.begin(), m_timers.end(), [&](const TimerInfo& t) {
            return t.control == timer.control && t.windowId == timer.windowId;
        });
        if (alive) SendEvent(timer.control, UIEVENT_TIMER, {}, 0, timer.localId);
    }
    // The GIF timer ids are also broadcast to tracked GIF controls.
    if (id == TIMER_GIFANIMTIMER || id == TIMER_GIFANIMATION) BroadcastGifTimer(id);
}

bool CPaintManagerUI::IsKitTimer(uint32_t id) const {
    // Ids from kFirstControlTimerId upward belong to control timers.
    return id == TIMER_GIFANIMTIMER || id == TIMER_GIFANIMATION || id >= kFirstControlTimerId;
}

void CPaintManagerUI::BroadcastGifTimer(uint32_t id) {
    const CGifTickSet& tracked = id == TIMER_GIFANIMTIMER ? m_gifTimerControls : m_gifAnimationControls;
    for (CControlUI* control : tracked.due()) {
        // A tick may remove controls that are still due.
        if (tracked.isDue(control)) SendEvent(control, UIEVENT_TIMER, {}, 0, id);
    }
}

void CPaintManagerUI::SendEvent(CControlUI* control, EventType type, Point pt, uint32_t keyState, uintptr_t wParam) {
    if (!control) return;
    TEventUI event;
    event.Type = type;
    event.pSender = control;
    event.dwTimestamp = Now();
    event.ptMouse = pt;
    event.wKeyState = keyState;
    event.wParam = wParam;
    control->Event(event);
}

void CPaintManagerUI::SetFocus(CControlUI* control) {
    // An edit of a child window clicked again takes back the keys its
    // parent took.
    const bool takesText = m_host && control && control->GetInterface(L"TextInput");
    // Refocusing the same control sends no events and only reclaims the keyboard for text input.
    if (control == m_focus) {
        if (takesText) m_host->TakeKeyboard();
        return;
    }
    // A composition belongs to the control it was typed into: what the input
    // method does with it on a reset reaches that control.
    if (m_host) m_host->ResetInputMethod();
    if (takesText) m_host->TakeKeyboard();
    CControlUI* old = m_focus;
    m_focus = control;
    // The old control hears killfocus before the new one hears setfocus.
    if (old) {
        SendEvent(old, UIEVENT_KILLFOCUS, {}, 0);
        SendNotify(old, L"killfocus");
    }
    // A killfocus handler may move focus elsewhere; then the control passed here gets no setfocus.
    if (control && m_focus == control) {
        SendEvent(control, UIEVENT_SETFOCUS, {}, 0);
        SendNotify(control, L"setfocus");
    }
}

void CPaintManagerUI::OnMouseMove(Point pt, uint32_t keyState) {
    CControlUI* target = FindControl(pt);
    if (target != m_hover) {
        CControlUI* old = m_hover;
        m_hover = target;
        // Leave is sent before enter; the check after it covers a leave handler that changed the
        // hover.
        if (old) SendEvent(old, UIEVENT_MOUSELEAVE, pt, keyState);
        if (target && m_hover == target) SendEvent(target, UIEVENT_MOUSEENTER, pt, keyState);
    }
    // A captured control receives moves even when the pointer is outside it.
    CControlUI* receiver = m_capture ? m_capture : m_hover;
    if (receiver) SendEvent(receiver, UIEVENT_MOUSEMOVE, pt, keyState);
}

void CPaintManagerUI::OnMouseLeave() {
    // While a control holds capture, hover is kept.
    if (m_hover && !m_capture) {
        CControlUI* old = m_hover;
        m_hover = nullptr;
        SendEvent(old, UIEVENT_MOUSELEAVE, {}, 0);
    }
}

void CPaintManagerUI::OnButtonDown(Point pt, uint32_t keyState) {
    CControlUI* target = FindControl(pt);
    if (!target) return;
    // Capture is set before focus and the event, so the button-up goes to this control wherever it
    // is released.
    m_capture = target;
    if (target->IsKeyboardEnabled() && target->IsEnabled()) SetFocus(target);
    SendEvent(target, UIEVENT_BUTTONDOWN, pt, keyState);
}

void CPaintManagerUI::OnButtonUp(Point pt, uint32_t keyState) {
    CControlUI* target = m_capture;
    // Cleared before the event, so its handler already sees no capture.
    m_capture = nullptr;
    if (target) SendEvent(target, UIEVENT_BUTTONUP, pt, keyState);
}

void CPaintManagerUI::OnDoubleClick(Point pt, uint32_t keyState) {
    CControlUI* target = FindControl(pt);
    if (!target) return;
    m_capture = target;
    SendEvent(target, UIEVENT_DBLCLICK, pt, keyState);
}

void CPaintManagerUI::OnRightButtonDown(Point pt, uint32_t keyState) {
    CControlUI* target = FindControl(pt);
    if (!target) return;
    // The right button takes neither capture nor focus.
    SendEvent(target, UIEVENT_RBUTTONDOWN, pt, keyState);
    if (target->IsContextMenuUsed()) {
        SendEvent(target, UIEVENT_CONTEXTMENU, pt, keyState);
    }
}

void CPaintManagerUI::OnMiddleButtonDown(Point pt, uint32_t keyState) {
    CControlUI* target = FindControl(pt);
    if (!target) return;
    if (target->IsKeyboardEnabled() && target->IsEnabled()) SetFocus(target);
    SendEvent(target, UIEVENT_MBUTTONDOWN, pt, keyState);
}

void CPaintManagerUI::OnScrollWheel(Point pt, int delta, uint32_t keyState) {
    CControlUI* target = FindControl(pt);
    if (!target) return;
    TEventUI event;
    event.Type = UIEVENT_SCROLLWHEEL;
    event.pSender = target;
    event.dwTimestamp = Now();
    event.ptMouse = pt;
    event.wKeyState = keyState;
    // Sign-extended, so a delta of -120 comes back as -120 when read as intptr_t.
    event.wParam = static_cast<uintptr_t>(static_cast<intptr_t>(delta));
    target->Event(event);
}

void CPaintManagerUI::OnKeyDown(uint32_t key, uint32_t keyState) {
    if (!m_focus) return;
    TEventUI event;
    event.Type = UIEVENT_KEYDOWN;
    event.pSender = m_focus;
    event.dwTimestamp = Now();
    // The key code doubles as chKey, cut to wchar_t.
    event.chKey = static_cast<wchar_t>(key);
    event.wKeyState = keyState;
    event.wParam = key;
    m_focus->Event(event);
}

void CPaintManagerUI::OnChar(wchar_t ch, uint32_t keyState) {
    if (!m_focus) return;
    TEventUI event;
    event.Type = UIEVENT_CHAR;
    event.pSender = m_focus;
    event.dwTimestamp = Now();
    event.chKey = ch;
    event.wKeyState = keyState;
    event.wParam = static_cast<uintptr_t>(ch);
    m_focus->Event(event);
}

bool CPaintManagerUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Returns true when the message is fully handled here; size, timer and right-button messages
    // return false so the host still processes them.
    result = 0;
    if (PreMessageHandler(uMsg, wParam, lParam, result)) return true;
    Point pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Mouse messages carry modifier flags in wParam; key messages use GetModifierKeys instead.
    uint32_t keys =
        ((wParam & MK_SHIFT) ? uint32_t(UIKEY_SHIFT) : 0u) | ((wParam & MK_CONTROL) ? uint32_t(UIKEY_CONTROL) : 0u);
    if (CarriesPointer(uMsg)) m_lastMousePos = pt;
    switch (uMsg) {
        case WM_SIZE:
            // A minimized window keeps its last layout size.
            if (wParam != SIZE_MINIMIZED)
                SetClientSize({static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam))});
            return false;
        case WM_TIMER:
            OnWindowTimer(static_cast<uint32_t>(wParam));
            return false;
        case WM_MOUSEMOVE:
            OnMouseMove(pt, keys);
            return true;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return true;
        case WM_LBUTTONDOWN:
            OnButtonDown(pt, keys);
            return true;
        case WM_LBUTTONUP:
            OnButtonUp(pt, keys);
            return true;
        case WM_LBUTTONDBLCLK:
            OnDoubleClick(pt, keys);
            return true;
        case WM_RBUTTONDOWN:
            OnRightButtonDown(pt, keys);
            return false;
        case WM_MBUTTONDOWN:
            OnMiddleButtonDown(pt, keys);
            return true;
        case WM_IME_REQUEST:
            // Hands back the focused control's text interface, or null when nothing focused has
            // one.
            result = reinterpret_cast<LRESULT>(m_focus ? m_focus->GetInterface(L"TextInput") : nullptr);
            return true;
        case WM_MOUSEWHEEL:
            // The wheel position comes from the host's cursor when there is a host; the signed
            // delta is in the high word of wParam.
            OnScrollWheel(GetHost() ? GetHost()->GetCursorPos() : pt, static_cast<int16_t>(HIWORD(wParam)), keys);
            return true;
        case WM_KEYDOWN:
            OnKeyDown(static_cast<uint32_t>(wParam), GetModifierKeys());
            return true;
        case WM_CHAR:
            OnChar(static_cast<wchar_t>(wParam), GetModifierKeys());
            return true;
        default:
            return false;
    }
}

void CPaintManagerUI::Invalidate(const Rect& rc) {
    // Empty rectangles and a manager without a host invalidate nothing.
    if (m_host && !rc.IsEmpty()) m_host->InvalidateRect(rc);
}

void CPaintManagerUI::Invalidate() { Invalidate(Rect{0, 0, m_clientSize.cx, m_clientSize.cy}); }

void CPaintManagerUI::NeedUpdate() {
    m_updateNeeded = true;
    Invalidate();
}

void CPaintManagerUI::UpdateLayout() {
    if (!m_root) return;
    // Layout runs only when flagged, so repeated paints do not re-lay out an unchanged tree.
    if (m_updateNeeded) {
        m_updateNeeded = false;
        m_root->SetPos(Rect{0, 0, m_clientSize.cx, m_clientSize.cy}, false);
        // A control hidden under a still pointer (its page switched away)
        // is left, as a move off it would leave it.
        if (m_hover && !m_hover->IsVisible() && m_hover != m_capture) {
            CControlUI* old = m_hover;
            m_hover = nullptr;
            SendEvent(old, UIEVENT_MOUSELEAVE, {}, 0);
        }
    }
    if (m_firstLayout) {
        m_firstLayout = false;
        SendNotify(m_root.get(), L"windowinit");
    }
}

void CPaintManagerUI::Paint(cairo_t* cr, const Rect& rc) {
    // Layout comes first, so the tree is painted at its current positions.
    UpdateLayout();
    if (!m_root) return;
    ScopedColorSubstitutes substitutes(cr, m_colorSubstitutes.empty() ? nullptr : &m_colorSubstitutes);
    cairo_save(cr);
    cairo_rectangle(cr, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
    cairo_clip(cr);
    // Paint of the GIF controls is bracketed so that each set can compare, at endPaint, what was
    // painted with the painted and client rectangles.
    m_gifTimerControls.beginPaint();
    m_gifAnimationControls.beginPaint();
    m_root->DoPaint(cr, rc);
    const Rect client{0, 0, m_clientSize.cx, m_clientSize.cy};
    m_gifTimerControls.endPaint(rc, client);
    m_gifAnimationControls.endPaint(rc, client);
    cairo_restore(cr);
}

}  // namespace ui
