/*
 * Drives one video pane window for a room user. The hall places it, setUser fills the name and
 * badge, and the audio and video toggles reach the AV model and, for the signed-in user, the
 * server. Frames and spectra enter through setVideoFrame and setAudioSpectrum, which hold
 * m_frameLock and check m_alive. m_alive is cleared on WM_DESTROY, OnFinalMessage and destruction,
 * so nothing reaches torn-down controls. A mini window created at windowinit takes the frames
 * while m_mini is set. A pointer move starts a timer that hides the tools once the pointer leaves
 * the picture.
 */
#include "av/WndVideo.h"

#include <cwchar>

#include "av/AppAvModel.h"
#include "av/PaneBadge.h"
#include "av/VideoHall.h"
#include "av/VideoClipboard.h"
#include "av/WndVideoMini.h"
#include "client/pc_client/controls/AudioPlayerUI.h"
#include "controls/ChatInputMenu.h"
#include "client/pc_client/controls/VideoPlayerUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/TextCodec.h"

// Uses the process-wide context.
CWndVideo::CWndVideo() : CWndVideo(CAppContext::instance()) {}

CWndVideo::CWndVideo(CAppContext& context) : m_context(context) {}

CWndVideo::~CWndVideo() {
    {
        // Cleared under the lock first. A frame call already running finishes before the mini
        // window is deleted, and later calls return early.
        std::lock_guard<std::mutex> guard(m_frameLock);
        m_alive = false;
    }
    if (m_miniWnd) {
        // Removed from the skin observer before deletion, so no skin change reaches a freed
        // window.
        m_context.m_skinObserver.removeReceiver(m_miniWnd);
        delete m_miniWnd;
        m_miniWnd = nullptr;
    }
}

void CWndVideo::InitWindow() {
    auto& pm = m_PaintManager;
    m_name = static_cast<ui::CLabelUI*>(pm.FindControl(L"video_user_name"));
    m_level = pm.FindControl(L"video_user_level");
    m_zoomVideo = pm.FindControl(L"btn_show_video_zoom");
    m_exit = pm.FindControl(L"show_video_exit");
    m_network = pm.FindControl(L"video_user_network");
    m_zoom = pm.FindControl(L"btn_show_zoom");
    m_play = pm.FindControl(L"btn_show_paly");
    m_openAudio = static_cast<ui::COptionUI*>(pm.FindControl(L"btn_open_audio"));
    m_openVideo = static_cast<ui::COptionUI*>(pm.FindControl(L"btn_open_video"));
    m_tools = pm.FindControl(L"show_video_tools");
    m_player = static_cast<ui::CVideoPlayerUI*>(pm.FindControl(L"VideoPlayer"));
    m_meter = static_cast<ui::CAudioPlayerUI*>(pm.FindControl(L"AudioPlayer"));
    // Tools start hidden; showToolsAt reveals them over the picture.
    if (m_tools) m_tools->SetVisible(false);
    std::lock_guard<std::mutex> guard(m_frameLock);
    // Frames are accepted only when the player control exists. Later code relies on this and uses
    // m_player unchecked once m_alive is set.
    m_alive = m_player != nullptr;
}

ui::LRESULT CWndVideo::HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (uMsg == ui::WM_DESTROY) {
        // From here on the controls go: the frame path must not reach them.
        std::lock_guard<std::mutex> guard(m_frameLock);
        m_alive = false;
    }
    if (uMsg == WM_MENU_CLICK) {
        // When ForwardMenuClick does not take the click, it is replayed as a menuclick
        // notification to the root, which onMenuClick handles.
        if (!ForwardMenuClick(*this, m_PaintManager, wParam, lParam)) {
            if (ui::CControlUI* root = m_PaintManager.GetRoot())
                m_PaintManager.SendNotify(root, L"menuclick", wParam, lParam);
        }
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

ui::LRESULT CWndVideo::HandleCustomMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) {
    // Only the tools timer and a left press that starts a drag are marked handled; everything else
    // also reaches the base class.
    bHandled = false;
    ui::Point pt{ui::GET_X_LPARAM(lParam), ui::GET_Y_LPARAM(lParam)};
    switch (uMsg) {
        case ui::WM_TIMER:
            if (wParam == TIMER_VIDEO_TOOLS) {
                onTimer(wParam);
                bHandled = true;
            }
            break;
        case ui::WM_MOUSEMOVE:
            onPointerMove(pt);
            break;
        case ui::WM_LBUTTONDOWN:
            onLButtonDown(pt, bHandled);
            break;
        case ui::WM_RBUTTONUP:
            onRButtonUp(pt);
            break;
        default:
            break;
    }
    return 0;
}

void CWndVideo::OnFinalMessage(ui::HWND hWnd) {
    {
        std::lock_guard<std::mutex> guard(m_frameLock);
        m_alive = false;
    }
    WindowImplBase::OnFinalMessage(hWnd);
    KillTimer(TIMER_VIDEO_TOOLS);
}

// A skin change from the observer redraws only the changeskin bar, then returns 1.
int CWndVideo::receive(SkinChangedParam param) {
    applySkinBar(param.skin);
    return 1;
}

void CWndVideo::applySkinBar(int skin) {
    ui::CControlUI* bar = m_PaintManager.FindControl(L"changeskin");
    if (!bar || !m_context.m_pConfig) return;
    bar->SetBkImage(m_context.m_pConfig->getSkinBarAttr(skin));
    bar->Invalidate();
}

void CWndVideo::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == L"windowinit")
        onWindowInit();
    else if (msg.sType == L"click")
        onClick(msg);
    else if (msg.sType == L"itemonsize")
        onItemSize(msg);
    else if (msg.sType == L"menuclick")
        onMenuClick();
    else if (msg.sType == L"selectchanged")
        onSelectChanged(msg);
}

void CWndVideo::onWindowInit() {
    if (m_context.m_pConfig) applySkinBar(m_context.m_pConfig->loadSkin());
    // Each pane creates its mini window once.
    if (m_miniWnd) return;
    auto* mini = new CWndVideoMini(m_context, *this);
    IVideoHall* hall = m_hall.load();
    // The mini window is parented to the room window when a hall is set. If creation fails it is
    // deleted and m_miniWnd stays null.
    if (!mini->Create(hall ? hall->videoParent() : ui::HWND(), L"", ui::WS_POPUP | ui::WS_CLIPSIBLINGS,
                      ui::WS_EX_TOOLWINDOW)) {
        delete mini;
        return;
    }
    // Joins the skin observer to follow skin changes; the destructor removes it again.
    m_context.m_skinObserver.addReceiver(mini);
    mini->CenterWindow();
    // Starts hidden; showMiniWindow shows it.
    mini->ShowWindow(false, false);
    // Published under the frame lock because the frame path reads m_miniWnd.
    std::lock_guard<std::mutex> guard(m_frameLock);
    m_miniWnd = mini;
}

void CWndVideo::onTimer(uintptr_t id) {
    if (id == TIMER_VIDEO_TOOLS) updateToolsVisibility();
}

// The pointer is followed from a move over the pane until it has left, so
// that fifteen panes do not ask for it ten times a second each.
void CWndVideo::onPointerMove(ui::Point pt) {
    trackTools();
    showToolsAt(pt);
}

void CWndVideo::trackTools() {
    // The timer's result doubles as the tracking flag, so further moves do not restart it. A
    // failed start leaves the flag false, and the next move tries again.
    if (!m_trackingTools) m_trackingTools = SetTimer(TIMER_VIDEO_TOOLS, kToolsInterval);
}

void CWndVideo::updateToolsVisibility() {
    // Each tick rechecks the cursor. Once it is outside the picture, or the window is hidden, the
    // timer stops until the next move.
    if (showToolsAt(GetClientCursorPos()) || !m_trackingTools) return;
    KillTimer(TIMER_VIDEO_TOOLS);
    m_trackingTools = false;
}

bool CWndVideo::showToolsAt(ui::Point pt) {
    if (!m_tools || !m_player) return false;
    // A hidden window never counts as inside, so the tools hide with the pane.
    const bool inside = IsWindowVisible() && m_player->GetPos().Contains(pt);
    if (m_tools->IsVisible() != inside) m_tools->SetVisible(inside);
    return inside;
}

std::shared_ptr<CUserObj> CWndVideo::roomUser() const {
    const int userId = m_userId.load();
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    // User ID 0 marks a free pane, which finds nobody.
    return userId != 0 && room ? room->findUser(userId) : nullptr;
}

bool CWndVideo::isSignedInUser(int userId) const {
    std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    return self && self->getUserId() == userId;
}

void CWndVideo::enableTools(bool on) {
    for (ui::CControlUI* button :
         {m_zoom, m_play, static_cast<ui::CControlUI*>(m_openAudio), static_cast<ui::CControlUI*>(m_openVideo)}) {
        if (button) button->SetEnabled(on);
    }
    // Turning the tools on starts tracking, so they hide again once the pointer leaves.
    if (m_tools) m_tools->SetVisible(on);
    // Shown tools stay only while the pointer is over the picture.
    if (on) trackTools();
    if (m_network) m_network->SetVisible(on);
    if (std::shared_ptr<CUserObj> user = roomUser()) {
        const int status = user->getMicStatus();
        // The exit control follows only for mic statuses 2 and 3; other statuses leave it as it
        // was.
        if ((status == 2 || status == 3) && m_exit) m_exit->SetVisible(on);
    }
}

void CWndVideo::showVideo(bool show) {
    if (!m_player) return;
    // The held frame is cleared on both show and hide, so the picture restarts blank.
    m_player->showFrame(show);
    m_player->clearFrame();
}

void CWndVideo::showAudio(bool show) {
    if (m_meter) m_meter->showLevels(show);
}

void CWndVideo::showMiniWindow(bool on) {
    // The flag is set even when no mini window exists.
    m_mini.store(on);
    if (!m_miniWnd) return;
    if (on) {
        // Each time it opens, the mini window is given the pane's current user.
        m_miniWnd->setUser(m_userId.load());
        m_miniWnd->ShowWindow(true, true);
    } else {
        m_miniWnd->ShowWindow(false, false);
    }
}

void CWndVideo::showMini(bool on) {
    // Shows or hides an open mini window together with the pane. When the pane is not enlarged,
    // the mini window stays hidden.
    if (m_miniWnd && m_mini.load()) m_miniWnd->ShowWindow(on, on);
}

void CWndVideo::toggleMiniWindow() {
    // The picture and meter move between the two windows: the pane blanks its own while the mini
    // window shows them.
    if (m_mini.load()) {
        showMiniWindow(false);
        showVideo(true);
        showAudio(true);
    } else {
        showMiniWindow(true);
        showVideo(false);
        showAudio(false);
    }
}

void CWndVideo::setPanePos(int left, int top, int right, int bottom, bool secondHalf) {
    // In half width the pane takes one half of the rectangle, and secondHalf picks the right half.
    // For left 100, right 500 and secondHalf, the pane spans 300 to 500.
    int width = right - left;
    const bool half = m_halfWidth.load();
    if (half) width /= 2;
    if (m_player) m_player->setCenterCrop(half);
    const int x = secondHalf ? left + width : left;
    MoveWindow({x, top, x + width, bottom});
    m_PaintManager.NeedUpdate();
    if (m_PaintManager.GetRoot()) m_PaintManager.GetRoot()->Invalidate();
}

void CWndVideo::setUser(std::shared_ptr<CUserObj> user) {
    if (!user) return;
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    // Room role 0 marks a guest, who shows a head picture instead of a level badge.
    const bool guest = room && room->isUserRole(user->getUserId(), 0);
    ShowPaneBadge(m_context, m_level, user, guest);
    ShowPaneName(m_name, user);
    if (m_openAudio) m_openAudio->Selected(user->isOpenAudio(), false);
    if (m_openVideo) m_openVideo->Selected(user->isOpenVideo(), false);
    showAudio(user->isOpenAudio());
    showVideo(user->isOpenVideo());
}

void CWndVideo::muteUserAudio(int userId, bool closed) {
    // Acts only for this pane's user, and never for the signed-in user, whose own streams go
    // through setLocalAudioOpen.
    if (userId != m_userId.load() || isSignedInUser(userId)) return;
    if (auto model = m_context.getAvModel()) model->mutePlayStreamAudio(userId, closed);
    if (m_openAudio) {
        // Closing selects and disables the toggle; reopening unselects and enables it.
        m_openAudio->Selected(closed, false);
        m_openAudio->SetEnabled(!closed);
    }
    showAudio(closed);
}

void CWndVideo::muteUserVideo(int userId, bool closed) {
    if (userId != m_userId.load() || isSignedInUser(userId)) return;
    if (auto model = m_context.getAvModel()) model->mutePlayStreamVideo(userId, closed);
    if (m_openVideo) {
        m_openVideo->Selected(closed, false);
        m_openVideo->SetEnabled(!closed);
    }
    showVideo(closed);
}

void CWndVideo::setLocalAudioOpen(int userId, bool closed) {
    auto model = m_context.getAvModel();
    // The signed-in user mutes the microphone and the published audio and reports the state to the
    // server. For another user, only the played stream is muted locally.
    if (isSignedInUser(userId)) {
        if (model) {
            model->muteMicrophone(closed);
            model->mutePublishStreamAudio(closed);
        }
        std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
        std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
        if (m_context.m_pSendMsg && self && room) {
            _msg_is_open_audio_mic_req request;
            request.roomid = room->getRoomId();
            request.userid = self->getUserId();
            request.usertoken = self->getUserToken();
            request.toid = userId;
            // The state sent is the toggle's value as given.
            request.status = closed;
            m_context.m_pSendMsg->sendIsOpenAudioMic(request);
        }
    } else if (model) {
        model->mutePlayStreamAudio(userId, closed);
    }
    showAudio(closed);
}

void CWndVideo::setLocalVideoOpen(int userId, bool closed) {
    auto model = m_context.getAvModel();
    if (isSignedInUser(userId)) {
        if (model) {
            // Closing one's own video stops the preview and mutes the published video; opening
            // reverses both in the same order.
            if (closed) {
                model->stopPreview();
                model->mutePublishStreamVideo(true);
            } else {
                model->startPreview();
                model->mutePublishStreamVideo(false);
            }
        }
        std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
        std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
        // Without a sender, a signed-in user or a room, the change stays local and nothing is
        // reported.
        if (m_context.m_pSendMsg && self && room) {
            _msg_is_open_video_mic_req request;
            request.roomid = room->getRoomId();
            request.userid = self->getUserId();
            request.usertoken = self->getUserToken();
            request.toid = userId;
            request.status = closed;
            m_context.m_pSendMsg->sendIsOpenVideoMic(request);
        }
    } else if (model) {
        model->mutePlayStreamVideo(userId, closed);
    }
    showVideo(closed);
}

// Sends a room mic request from the signed-in user to this pane's user. Nothing is sent unless
// both users, the room and the sender exist.
void CWndVideo::sendMediaState(int type, int action) {
    std::shared_ptr<CUserObj> user = roomUser();
    std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!user || !self || !room || !m_context.m_pSendMsg) return;
    _msg_room_mic_req request;
    request.roomid = room->getRoomId();
    request.fromid = self->getUserId();
    request.fromToken = self->getUserToken();
    request.toid = user->getUserId();
    request.type = type;
    request.action = action;
    m_context.m_pSendMsg->sendRoomMic(request);
}

void CWndVideo::setAudioSpectrum(const std::vector<float>& spectrum) {
    // Shares m_frameLock with the frame path, which also reads m_miniWnd and the players.
    std::lock_guard<std::mutex> guard(m_frameLock);
    IVideoHall* hall = m_hall.load();
    // Dropped while the pane is torn down, has no hall or meter, or the room page is hidden.
    if (!m_alive || !hall || !hall->roomPageVisible() || !m_meter) return;
    // Counts spectra since the last frame. Once kStaleSpectra arrive with no frame between, the
    // held picture is cleared in both the pane and the mini window, and stays clear until a frame
    // comes.
    if (m_holdsFrame && ++m_spectraSinceFrame >= kStaleSpectra) {
        m_holdsFrame = false;
        for (ui::CVideoPlayerUI* player : {m_player, m_miniWnd ? m_miniWnd->videoPlayer() : nullptr}) {
            if (player) player->clearFrame();
        }
    }
    m_meter->setSpectrum(spectrum);
    // The enlarged window shows the meter too while it is open.
    if (m_mini.load() && m_miniWnd) m_miniWnd->setAudioSpectrum(spectrum);
}

void CWndVideo::setVideoFrame(const uint8_t* pixels, size_t length, int width, int height) {
    std::lock_guard<std::mutex> guard(m_frameLock);
    IVideoHall* hall = m_hall.load();
    if (!m_alive || !hall || !hall->roomPageVisible()) return;
    // A frame restarts the stale count that setAudioSpectrum keeps.
    m_holdsFrame = true;
    m_spectraSinceFrame = 0;
    // While the pane is enlarged, frames go only to the mini window; without one they are dropped.
    if (m_mini.load()) {
        if (m_miniWnd) m_miniWnd->setVideoFrame(pixels, length, width, height);
        return;
    }
    // The crop follows the half-width setting on every frame.
    m_player->setCenterCrop(m_halfWidth.load());
    m_player->setFrame(pixels, length, width, height);
}

void CWndVideo::resetPane() {
    // Returns the pane to its free state: tools off, mini window closed, hidden, full width, no
    // user, and no picture left.
    enableTools(false);
    showMiniWindow(false);
    ShowWindow(false, false);
    setHalfWidth(false);
    setUserId(0);
    // A free pane keeps no picture of the user it showed.
    for (ui::CVideoPlayerUI* player : {m_player, m_miniWnd ? m_miniWnd->videoPlayer() : nullptr}) {
        if (player) player->clearFrame();
    }
}

void CWndVideo::closeVideo() {
    std::shared_ptr<CUserObj> user = roomUser();
    if (!user) return;
    const int status = user->getMicStatus();
    // Only mic statuses 2 and 3 can be closed from the pane.
    if (status != 2 && status != 3) return;
    const int userId = user->getUserId();
    if (isSignedInUser(userId)) {
        // For the signed-in user, the hall sends a mic request with the current status instead.
        // The pane is not reset here.
        if (IVideoHall* hall = m_hall.load()) hall->requestMicQueue(status, 1, 0);
        return;
    }
    // For anyone else, playback stops and the pane is freed.
    if (auto model = m_context.getAvModel()) model->stopPlayingStream(userId);
    resetPane();
}

void CWndVideo::onClick(ui::TNotifyUI& msg) {
    const std::wstring& name = msg.pSender ? msg.pSender->GetName() : std::wstring();
    if (name == L"btn_show_zoom") {
        toggleMiniWindow();
    } else if (name == L"btn_video_close") {
        closeVideo();
    } else if (name == L"video_user_name") {
        // Clicking the name makes the user the chat and gift target.
        if (IVideoHall* hall = m_hall.load(); hall && m_userId.load() != 0) {
            hall->addChatTarget(m_userId.load());
            hall->addGiftTarget(m_userId.load());
        }
    }
}

void CWndVideo::onItemSize(ui::TNotifyUI& msg) {
    if (!msg.pSender || msg.pSender->GetName() != L"room_update_video_img") return;
    const ui::Rect rc = msg.pSender->GetPos();
    // Both float over the picture's place: their float position is kept too,
    // since the layout places floating controls after this notification.
    auto place = [](ui::CControlUI* control, const ui::Rect& at) {
        if (!control) return;
        const ui::Rect parent = control->GetParent() ? control->GetParent()->GetPos() : ui::Rect{};
        // The fixed position is relative to the parent's position.
        control->SetFixedXY({at.left - parent.left, at.top - parent.top});
        control->SetFixedWidth(at.GetWidth());
        control->SetFixedHeight(at.GetHeight());
        control->SetPos(at);
    };
    place(m_player, rc);
    // The tools form a 24-pixel strip along the picture's bottom: a picture spanning 0 to 240 puts
    // them at 216 to 240.
    place(m_tools, {rc.left, rc.bottom - 24, rc.right, rc.bottom});
}

void CWndVideo::onSelectChanged(ui::TNotifyUI& msg) {
    if (msg.pSender == m_openAudio && m_openAudio)
        setLocalAudioOpen(m_userId.load(), m_openAudio->IsSelected());
    else if (msg.pSender == m_openVideo && m_openVideo)
        setLocalVideoOpen(m_userId.load(), m_openVideo->IsSelected());
}

void CWndVideo::onLButtonDown(ui::Point pt, bool& handled) {
    const int userId = m_userId.load();
    if (userId == 0 || !m_player) return;
    const ui::Rect& rc = m_player->GetPos();
    // Only presses from the picture's top to 22 pixels above its bottom count: for a picture from
    // 0 to 240, y 0 to 218.
    if (pt.y < rc.top || pt.y > rc.bottom - 22) return;
    IVideoHall* hall = m_hall.load();
    if (hall) {
        hall->addChatTarget(userId);
        hall->addGiftTarget(userId);
    }
    std::shared_ptr<CUserObj> user = roomUser();
    if (!user) return;
    // The user row is found only for users still in the room, while chat and gift targets are set
    // for any non-zero ID.
    if (hall) hall->findUserRow(userId);
    const int status = user->getMicStatus();
    // Mic statuses 2 and 3 let the pane be dragged, and the press is marked handled.
    if ((status == 2 || status == 3) && GetSurface()) {
        GetSurface()->BeginMoveDrag(pt);
        handled = true;
    }
}

void CWndVideo::onRButtonUp(ui::Point pt) {
    IVideoHall* hall = m_hall.load();
    // No menu without a hall, a room user and a control under the pointer.
    if (!hall || !roomUser() || !m_PaintManager.FindControl(pt)) return;
    const std::wstring xml = hall->buildUserMenuXml(m_userId.load());
    if (xml.empty()) return;
    ui::CMenuWnd::CreateMenu(xml, ClientToScreen(pt), &m_PaintManager);
}

void CWndVideo::onMenuClick() {
    const ui::MenuCmd* item = ui::CMenuWnd::ClickedItem(*this);
    // Falls back to the last clicked name when the menu reports no clicked item.
    onMenuCommand(item ? item->name : ui::CMenuWnd::GetLastClickedName());
}

void CWndVideo::onMenuCommand(const std::wstring& item) {
    std::shared_ptr<CUserObj> user = roomUser();
    IVideoHall* hall = m_hall.load();
    const int userId = m_userId.load();
    // Copying the ID needs only a non-zero ID, not a room user or a hall.
    if (item == L"_menu_copy_user_id") {
        if (userId != 0) copyUserToClipboard(std::to_wstring(userId));
        return;
    }
    if (!user || !hall) return;
    if (item == L"_menu_open_user_info") {
        // The config's check with 9 decides whether the info window opens; otherwise a refusal tip
        // shows.
        if (m_context.m_pConfig && m_context.m_pConfig->checkUserLimitOn(9, user))
            hall->showUserInfo(m_hWnd, userId);
        else
            hall->showToolTip(m_hWnd, L"对不起，您的权限不够！");
    } else if (item == L"_menu_copy_user_name") {
        copyUserToClipboard(user->getUserName());
    } else if (item == L"_menu_location_user") {
        hall->findUserRow(userId);
    } else if (item == L"_menu_pub_down_mic") {
        // Status 1 and statuses 6 or 7 each send their own forced request, and the status is read
        // again for the second test.
        if (user->getMicStatus() == 1) hall->forceMicUpQueued(1, 1, userId);
        const int status = user->getMicStatus();
        if (status == 6 || status == 7) hall->forceMicUpQueued(6, 1, userId);
    } else if (item == L"_menu_pri_down_mic") {
        hall->forceMicUpQueued(2, 1, userId);
    } else if (item == L"_menu_pri_upper_mic") {
        hall->forceMicUp(2, userId, 0);
    } else if (item == L"_menu_invite_pri_mic") {
        hall->requestMicQueue(6, 0, userId);
    }
}

// The text is narrowed to ANSI here, then widened again by PutClipboardText.
void CWndVideo::copyUserToClipboard(const std::wstring& text) { putClipboardText(win::WideToAnsi(text)); }

void CWndVideo::putClipboardText(const std::string& ansi) { PutClipboardText(ansi); }
