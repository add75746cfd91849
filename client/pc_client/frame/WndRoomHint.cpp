/*
 * Shows join progress with two timers. One ends the current stage after its period. The other adds
 * one to the progress bar every hundredth of that period, so a stage is about 100 steps. Stage
 * ends walk the fixed table; the last stage repeats until its round limit and then gives up.
 * start, stop and giveUp share the stage counters, and the join counter screens out late
 * audio/video answers.
 */
#include "frame/WndRoomHint.h"

#include <array>

#include "av/AppAvModel.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/WndHall.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/Window.h"

namespace {

struct Stage {
    // Length of the stage in milliseconds; it drives both timers.
    unsigned periodMs;
    // Shown when the stage ends; null for the last stage, which repeats.
    const wchar_t* text;
};

// Indexed by m_stage. The size is tied to kLastStage, so each stage from 0 to 5 has a row.
constexpr std::array<Stage, CWndRoomHint::kLastStage + 1> kStages = {{
    {500, L"正在获取聊天室信息..."},
    {8000, L"获取聊天室信息成功..."},
    {1000, L"正在初始化聊天室..."},
    {6000, L"初始化聊天室成功..."},
    {1000, L"正在进入聊天室..."},
    {3000, nullptr},
}};

}  // namespace

CWndRoomHint::CWndRoomHint(CAppContext& context) : m_context(context) {}

CWndRoomHint::~CWndRoomHint() { detachAll(); }

std::wstring CWndRoomHint::GetWindowClassName() const { return L"_RoomHintWnd"; }

std::wstring CWndRoomHint::GetSkinFolder() { return L"skin/"; }

std::wstring CWndRoomHint::GetSkinFile() { return L"WndRoomHint.xml"; }

unsigned CWndRoomHint::stagePeriod(int stage) {
    // Out-of-range stages give 0 ms; stage 1 gives 8000.
    return stage >= 0 && stage <= kLastStage ? kStages[static_cast<std::size_t>(stage)].periodMs : 0;
}

void CWndRoomHint::InitWindow() {
    m_text = static_cast<ui::CLabelUI*>(m_PaintManager.FindControl(L"Label_text"));
    m_progress = static_cast<ui::CProgressUI*>(m_PaintManager.FindControl(L"updatestate"));
    if (m_text) m_text->SetText(kStages[0].text);
}

void CWndRoomHint::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        if (m_context.m_pConfig) ApplyChangeSkin(m_PaintManager, *m_context.m_pConfig);
    } else if (msg.sType == L"click" && msg.pSender && msg.pSender->GetName() == L"btn_close") {
        giveUp();
    }
}

ui::LRESULT CWndRoomHint::HandleCustomMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM, bool& bHandled) {
    // Timers are told apart by id. bHandled stays false, so the base window still processes every
    // message, timers included.
    if (uMsg == ui::WM_TIMER) {
        if (wParam == TIMER_ROOM_HINT_PROGRESS) onStageEnd();
        if (wParam == TIMER_ROOM_HINT_STEP) onStep();
    }
    bHandled = false;
    return 0;
}

int CWndRoomHint::receive(SkinChangedParam param) {
    if (m_context.m_pConfig) ApplySkinFrame(m_PaintManager, *m_context.m_pConfig, param.skin);
    return 1;
}

void CWndRoomHint::start(ui::HWND owner) {
    m_owner = owner;
    // Each start bumps m_join, so an answer to an earlier given-up join no longer resets these
    // timers.
    ++m_join;
    startStageTimers();
}

void CWndRoomHint::stop() {
    resetProgress();
    ShowWindow(false, false);
}

void CWndRoomHint::resetProgress() {
    m_stage = 0;
    m_lastStageRounds = 0;
    if (m_progress) m_progress->SetValue(0);
    stopTimer(TIMER_ROOM_HINT_PROGRESS);
    stopTimer(TIMER_ROOM_HINT_STEP);
}

void CWndRoomHint::startStageTimers() {
    const unsigned period = stagePeriod(m_stage);
    startTimer(TIMER_ROOM_HINT_PROGRESS, period);
    // The step timer runs at a hundredth of the stage: 8000 ms gives a step every 80 ms, 500 ms
    // every 5 ms.
    startTimer(TIMER_ROOM_HINT_STEP, period / 100);
}

void CWndRoomHint::onStageEnd() {
    // Both timers stop before the next choice, so no stale tick lands in the new stage.
    stopTimer(TIMER_ROOM_HINT_PROGRESS);
    stopTimer(TIMER_ROOM_HINT_STEP);
    const wchar_t* text = kStages[static_cast<std::size_t>(m_stage)].text;
    if (text) {
        ++m_stage;
        startStageTimers();
        if (m_text) m_text->SetText(text);
    } else if (++m_lastStageRounds >= kLastStageRounds) {
        giveUp();
        ShowToolTip(m_owner, CWndHall::kRoomConnectFailed);
    } else {
        startStageTimers();
        if (m_progress) m_progress->SetValue(1);
    }
}

void CWndRoomHint::onStep() {
    if (!m_progress) return;
    m_progress->SetValue(m_progress->GetValue() + 1);
    m_progress->Invalidate();
}

// The room is reset and its channel closed whatever the audio/video side
// answers; its answer stops only the timers of the join given up.
void CWndRoomHint::giveUp() {
    resetProgress();
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (const std::shared_ptr<CAppAvModel> av = m_context.getAvModel()) {
        av->logoutRoom(room ? room->getRoomId() : 0,
                       [this, alive = std::weak_ptr<int>(m_alive), join = m_join](int, const std::string&) {
                           if (alive.lock() && join == m_join) resetProgress();
                       });
    }
    ShowWindow(false, false);
    if (room) room->reset();
    if (m_context.m_pSendMsg) m_context.m_pSendMsg->closeRoom();
    // The owner hears of the abandoned join only after the room is reset and its channel closed.
    if (m_owner) win::PostMessage(m_owner, CWndHall::WM_ROOM_JOIN_ABANDONED);
}

void CWndRoomHint::startTimer(ui::WPARAM id, unsigned milliseconds) { SetTimer(id, milliseconds); }

void CWndRoomHint::stopTimer(ui::WPARAM id) { KillTimer(id); }
