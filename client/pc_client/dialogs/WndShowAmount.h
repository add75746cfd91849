// A toast that floats gains over the room: each amount shows as "+N" in its
// label, sliding 2 pixels down a step until it passes 39, then the next one.
// The window is keyed on white, so only the text shows over the room. The
// hall makes its toasts hidden and places them over its labels; a toast
// shows itself with the first amount and hides when its list runs empty.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "controls/DialogWnd.h"

namespace ui {
class CLabelUI;
}

class CWndShowAmount : public CDialogWnd {
public:
    static constexpr ui::WPARAM kTimer = 1001;
    static constexpr unsigned kSlowStep = 70;
    static constexpr unsigned kFastStep = 10;
    // Amounts from here on are drawn purple, below it red.
    static constexpr std::int64_t kBigAmount = 200000;
    static constexpr ui::Color kRed = 0xFFFF0000;
    static constexpr ui::Color kPurple = 0xFF9900FF;
    // The label's top margin an entry slides to before the next one.
    static constexpr int kLastMargin = 39;
    static constexpr int kMarginStep = 2;
    // Pixels of this colour (0x00RRGGBB) are transparent.
    static constexpr uint32_t kKeyColour = 0xFFFFFF;

    struct Entry {
        int font = 0;
        ui::Rect margins;
        ui::Color colour = kRed;
        std::wstring text;
    };

    explicit CWndShowAmount(CAppContext& context);

    void InitWindow() override;
    // Made hidden over `owner` (the hall).
    bool createToast(win::HWND owner);

    // Forgets every waiting amount.
    virtual void clear();
    // Shows the window without the focus and queues the amount.
    virtual void showAmount(std::int64_t amount);
    // One step of the slide (timer 1001).
    virtual void onAmountTimer();

    const std::deque<Entry>& entries() const { return m_entries; }
    bool isShown() const { return m_shown; }
    // The step the slide runs at now; 0 when it is stopped.
    unsigned step() const { return m_step; }

protected:
    void onTimer(ui::WPARAM timerId, ui::LPARAM lParam, bool& handled) override;
    // The font of an amount's entry.
    virtual int fontFor(std::int64_t amount) const = 0;
    // How many entries may wait; 0: any number.
    virtual std::size_t keptEntries() const = 0;

private:
    void restartTimer();

    ui::CLabelUI* m_label = nullptr;
    std::deque<Entry> m_entries;
    bool m_shown = false;
    unsigned m_step = 0;
};
