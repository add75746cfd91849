// The turntable: a board of twelve prize cells, the signed-in user's card,
// three buttons for 1, 10 or 50 draws and two lists of wins (everybody's and
// the user's own). A draw is asked of the web service; its answer names the
// prize, the highlight runs round the board (timer 1013) until it stops on
// the prize's cell, and the won items show in an overlay (timer 1014). Run
// modally, a new window each time.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "controls/DialogWnd.h"
#include "dialogs/RotarySpin.h"
#include "webapi/WebsRecordsRoomGames.h"

namespace ui {
class CControlUI;
class CTabLayoutUI;
}  // namespace ui

class CViewlotteryUI;
class CWndLotteryTip;
class CWndRotaryTip;

class CWndGameRotary : public CSkinDialogWnd {
public:
    static constexpr ui::WPARAM kSpinTimer = 1013;
    static constexpr ui::WPARAM kStopTimer = 1014;
    static constexpr unsigned kStopDelay = 500;
    static constexpr int kCellWidth = 137;
    static constexpr int kCellHeight = 118;
    // The top-left corners of the cells, clockwise from the top left.
    static constexpr std::array<ui::Point, CRotarySpin::kCells> kCells = {{{150, 267},
                                                                           {273, 267},
                                                                           {396, 267},
                                                                           {518, 267},
                                                                           {518, 369},
                                                                           {518, 472},
                                                                           {518, 574},
                                                                           {396, 574},
                                                                           {273, 574},
                                                                           {150, 574},
                                                                           {150, 472},
                                                                           {150, 369}}};
    static constexpr const wchar_t* kCaption = L"快乐大转盘";
    static constexpr const wchar_t* kTooFewChances = L"抽奖次数不足";

    struct WonItem {
        int propid = 0;
        int count = 0;
        std::wstring propname;
    };

    explicit CWndGameRotary(CAppContext& context);
    ~CWndGameRotary() override;

    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;
    void InitWindow() override;

    // Creates the window without an owner, captioned, without the dialogs'
    // extended style. False when it could not be made.
    bool create();
    // The user's card, then the board's prizes asked of the web service.
    void loadUserInfo();
    // Draws `times` times, when the user has that many chances left and no
    // spin runs.
    void startDraw(int times);
    // Shows everybody's (`all`) or the user's own wins, asked anew, when
    // `selected`.
    void showRecords(bool all, bool selected);
    // One step of the highlight (timer 1013).
    void spinStep();
    // The won items in the overlay (timer 1014).
    void showResults();

    // The 1-based position of the first prize with `propid`; the number of
    // prizes when none has it.
    int findItemPosition(int propid) const;
    // "nameXcount " for each item, in order.
    static std::wstring resultText(const std::vector<WonItem>& items);

    const CRotarySpin& spin() const { return m_spin; }
    const std::vector<_tagTurntableItems>& items() const { return m_items; }
    const std::vector<WonItem>& wonItems() const { return m_won; }
    CWndRotaryTip* rotaryTip() const { return m_rotaryTip.get(); }
    CWndLotteryTip* lotteryTip() const { return m_lotteryTip.get(); }

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    void onTimer(ui::WPARAM timerId, ui::LPARAM lParam, bool& handled) override;

private:
    void onItemsReply(const _msg_turntable_items_resp& reply);
    // Cell `cell` shows the picture of gift `propid` from the gift catalogue.
    void showPrizePicture(std::size_t cell, int propid);
    void onDrawReply(const _msg_turntable_luck_resp& reply);
    void enableStart(bool enable);
    void showChances(int chances);
    void lightCell(int cell);
    void showRotaryTip(const std::wstring& text);
    void showLotteryTip(const std::wstring& text);
    void setText(const wchar_t* name, const std::wstring& text);

    CRotarySpin m_spin;
    std::vector<WonItem> m_won;
    std::vector<_tagTurntableItems> m_items;
    std::array<ui::CControlUI*, 3> m_start{};
    ui::CControlUI* m_mask = nullptr;
    ui::CControlUI* m_recordImages = nullptr;
    ui::CTabLayoutUI* m_lists = nullptr;
    CViewlotteryUI* m_allWins = nullptr;
    CViewlotteryUI* m_ownWins = nullptr;
    std::unique_ptr<CWndRotaryTip> m_rotaryTip;
    std::unique_ptr<CWndLotteryTip> m_lotteryTip;
};
