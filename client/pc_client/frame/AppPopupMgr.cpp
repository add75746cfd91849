/*
 * Implements the popup manager's window bookkeeping and its simpler popups. Modal dialogs are
 * stack objects that are created, centred and run by ShowModal in one call, and destroyed when it
 * returns. Kept windows go through keep, which finds or makes the instance for a type, and adopt,
 * which stores it in m_kept, appends the type to m_order and registers any skin receiver. The
 * destructor first unregisters every receiver, then releases slots newest first. ShowToolTip runs
 * the message box and calls an optional process-wide hook before the box's modal loop.
 */
#include "frame/AppPopupMgr.h"

#include <algorithm>

#include "av/VideoHall.h"
#include "av/WndSettingsAudio.h"
#include "av/WndSettingsVideo.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "frame/WndExitApp.h"
#include "frame/WndRoomHint.h"
#include "frame/WndRoomPasswd.h"
#include "frame/WndShowPri.h"
#include "frame/WndRoomList.h"
#include "frame/WndToolTip.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

namespace {

// A function-local static, made on first use; SetToolTipHook assigns it and ShowToolTip reads it.
std::function<void(CWndToolTip&)>& ToolTipHook() {
    static std::function<void(CWndToolTip&)> hook;
    return hook;
}

// The style of the manager's dialogs; the skin gives the size.
constexpr uint32_t kDialogStyle =
    ui::WS_POPUPWINDOW | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::WS_CLIPCHILDREN | ui::WS_DLGFRAME;
constexpr uint32_t kDialogExStyle = ui::WS_EX_TOOLWINDOW;

}  // namespace

CAppPopupMgr::CAppPopupMgr(SkinObserver* skinObserver, CAppContext* context)
    : m_skinObserver(skinObserver), m_context(context) {}

// Falls back to the process-wide context when none was given at construction.
CAppContext& CAppPopupMgr::context() const { return m_context ? *m_context : CAppContext::instance(); }

CAppPopupMgr::~CAppPopupMgr() {
    // Receivers leave the broadcaster before any window goes, so that no
    // broadcast reaches a half-destroyed window.
    if (m_skinObserver) {
        // Clearing the receiver here keeps releaseSlot below from removing it a second time.
        for (auto& [type, slot] : m_kept) {
            if (slot.receiver) m_skinObserver->removeReceiver(slot.receiver);
            slot.receiver = nullptr;
        }
    }
    // releaseSlot drops the type from m_order, so the loop always shrinks; taking back() destroys
    // in reverse creation order, e.g. a hint made before the audio settings goes after them.
    while (!m_order.empty()) {
        std::type_index newest = m_order.back();
        releaseSlot(newest);
    }
}

void CAppPopupMgr::adopt(std::type_index type, std::unique_ptr<ui::WindowImplBase> window, SkinReceiver* receiver) {
    // keep calls this only after findKept found no slot, so each type gets one slot and one entry
    // in m_order.
    Slot& slot = m_kept[type];
    slot.window = std::move(window);
    slot.receiver = receiver;
    m_order.push_back(type);
    if (receiver && m_skinObserver) m_skinObserver->addReceiver(receiver);
}

void CAppPopupMgr::releaseSlot(std::type_index type) {
    // The type leaves m_order even when no slot exists, which keeps the destructor's loop moving.
    m_order.erase(std::remove(m_order.begin(), m_order.end(), type), m_order.end());
    auto found = m_kept.find(type);
    if (found == m_kept.end()) return;
    // The slot is moved out and the map entry erased first; its window is destroyed only when the
    // local slot leaves scope, after the receiver was unregistered.
    Slot slot = std::move(found->second);
    m_kept.erase(found);
    if (slot.receiver && m_skinObserver) m_skinObserver->removeReceiver(slot.receiver);
}

void CAppPopupMgr::showExitApp(win::HWND owner) {
    CWndExitApp window;
    if (!window.Create(owner, L"", kDialogStyle, kDialogExStyle)) return;
    window.CenterWindow();
    window.ShowModal();
}

int CAppPopupMgr::showRoomList(win::HWND owner) {
    CWndRoomList window;
    // 0 means the window could not be made, apart from any result ShowModal gives.
    if (!window.Create(owner, L"", kDialogStyle, kDialogExStyle)) return 0;
    window.CenterWindow();
    return static_cast<int>(window.ShowModal());
}

void CAppPopupMgr::showRoomHint(win::HWND owner) {
    CAppContext& ctx = context();
    CWndRoomHint* hint = keep<CWndRoomHint>(
        [&]() -> std::unique_ptr<CWndRoomHint> {
            auto made = std::make_unique<CWndRoomHint>(ctx);
            // Made without WS_VISIBLE so it stays hidden until it is started and centred;
            // ShowWindow below shows it.
            if (!made->Create(owner, L"", kDialogStyle & ~ui::WS_VISIBLE, kDialogExStyle)) return nullptr;
            return made;
        },
        true);
    if (!hint) return;
    // Runs on every call, for a new or a kept hint, so the stages restart each time.
    hint->start(owner);
    hint->CenterWindow();
    hint->ShowWindow(true, true);
}

void CAppPopupMgr::closeRoomHint() {
    if (CWndRoomHint* hint = findKept<CWndRoomHint>()) hint->stop();
}

int CAppPopupMgr::showRoomPasswd(win::HWND owner, std::wstring& password) {
    CWndRoomPasswd window(password, context().m_pConfig);
    // A window that cannot be made reports the same result as one the user closed.
    if (!window.Create(owner, L"", kDialogStyle, kDialogExStyle)) return CWndRoomPasswd::kClosed;
    window.CenterWindow();
    return static_cast<int>(window.ShowModal());
}

void CAppPopupMgr::showPrivateMics(win::HWND owner) {
    CAppContext& ctx = context();
    CWndShowPri* window = keep<CWndShowPri>(
        [&]() -> std::unique_ptr<CWndShowPri> {
            auto made = std::make_unique<CWndShowPri>(ctx);
            if (!made->Create(owner, L"", kDialogStyle & ~ui::WS_VISIBLE, kDialogExStyle)) return nullptr;
            made->CenterWindow();
            return made;
        },
        true);
    if (!window) return;
    // Runs on every call, so a kept window lists the current users.
    window->refresh();
    window->ShowWindow(true, true);
}

std::wstring CAppPopupMgr::liveChatUrl(std::wstring userUrl, int roomId) {
    static const std::wstring kHall = L"/index/hall";
    // Only the first "/index/hall" is removed: "x/index/hall" with room 7 gives
    // "x/index/index/live_chat?id=7".
    if (const auto at = userUrl.find(kHall); at != std::wstring::npos) userUrl.erase(at, kHall.size());
    return userUrl + L"/index/index/live_chat?id=" + std::to_wstring(roomId);
}

// The address carries no secret, but like every address the client opens it
// is not logged.
void CAppPopupMgr::openWebPage() {
    CAppContext& context = this->context();
    std::shared_ptr<CRoomObj> room = context.getCurrentRoom();
    // Without a config nothing opens; without a current room the id is 0.
    if (!context.m_pConfig) return;
    context.m_pConfig->openUrl(liveChatUrl(context.m_pConfig->getAppUserUrl(), room ? room->getRoomId() : 0));
}

void CAppPopupMgr::showSettingsAudio(win::HWND owner) {
    // hall is nullptr when the owner is no known window or not an IVideoHall.
    auto* hall = dynamic_cast<IVideoHall*>(ui::CWindowWnd::FromHandle(owner));
    auto* window = keep<CWndSettingsAudio>(
        [&]() -> std::unique_ptr<CWndSettingsAudio> {
            // The hall is captured only when the window is first made; later calls reuse that
            // window with the same hall.
            auto made = std::make_unique<CWndSettingsAudio>(context(), hall);
            if (!made->Create(owner, L"", kDialogStyle & ~ui::WS_VISIBLE, kDialogExStyle)) return nullptr;
            made->CenterWindow();
            return made;
        },
        true);
    if (!window) return;
    window->loadAudioSources();
    window->ShowWindow(true, true);
    window->setShown(true);
}

void CAppPopupMgr::showSettingsVideo(win::HWND owner) {
    CWndSettingsVideo window(context());
    if (!window.Create(owner, L"", kDialogStyle, kDialogExStyle)) return;
    // The preview is opened before the modal loop starts.
    window.openPreview();
    window.CenterWindow();
    window.ShowModal();
}

int ShowToolTip(win::HWND owner, const std::wstring& text) {
    CWndToolTip box(CAppContext::instance().m_pConfig);
    // When the box cannot open, the hook is not called.
    if (!box.open(owner, text)) return CWndToolTip::Dismissed;
    // A copy: the hook may replace itself.
    if (std::function<void(CWndToolTip&)> hook = ToolTipHook()) hook(box);
    return static_cast<int>(box.ShowModal());
}

void SetToolTipHook(std::function<void(CWndToolTip&)> hook) { ToolTipHook() = std::move(hook); }
