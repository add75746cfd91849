// The gift tip beside a gift button: the gift's name, price and what the
// receiver gets, how many the user can still afford (or the gift's notes),
// and its moving picture. Made hidden with the room window and placed and
// filled by the popup manager while the pointer is over a gift.
#pragma once

#include "controls/DialogWnd.h"

class CWndGiftInfo : public CSkinDialogWnd {
public:
    static constexpr int kPictureSide = 68;
    // The tip's size, and how far below a button's top it starts.
    static constexpr int kWidth = 224;
    static constexpr int kHeight = 110;
    static constexpr int kBelowButtonTop = 42;
    // How far from the screen's right edge a tip that would pass it is
    // placed instead.
    static constexpr int kPulledBack = 229;
    // The colours of the affordable count and of the notes and refusal.
    static constexpr ui::Color kAffordableColour = 0xFF666666;
    static constexpr ui::Color kNoticeColour = 0xFFFF6501;

    explicit CWndGiftInfo(CAppContext& context);

    // Fills the tip for the gift; a gift the catalogue lacks changes nothing.
    void showGift(int giftId);
};
