// The lucky-gift strip over the room's public chat: one row per won unit of
// the room's lucky gifts, each slid into view in turn (timers 1002 and
// 1001), the strip shaking for wins of 250 and 500 times (timers 1003-1006)
// and hiding itself 20 seconds after the last row (timer 1007). A child
// window of the hall, made once by the popup manager.
#pragma once

#include <deque>
#include <functional>

#include "controls/DialogWnd.h"
#include "dialogs/LuckyEntry.h"

struct _tagLuckyPropResp;

namespace ui {
class CVerSlidePageUI;
}

class CWndluckyList : public CDialogWnd {
public:
    static constexpr ui::WPARAM kScrollTimer = 1001;
    static constexpr ui::WPARAM kNextTimer = 1002;
    static constexpr ui::WPARAM kShakeLeft = 1003;
    static constexpr ui::WPARAM kShakeRightUp = 1004;
    static constexpr ui::WPARAM kShakeRightDown = 1005;
    static constexpr ui::WPARAM kShakeBack = 1006;
    static constexpr ui::WPARAM kHideTimer = 1007;
    static constexpr unsigned kStepPeriod = 50;
    static constexpr unsigned kShakePeriod = 15;
    static constexpr unsigned kShakeStart = 10;
    static constexpr unsigned kHideAfter = 20000;
    static constexpr int kShakeCycles = 13;
    static constexpr int kShakeStep = 3;
    // Rows a run shows before the view is emptied for the next.
    static constexpr int kRowsPerRun = 20;
    static constexpr int kWidth = 569;
    static constexpr int kHeight = 28;

    explicit CWndluckyList(CAppContext& context);
    ~CWndluckyList() override;

    void InitWindow() override;
    // A hidden child window of `hall`.
    bool createIn(win::HWND hall);

    // A lucky-gift result: its entries shown or queued.
    void addWinner(const _tagLuckyPropResp& record);
    // Forgets every entry and row and stops the strip.
    void stopScroll();
    void removeFirst();
    // Builds the row of `entry` into the view; `added` learns whether it
    // went in. A gift the catalogue lacks builds nothing.
    void addRow(const lucky::Entry& entry, const std::function<void(bool)>& added);
    void showNext();
    void scrollToLast();
    // Places the strip (hall client coordinates); a running shake keeps
    // shaking round the new place.
    void placeAt(const ui::Rect& place);

    bool isShown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }
    int sequence() const { return m_sequence; }
    bool shaking() const { return m_shaking; }
    int shakeCycles() const { return m_shakeCycles; }
    const std::deque<lucky::Entry>& queue() const { return m_queue; }
    ui::CVerSlidePageUI* view() const { return m_view; }

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    void onTimer(ui::WPARAM timerId, ui::LPARAM lParam, bool& handled) override;

private:
    void startShake();
    void shakeStep(ui::WPARAM timerId);
    void moveBy(int dx, int dy);

    int m_sequence = 0;
    int m_shakeCycles = 0;
    bool m_firstRowAdded = false;
    bool m_shown = false;
    bool m_shaking = false;
    // A row showNext added waits for its scroll, which takes its entry off
    // the queue.
    bool m_rowWaiting = false;
    ui::Rect m_place;
    ui::CVerSlidePageUI* m_view = nullptr;
    std::deque<lucky::Entry> m_queue;
};
