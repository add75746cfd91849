// The confirmation of a mass gift: the gift's picture, its price, the count
// for each of how many users, and the total. Run modally: 1 confirmed,
// 2 cancelled.
#pragma once

#include "controls/DialogWnd.h"

class CWndShowPrompt : public CDialogWnd {
public:
    static constexpr int kPictureSide = 58;

    explicit CWndShowPrompt(CAppContext& context);

    // Fills the confirmation; a gift the catalogue lacks leaves the layout's
    // texts.
    void setPrompt(int giftId, int count, int persons);

protected:
    void onNotify(ui::TNotifyUI& msg) override;
};
