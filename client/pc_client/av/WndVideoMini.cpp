/*
 * The enlarged floating copy of a pane shows the same user's picture, meter, name and badge. Its
 * buttons grow or shrink it in fixed steps, and a press on the picture drags it. Closing it tells
 * the owning pane through toggleMiniWindow. Frames come from the engine's frame thread and pass
 * only while m_alive is on. InitWindow turns m_alive on once the player control exists, and
 * WM_DESTROY and the destructor turn it off under the same frame lock, so a frame never reaches
 * the player of a window that is going.
 */
#include "av/WndVideoMini.h"

#include "av/PaneBadge.h"
#include "av/WndVideo.h"
#include "client/pc_client/controls/AudioPlayerUI.h"
#include "client/pc_client/controls/VideoPlayerUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/UIlib.h"

CWndVideoMini::CWndVideoMini(CAppContext& context, CWndVideo& pane) : m_context(context), m_pane(pane) {}

CWndVideoMini::~CWndVideoMini() {
    // Taking the lock makes a frame already inside setVideoFrame finish before the flag drops.
    std::lock_guard<std::mutex> guard(m_frameLock);
    m_alive = false;
}

void CWndVideoMini::InitWindow() {
    auto& pm = m_PaintManager;
    m_name = static_cast<ui::CLabelUI*>(pm.FindControl(L"video_user_name"));
    m_level = pm.FindControl(L"video_user_level");
    m_player = static_cast<ui::CVideoPlayerUI*>(pm.FindControl(L"VideoPlayer"));
    m_meter = static_cast<ui::CAudioPlayerUI*>(pm.FindControl(L"AudioPlayer"));
    std::lock_guard<std::mutex> guard(m_frameLock);
    // A skin without the player control leaves m_alive off, so setVideoFrame never uses a null
    // player.
    m_alive = m_player != nullptr;
}

ui::LRESULT CWndVideoMini::HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (uMsg == ui::WM_DESTROY) {
        std::lock_guard<std::mutex> guard(m_frameLock);
        m_alive = false;
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

ui::LRESULT CWndVideoMini::HandleCustomMessage(ui::UINT uMsg, ui::WPARAM, ui::LPARAM lParam, bool& bHandled) {
    bHandled = false;
    // Only left presses on a window with a surface are considered; every other message goes on
    // unhandled.
    if (uMsg != ui::WM_LBUTTONDOWN || !m_player || !GetSurface()) return 0;
    const ui::Point pt{ui::GET_X_LPARAM(lParam), ui::GET_Y_LPARAM(lParam)};
    const ui::Rect& rc = m_player->GetPos();
    // An 11-pixel band at the top and bottom of the picture is left out of the drag and goes to
    // normal handling. With the player at top 0 and bottom 282, a press at y 5 does not drag while
    // one at y 100 does.
    if (pt.y >= rc.top + 11 && pt.y <= rc.bottom - 11) {
        GetSurface()->BeginMoveDrag(pt);
        bHandled = true;
    }
    return 0;
}

int CWndVideoMini::receive(SkinChangedParam param) {
    applySkinBar(param.skin);
    return 1;
}

void CWndVideoMini::applySkinBar(int skin) {
    ui::CControlUI* bar = m_PaintManager.FindControl(L"changeskin");
    // Nothing happens without the bar control or a loaded configuration.
    if (!bar || !m_context.m_pConfig) return;
    bar->SetBkImage(m_context.m_pConfig->getSkinBarAttr(skin));
    bar->Invalidate();
}

void CWndVideoMini::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        if (m_context.m_pConfig) applySkinBar(m_context.m_pConfig->loadSkin());
    } else if (msg.sType == L"click" && msg.pSender) {
        onClick(msg.pSender->GetName());
    }
}

void CWndVideoMini::onClick(const std::wstring& name) {
    if (name == L"btn_exit_wnd") {
        // Exit resets the step count and restores the 320 x 282 base size after hiding, so the
        // next opening starts small.
        m_step = 0;
        ShowWindow(false, false);
        m_pane.toggleMiniWindow();
        ResizeClient(kBaseWidth, kBaseHeight);
    } else if (name == L"btn_enlarge_video") {
        enlargeVideo();
    } else if (name == L"btn_narrow_video") {
        narrowVideo();
    }
}

// The deltas are added to the present window rectangle and applied as the client size, so each
// step builds on the current size rather than being recomputed from the base.
void CWndVideoMini::resizeBy(int dx, int dy) {
    const ui::Rect rc = GetWindowRect();
    ResizeClient(rc.GetWidth() + dx, rc.GetHeight() + dy);
}

void CWndVideoMini::enlargeVideo() {
    // At m_step 4 (kMaxStep) a further enlarge returns at once; from 3 it goes to 4 and grows once
    // more.
    if (m_step >= kMaxStep) return;
    ++m_step;
    resizeBy(kStepWidth, kStepHeight);
}

void CWndVideoMini::narrowVideo() {
    // Narrowing at step 0 closes the window instead and tells the pane, as the exit button does,
    // without resizing.
    if (m_step <= 0) {
        ShowWindow(false, false);
        m_pane.toggleMiniWindow();
        return;
    }
    --m_step;
    resizeBy(-kStepWidth, -kStepHeight);
}

void CWndVideoMini::setUser(int userId) {
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    // A zero ID, no current room or a user not in the room leaves the name and badge as they were.
    std::shared_ptr<CUserObj> user = room && userId != 0 ? room->findUser(userId) : nullptr;
    if (!user) return;
    ShowPaneBadge(m_context, m_level, user, room->isUserRole(userId, 0));
    ShowPaneName(m_name, user);
}

void CWndVideoMini::setAudioSpectrum(const std::vector<float>& spectrum) {
    if (m_meter) m_meter->setSpectrum(spectrum);
}

void CWndVideoMini::setVideoFrame(const uint8_t* pixels, size_t length, int width, int height) {
    std::lock_guard<std::mutex> guard(m_frameLock);
    // Checked under the lock, so the window cannot go while a frame is handed to the player.
    if (!m_alive) return;
    m_player->setFrame(pixels, length, width, height);
}
