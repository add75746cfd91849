/*
 * Keeps fifteen panes, each tied to at most one user ID (0 meaning free), and turns room events
 * into pane layout plus engine calls. Opening a mic or grid pane claims a free pane, sets its
 * user, then starts the local publish or the remote play through the AV model and installs this
 * object as the model's sinks. Frames and spectra coming back on the frame thread go through
 * routeTarget, which sends them only to the pane that still shows that user. attachHall must come
 * first: createWindows and openMicWindow do nothing without a hall.
 */
#include "av/AppVideo.h"

#include "av/AppAvModel.h"
#include "av/StreamIds.h"
#include "av/VideoHall.h"
#include "av/WndVideo.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/ControlUI.h"
#include "platform/win/TextCodec.h"

namespace {

// Grid panes follow the six mic panes, so the first grid pane is 6.
constexpr int kFirstGrid = CAppVideo::kMicPanes;

}  // namespace

CAppVideo::CAppVideo(CAppContext& context) : m_context(context) {
    for (auto& pane : m_panes) pane = std::make_unique<CWndVideo>(context);
}

// Sinks are cleared before the panes are freed: once the video setters return, the frame thread
// can no longer reach a pane being destroyed. This only happens if startStream ever installed
// them.
CAppVideo::~CAppVideo() {
    if (m_sinksInstalled) {
        if (auto model = m_context.getAvModel()) {
            model->setLocalVideoCallback(nullptr);
            model->setRemoteVideoCallback(nullptr);
            model->setCapturedSpectrumCallback(nullptr);
            model->setRemoteSpectrumCallback(nullptr);
        }
    }
    // Each pane leaves the skin observer before it is destroyed, so the observer keeps no pointer
    // to a freed pane.
    for (auto& pane : m_panes) {
        m_context.m_skinObserver.removeReceiver(pane.get());
        pane.reset();
    }
}

// Cells run row by row, three per row. For example, pane 10 is cell 4, so x = 380 + 1·248 = 628
// and y = 125 + 1·208 = 333, giving {628, 333, 876, 541}. Only panes 6-14 land inside the 3 x 3
// grid.
ui::Rect CAppVideo::gridCell(int pane) {
    const int cell = pane - kFirstGrid;
    const int x = 380 + (cell % 3) * kGridWidth;
    const int y = 125 + (cell / 3) * kGridHeight;
    return {x, y, x + kGridWidth, y + kGridHeight};
}

CWndVideo* CAppVideo::pane(int index) const {
    return index >= 0 && index < kPaneCount ? m_panes[index].get() : nullptr;
}

// The hall is stored even when the model or config is missing; only the device and volume setup is
// skipped. An empty saved speaker or camera falls back to the engine's default, with type 1
// meaning output.
void CAppVideo::attachHall(IVideoHall* hall) {
    m_hall = hall;
    auto model = m_context.getAvModel();
    CAppConfig* config = m_context.m_pConfig;
    if (!model || !config) return;
    model->setCaptureVolume(config->loadInputVolume());
    model->setAllPlayStreamVolume(config->loadOutputVolume());
    std::string speaker = win::WideToAnsi(config->loadSpeakerDevice(false));
    if (speaker.empty()) speaker = model->getDefaultAudioDeviceId(1);
    model->useAudioDevice(1, speaker);
    std::string camera = win::WideToAnsi(config->loadVideoDevice(false));
    if (camera.empty()) camera = model->getDefaultVideoDeviceId();
    model->useVideoDevice(camera);
}

// Panes that already have a window are skipped, so repeated calls create only the missing ones. A
// pane whose Create failed is tried again on the next call. Mic panes are positioned later by
// setPanePos; only grid panes get their cell here.
void CAppVideo::createWindows() {
    if (!m_hall) return;
    for (int index = 0; index < kPaneCount; ++index) {
        CWndVideo& pane = *m_panes[index];
        if (pane.GetHWND()) continue;
        // The pane needs its room window when its window initialises.
        pane.setHallWindow(m_hall);
        if (!pane.Create(m_hall->videoParent(), L"",
                         ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::WS_CLIPCHILDREN, 0))
            continue;
        if (index >= kFirstGrid) pane.MoveWindow(gridCell(index), true);
        m_context.m_skinObserver.addReceiver(&pane);
        pane.enableTools(false);
        pane.ShowWindow(false, false);
        pane.setPaneIndex(index);
    }
}

// With no current user, every ID counts as remote.
bool CAppVideo::isLocal(int userId) const {
    std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    return self && self->getUserId() == userId;
}

void CAppVideo::showByRoomPage(CWndVideo& pane) {
    const bool room = m_hall && m_hall->roomPageVisible();
    pane.ShowWindow(room, room);
}

// Panes with a user stop that user's stream before being reset, so nothing keeps playing into a
// freed pane.
void CAppVideo::hideAll() {
    for (auto& pane : m_panes) {
        const int userId = pane->getUserId();
        if (userId != 0) stopStream(isLocal(userId), userId);
        pane->resetPane();
    }
}

void CAppVideo::showActive(bool show) {
    for (auto& pane : m_panes) {
        if (pane->getUserId() == 0) continue;
        pane->showMini(show);
        pane->ShowWindow(show, show);
    }
}

// Pane `area` is placed with the flag false and pane `area + 3` with it true; panes showing nobody
// are left where they are.
void CAppVideo::layoutMicPane(int area, const ui::Rect& rect) {
    if (area < 0 || area > 2) return;
    if (m_panes[area]->getUserId() != 0) m_panes[area]->setPanePos(rect.left, rect.top, rect.right, rect.bottom, false);
    if (m_panes[area + 3]->getUserId() != 0)
        m_panes[area + 3]->setPanePos(rect.left, rect.top, rect.right, rect.bottom, true);
}

// The right-half flag is set only for half-width panes 3-5, so panes 0-2 always take the left or
// full area.
void CAppVideo::placeMicWindow(ui::CControlUI* area, int index, bool half) {
    if (!area || index < 0 || index >= kMicPanes) return;
    CWndVideo& pane = *m_panes[index];
    const ui::Rect& rc = area->GetPos();
    pane.setHalfWidth(half);
    pane.setPanePos(rc.left, rc.top, rc.right, rc.bottom, half && index > 2);
}

// Handles two mic statuses. With status 1, the pane takes its own area, at half width if its
// partner pane is busy. With status 7 and a position of 3-5, it takes the right half of area m -
// 3. For example, a status 7 user at position 4 lands in the right half of area 1, and pane 1 is
// squeezed into the left half by placeMicWindow.
void CAppVideo::openMicWindow(std::shared_ptr<CUserObj> user) {
    if (!user || !m_hall) return;
    const int m = user->getMicOrders();
    const int userId = user->getUserId();
    // Positions below 0 have no pane.
    if (m < 0 || m >= kMicPanes || m_panes[m]->getUserId() != 0) return;
    CWndVideo& pane = *m_panes[m];
    ui::CControlUI* area = nullptr;
    int other = 0;
    const int status = user->getMicStatus();
    if (status == 1) {
        area = m_hall->getVideoPane(m);
        if (!area) return;
        const int partner = m < 3 ? m + 3 : m - 3;
        if (m_panes[partner]->getUserId() != 0) {
            pane.setHalfWidth(true);
            m_panes[partner]->setHalfWidth(true);
        } else {
            pane.setHalfWidth(false);
        }
        pane.showVideo(false);
        pane.showAudio(false);
        pane.setUserId(userId);
        pane.enableTools(true);
        const ui::Rect& rc = area->GetPos();
        pane.setPanePos(rc.left, rc.top, rc.right, rc.bottom, false);
        // For positions 3-5 this gives 6-8, which placeMicWindow rejects, so no partner is
        // resized.
        other = m + 3;
    } else if (status == 7 && m >= 3) {
        // A linked mic shares the area of the public mic 3 below it.
        area = m_hall->getVideoPane(m - 3);
        if (!area) return;
        pane.setHalfWidth(true);
        pane.showVideo(false);
        pane.showAudio(false);
        pane.setUserId(userId);
        const ui::Rect& rc = area->GetPos();
        pane.setPanePos(rc.left, rc.top, rc.right, rc.bottom, true);
        pane.enableTools(true);
        other = m - 3;
    } else {
        return;
    }
    pane.setUser(user);
    placeMicWindow(area, other, true);
    showByRoomPage(pane);
    // The stream starts only after the pane holds the user ID, so routeTarget already accepts the
    // first frames.
    startStream(isLocal(userId), userId);
}

// Nothing happens unless the mic pane still shows this very user. Stale or repeated closes are
// ignored.
void CAppVideo::closeMicWindow(std::shared_ptr<CUserObj> user) {
    if (!user || !m_hall) return;
    const int m = user->getMicOrders();
    const int userId = user->getUserId();
    if (m < 0 || m >= kMicPanes || m_panes[m]->getUserId() != userId) return;
    const int status = user->getMicStatus();
    if (status == 1) {
        m_panes[m]->resetPane();
        stopStream(isLocal(userId), userId);
    } else if (status == 7 && m >= 3) {
        ui::CControlUI* area = m_hall->getVideoPane(m - 3);
        if (!area) return;
        m_panes[m]->resetPane();
        // The public mic's pane fills the area again.
        placeMicWindow(area, m - 3, false);
        stopStream(isLocal(userId), userId);
    }
}

// Takes the first free grid pane. With all nine busy, the user gets no pane and no stream.
void CAppVideo::openGridWindow(std::shared_ptr<CUserObj> user) {
    if (!user) return;
    for (int index = kFirstGrid; index < kPaneCount; ++index) {
        CWndVideo& pane = *m_panes[index];
        if (pane.getUserId() != 0) continue;
        const int userId = user->getUserId();
        pane.setHalfWidth(false);
        pane.showVideo(false);
        pane.showAudio(false);
        pane.setUserId(userId);
        pane.enableTools(true);
        pane.setUser(user);
        showByRoomPage(pane);
        startStream(isLocal(userId), userId);
        return;
    }
}

void CAppVideo::closeGridWindow(std::shared_ptr<CUserObj> user) {
    if (!user) return;
    const int userId = user->getUserId();
    CWndVideo* pane = findGridWindowByUser(userId);
    if (!pane) return;
    pane->resetPane();
    stopStream(isLocal(userId), userId);
}

// The sinks are installed before publishing or playing starts, so early frames are not lost. For
// the local user, the microphone and the published audio are muted. For a remote user, the call
// returns before touching the engine when the room reports role 0 for that user. The flag is set
// only when some sink was actually installed.
void CAppVideo::startStream(bool local, int userId) {
    auto model = m_context.getAvModel();
    if (!model) return;
    if (local) {
        model->startPreview();
        model->enableCamera(true);
        model->muteMicrophone(true);
        model->setLocalVideoCallback(this);
        model->setCapturedSpectrumCallback(this);
        model->mutePublishStreamAudio(true);
        model->startPublishToCdn(userId);
    } else {
        std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
        if (room && room->isUserRole(userId, 0)) return;
        model->setRemoteVideoCallback(this);
        model->setRemoteSpectrumCallback(this);
        model->startPlayingStream(userId);
    }
    m_sinksInstalled = true;
}

// Sinks stay installed after a stop; routeTarget drops any late data because the pane no longer
// shows the user.
void CAppVideo::stopStream(bool local, int userId) {
    auto model = m_context.getAvModel();
    if (!model) return;
    if (local) {
        model->stopPreview();
        model->enableCamera(false);
        model->stopPublishingStream();
    } else {
        model->stopPlayingStream(userId);
    }
}

// Only mic panes follow audio state; grid panes are not looked at.
void CAppVideo::setUserAudioState(std::shared_ptr<CUserObj> user) {
    if (!user) return;
    const int m = user->getMicOrders();
    if (m < 0 || m >= kMicPanes || m_panes[m]->getUserId() != user->getUserId()) return;
    m_panes[m]->muteUserAudio(user->getUserId(), user->isOpenAudio());
}

void CAppVideo::setUserVideoState(std::shared_ptr<CUserObj> user) {
    if (!user) return;
    const int m = user->getMicOrders();
    if (m < 0 || m >= kMicPanes || m_panes[m]->getUserId() != user->getUserId()) return;
    m_panes[m]->muteUserVideo(user->getUserId(), user->isOpenVideo());
}

// Goes by the user's mic position in the current room without checking which user that pane shows.
CWndVideo* CAppVideo::findMicWindowByUser(int userId) {
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    std::shared_ptr<CUserObj> user = room ? room->findUser(userId) : nullptr;
    if (!user) return nullptr;
    const int m = user->getMicOrders();
    return m >= 0 && m < kMicPanes ? m_panes[m].get() : nullptr;
}

CWndVideo* CAppVideo::findGridWindowByUser(int userId) {
    for (int index = kFirstGrid; index < kPaneCount; ++index) {
        if (m_panes[index]->getUserId() == userId) return m_panes[index].get();
    }
    return nullptr;
}

CWndVideo* CAppVideo::getMicWindow(int index) {
    return index >= 0 && index < kMicPanes ? m_panes[index].get() : nullptr;
}

// Runs on the frame thread. Statuses 1 and 7 map to the mic pane at the user's position, and 2 and
// 3 to the grid pane that shows them. The final user check drops data for a pane that was closed
// or reassigned while frames were in flight.
CWndVideo* CAppVideo::routeTarget(int userId) const {
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    std::shared_ptr<CUserObj> user = room ? room->findUser(userId) : nullptr;
    if (!user) return nullptr;
    CWndVideo* target = nullptr;
    const int status = user->getMicStatus();
    if (status == 1 || status == 7) {
        const int m = user->getMicOrders();
        if (m >= 0 && m < kMicPanes) target = m_panes[m].get();
    } else if (status == 2 || status == 3) {
        for (int index = kFirstGrid; index < kPaneCount && !target; ++index) {
            if (m_panes[index]->getUserId() == userId) target = m_panes[index].get();
        }
    }
    return target && target->getUserId() == userId ? target : nullptr;
}

// Only the first plane and its length are passed to the pane.
void CAppVideo::onCapturedVideoData(unsigned char** data, unsigned int* dataLength, zego_video_frame_param param) {
    std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!self || !data || !dataLength) return;
    if (CWndVideo* target = routeTarget(self->getUserId()))
        target->setVideoFrame(data[0], dataLength[0], param.width, param.height);
}

void CAppVideo::onRemoteVideoData(unsigned char** data, unsigned int* dataLength, zego_video_frame_param param,
                                  int userId) {
    if (!data || !dataLength) return;
    if (CWndVideo* target = routeTarget(userId))
        target->setVideoFrame(data[0], dataLength[0], param.width, param.height);
}

void CAppVideo::onCapturedAudioData(const std::vector<float>& spectrum) {
    std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!self) return;
    if (CWndVideo* target = routeTarget(self->getUserId())) target->setAudioSpectrum(spectrum);
}

// Spectra are keyed by stream ID; entries whose ID does not parse to a user ID are skipped.
void CAppVideo::onRemoteAudioData(const std::unordered_map<std::string, std::vector<float>>& spectra) {
    for (const auto& [streamId, spectrum] : spectra) {
        std::optional<int> userId = UserIdFromStreamId(streamId);
        if (!userId) continue;
        if (CWndVideo* target = routeTarget(*userId)) target->setAudioSpectrum(spectrum);
    }
}
