// The horn window: a small horn for every room, or a big one that may carry
// the way into the sender's room; the price of one is shown, the balance is
// the room service's to check. Kept by the popup manager; closing only hides
// it, and the horn choice stays as the user left it.
#pragma once

#include <string>

#include "controls/DialogWnd.h"

class IChatFrame;

namespace ui {
class CLabelUI;
class COptionUI;
}  // namespace ui

class CWndSendHorn : public CSkinDialogWnd {
public:
    static constexpr int kLimit = 200;
    static constexpr int kBigHorn = 4;
    static constexpr int kSmallHorn = 5;
    // The font kind horns are written in (the input starts with kRoomFont).
    static constexpr int kSystemFont = 2;

    CWndSendHorn(CAppContext& context, IChatFrame& frame);

    void InitWindow() override;
    ui::LRESULT HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) override;

    // The font of `kind` in the input.
    void applyFont(int kind);
    bool isShown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    void onInputPasted() override;
    void onEmotionInserted() override;

private:
    void onClick(const std::wstring& name);
    void showPrice(bool big);
    void refreshCounter();
    void tidyInput();
    void send();
    void applyColour(unsigned rgb);

    IChatFrame& m_frame;
    bool m_shown = false;
    bool m_tidying = false;
    ui::CLabelUI* m_wordHint = nullptr;
    ui::CLabelUI* m_price = nullptr;
    ui::COptionUI* m_small = nullptr;
    ui::COptionUI* m_roomLink = nullptr;
    ui::CRichEditUI* m_input = nullptr;
};
