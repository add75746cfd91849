// The turntable's two tips: a short refusal over the game window and the
// overlay that lists the prizes of a draw. Both show a text in "text_title"
// and hide themselves after their time (timer 1012).
#pragma once

#include <string>

#include "controls/DialogWnd.h"

namespace ui {
class CControlUI;
}

class CWndGameTip : public CDialogWnd {
public:
    static constexpr ui::WPARAM kCloseTimer = 1012;

    void InitWindow() override;
    // Shows `text` for the tip's time, hiding it afterwards.
    void setText(const std::wstring& text);
    const std::wstring& text() const { return m_text; }
    unsigned shownFor() const { return m_shownFor; }

protected:
    CWndGameTip(CAppContext& context, std::wstring skinFile, unsigned shownFor);
    void onTimer(ui::WPARAM timerId, ui::LPARAM lParam, bool& handled) override;

private:
    unsigned m_shownFor;
    std::wstring m_text;
    ui::CControlUI* m_title = nullptr;
};

// "抽奖次数不足" and the like, for 2 seconds; a tool window centred over the
// game window.
class CWndRotaryTip : public CWndGameTip {
public:
    static constexpr unsigned kShownFor = 2000;
    explicit CWndRotaryTip(CAppContext& context);
    bool createOver(win::HWND game);
};

// The prizes of a draw, for 3 seconds, over the game's board and lists.
class CWndLotteryTip : public CWndGameTip {
public:
    static constexpr unsigned kShownFor = 3000;
    static constexpr ui::Rect kPlace = {1, 41, 1282, 802};
    explicit CWndLotteryTip(CAppContext& context);
    bool createIn(win::HWND game);
};
