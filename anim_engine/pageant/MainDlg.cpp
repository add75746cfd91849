/*
 * Hosts gift plays in an overlay window: each play request is checked and given a slot, and its
 * package's layout is built into the scene for its type. Every window a play makes carries the
 * slot id, and when an animation stops its root window is destroyed; the slot is freed once its
 * last window ends. When no play remains a timer closes the packages. Every handled message
 * renders pending changes and posts the frame to the sink.
 */
#include "anim_engine/pageant/MainDlg.h"

#include "anim_engine/AnimIds.h"
#include "anim_engine/AnimatorObj.h"
#include "anim_engine/ResourcePoolMgr.h"
#include "anim_engine/pageant/PlayRequestCheck.h"
#include "platform/layered/OverlayWindow.h"
#include "platform/sui/Application.h"
#include "platform/sui/Event.h"
#include "platform/sui/Log.h"
#include "platform/win/Memory.h"
#include "platform/win/ScreenRect.h"
#include "platform/win/Timer.h"

namespace pageant {

namespace {

// Children that are missing are skipped silently.
void SetNamed(sui::SWindow* root, const wchar_t* name, const wchar_t* attribute, const std::wstring& value) {
    if (sui::SWindow* window = root->FindChildByName(name))
        window->SetAttribute(attribute, value, sui::AttrMode::Runtime);
}

// Type 0 sets the slot position and the count, and type 1 sets the names, unit and gift name; any
// other type takes its own position from propname and gives the slot position to BackGround.
void FillTexts(sui::SWindow* window, const std::wstring& pos, const _msg_play_prop& prop) {
    switch (prop.proptype) {
        case 0:
            window->SetAttribute(L"pos", pos, sui::AttrMode::Runtime);
            SetNamed(window, L"Small_Number", L"gift_count", std::to_wstring(prop.propnum));
            break;
        case 1:
            window->SetAttribute(L"pos", pos, sui::AttrMode::Runtime);
            SetNamed(window, L"UserNickName_Lab", L"text", prop.fromname);
            SetNamed(window, L"UserNickName_2_Lab", L"text", prop.toname);
            SetNamed(window, L"unit_Lab", L"text", std::to_wstring(prop.propnum) + L" " + prop.propunit);
            SetNamed(window, L"GiftName_Lab", L"text", prop.propname);
            break;
        default:
            window->SetAttribute(L"pos", prop.propname, sui::AttrMode::Runtime);
            SetNamed(window, L"BackGround", L"pos", pos);
            SetNamed(window, L"UserNickName_Lab", L"text", prop.fromname);
            SetNamed(window, L"UserNickName_2_Lab", L"text", prop.toname);
            SetNamed(window, L"TextContent_Lab", L"text", prop.content);
            break;
    }
}

}  // namespace

CMainDlg::CMainDlg(std::wstring propFolder, std::wstring password)
    : m_propFolder(std::move(propFolder)), m_password(std::move(password)) {}

// Type 1 goes to Anim_Scene, type 2 to Top_Scene, and any other type, 0 included, to Scene_EX; a
// null scene means the layout lacks it.
sui::SWindow* CMainDlg::sceneFor(int proptype) const {
    switch (proptype) {
        case 1:
            return m_animScene;
        case 2:
            return m_topScene;
        default:
            return m_sceneEx;
    }
}

std::int64_t CMainDlg::HandleMessage(win::Message& msg) {
    std::int64_t result = 0;
    switch (msg.message) {
        // Handled here without the default handler, by closing the same way the close button does.
        case sui::WM_CLOSE:
            onBtnClose();
            return 0;
        case WM_INITDIALOG:
            onInitDialog();
            break;
        case WM_ANIM_SETPOS:
            onSetPos(win::HWND(msg.wParam));
            break;
        case WM_ANIM_PLAYPROP:
            onPlayProp(msg.payload.Take<_msg_play_prop>());
            break;
        case win::WM_TIMER:
            if (msg.wParam == kClosePackagesTimer) {
                onPackagesIdle();
                return 0;
            }
            result = SHostWndEx::HandleMessage(msg);
            break;
        case win::WM_DESTROY:
            result = SHostWndEx::HandleMessage(msg);
            // The scene pointers are dropped before the closed callback, which may end the
            // thread's loop.
            m_sceneEx = m_animScene = m_animLower = m_topScene = nullptr;
            if (m_onClosed) m_onClosed();
            return result;
        default:
            result = SHostWndEx::HandleMessage(msg);
            break;
    }
    // What the message changed is shown now, not at the next frame: the last
    // animation's end leaves no frame to come.
    if (GetHwnd() && HasDirty()) Render();
    return result;
}

bool CMainDlg::OnEvent(sui::EventArgs& evt) {
    if (evt.id == sui::EVT_CMD) {
        auto* window = dynamic_cast<sui::SWindow*>(evt.sender);
        if (!window || window->GetName() != L"btn_close") return false;
        onBtnClose();
        return true;
    }
    if (evt.id == EVT_ANI_STOP) {
        onAnimStop(evt);
        return true;
    }
    return false;
}

void CMainDlg::onInitDialog() {
    m_initialised = true;
    m_sceneEx = FindChildByName(L"Scene_EX");
    m_animScene = FindChildByName(L"Anim_Scene");
    m_animLower = FindChildByName(L"Anim_Lower");
    m_topScene = FindChildByName(L"Top_Scene");
    Render(true);
}

void CMainDlg::onBtnClose() {
    std::lock_guard lock(m_lock);
    m_closing = true;
    DestroyHost();
}

void CMainDlg::onSetPos(win::HWND follow) {
    auto rc = win::GetWindowScreenRect(follow);
    if (!rc) return;
    // Places the host over the followed window's screen rectangle; a window with no rectangle
    // leaves the host where it is.
    auto [x, y] = HostPositionOver(*rc);
    SetScreenOrigin(x, y);
    postFrame();
}

void CMainDlg::onPlayProp(std::unique_ptr<_msg_play_prop> prop) {
    // Nothing plays once closing has begun.
    if (!prop || m_closing) return;
    std::string refused = CheckPlayRequest(*prop, m_propFolder);
    if (!refused.empty()) {
        sui::LogLine("gift not played: " + refused);
        return;
    }
    auto slot = m_slots.alloc(prop->proptype);
    // A null slot drops the request.
    if (!slot) return;
    int made = playProp(slot->id, slot->pos, *prop);
    // A play that made no window would hold its slot for good.
    if (made > 0)
        m_windowsInSlot[slot->id] = made;
    else
        m_slots.release(slot->id);
}

int CMainDlg::playProp(int slotId, const std::wstring& pos, const _msg_play_prop& prop) {
    auto* app = sui::SApplication::getSingletonPtr();
    auto* packages = SResourcePoolMgr::getSingletonPtr();
    // The package's provider is pushed here and removed at the end of this method, so it is on top
    // only while the layout is built.
    if (!app || !packages || !packages->loadPackage(prop.respath, m_password)) {
        sui::LogLine("gift not played: package cannot be opened");
        return 0;
    }
    int made = 0;
    pugi::xml_document doc;
    sui::SWindow* scene = sceneFor(prop.proptype);
    pugi::xml_node soui;
    if (!scene)
        sui::LogLine("gift not played: the host has no scene for it");
    else if (!app->LoadXmlDocument(doc, L"LAYOUT:AnimCfg") || !(soui = doc.child("SOUI")))
        sui::LogLine("gift not played: package has no play layout");
    else {
        for (pugi::xml_node element : soui.child("root").children()) {
            if (element.type() != pugi::node_element) continue;
            sui::SWindowPtr window = sui::SWindow::CreateByClass(sui::XmlText(element.name()));
            // Elements whose class is unknown, or that the scene will not take, are skipped.
            if (!window || !scene->InsertChild(window)) continue;
            window->InitFromXml(element);
            // The slot id lets onAnimStop find the slot from the window's root.
            window->SetID(slotId);
            FillTexts(window.get(), pos, prop);
            scene->UpdateChildrenPosition();
            window->SSendMessage(WM_ANIM_START);
            // A window destroyed while starting is not counted toward the slot.
            if (!window->IsDestroyed()) ++made;
        }
    }
    app->RemoveLastResProvider();
    return made;
}

void CMainDlg::onAnimStop(sui::EventArgs& evt) {
    std::lock_guard lock(m_lock);
    if (m_closing) return;
    auto* set = dynamic_cast<IAnimatorObj*>(evt.sender);
    // The window destroyed is the set's target named RootControl, and its id is the slot id.
    sui::SWindow* root = set ? set->findTargetByName(L"RootControl") : nullptr;
    if (!root) return;
    int id = root->GetID();
    root->DestroyWindow();
    auto it = m_windowsInSlot.find(id);
    // The slot is freed only when its last window stops; ids with no slot are ignored.
    if (it == m_windowsInSlot.end() || --it->second > 0) return;
    m_windowsInSlot.erase(it);
    m_slots.release(id);
    // With no play left, the packages close after kPackagesIdleMs; a play running by then keeps
    // them open.
    if (m_windowsInSlot.empty()) win::SetTimer(GetHwnd(), kClosePackagesTimer, kPackagesIdleMs);
}

void CMainDlg::onPackagesIdle() {
    std::lock_guard lock(m_lock);
    // Killed first so the timer fires only once.
    win::KillTimer(GetHwnd(), kClosePackagesTimer);
    auto* packages = SResourcePoolMgr::getSingletonPtr();
    if (!m_windowsInSlot.empty() || !packages || packages->size() == 0) return;
    packages->closePackages();
    win::ReleaseFreeMemory();
}

void CMainDlg::OnRendered() {
    // Between gifts the image shows nothing: its memory goes back until the
    // next gift draws, and the overlay is told to show nothing rather than
    // handed a clear copy of the whole image.
    if (m_windowsInSlot.empty() && !layered::HasDrawnPixels(GetSurface())) ReleaseImage();
    postFrame();
}

void CMainDlg::OnMinimizedChanged() { postFrame(); }

// A minimised host shows nothing; its gifts play on unseen.
void CMainDlg::postFrame() {
    auto [x, y] = GetScreenOrigin();
    m_sink.post(IsMinimized() ? nullptr : GetSurface(), x, y);
}

}  // namespace pageant
