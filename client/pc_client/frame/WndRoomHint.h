// The small window shown while the client joins a room: it steps through
// the stages of a join on a fixed schedule with a progress bar, and its close
// button gives the join up. A join still unanswered after the last stage's
// rounds is given up too, with a word to the user.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/SkinObserver.h"
#include "platform/uikit/WindowImplBase.h"

namespace ui {
class CLabelUI;
class CProgressUI;
}  // namespace ui

class CAppContext;

class CWndRoomHint : public ui::WindowImplBase, public SkinReceiver {
public:
    // The end of a stage, and the progress bar's step.
    static constexpr ui::WPARAM TIMER_ROOM_HINT_PROGRESS = 1001;
    static constexpr ui::WPARAM TIMER_ROOM_HINT_STEP = 1002;
    static constexpr int kLastStage = 5;
    // The last stage repeats this many times while the room does not answer
    // the join; then the join is given up and the user told.
    static constexpr int kLastStageRounds = 5;

    explicit CWndRoomHint(CAppContext& context);
    ~CWndRoomHint() override;

    std::wstring GetWindowClassName() const override;
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    ui::LRESULT HandleCustomMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) override;
    int receive(SkinChangedParam param) override;

    // A join starts: the current stage's timers run. `owner` is told when
    // the user gives the join up.
    void start(ui::HWND owner);
    // The join ended (joined or refused): back to the first stage, hidden.
    void stop();
    int stage() const { return m_stage; }
    // How long a stage lasts, in milliseconds.
    static unsigned stagePeriod(int stage);

protected:
    virtual void startTimer(ui::WPARAM id, unsigned milliseconds);
    virtual void stopTimer(ui::WPARAM id);

private:
    void resetProgress();
    void startStageTimers();
    void onStageEnd();
    void onStep();
    void giveUp();

    CAppContext& m_context;
    ui::HWND m_owner{};
    int m_stage = 0;
    int m_lastStageRounds = 0;
    // Counts the joins shown; the answer to a join given up counts only
    // while no newer join has started.
    std::uint64_t m_join = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    ui::CLabelUI* m_text = nullptr;
    ui::CProgressUI* m_progress = nullptr;
};
