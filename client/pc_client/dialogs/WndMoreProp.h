// The all-gifts window of the room: every gift of the catalogue in a tab
// per gift class, a receiver and a count. A click sends the gift at once to
// the chosen receiver, or, while the mass-gift window chooses the
// receivers, to every user chosen there after a confirmation and a balance
// check. The last class (the big fireworks) takes counts of two digits and
// no presets.
#pragma once

#include "dialogs/WndGiftPanel.h"

namespace ui {
class CTabLayoutUI;
}

class CWndMoreProp : public CWndGiftPanel {
public:
    CWndMoreProp(CAppContext& context, IGiftPickerHost& host);

    void InitWindow() override;

    void selectClass(int index);
    void sendGift(int giftId, bool secret) override;

protected:
    ui::CControlUI* makeGiftView() override;
    bool offersSecretSend(const _tagPropItems& gift) const override;
    void onClick(ui::CControlUI* sender) override;

private:
    void sendToOne(const _tagPropItems& gift, int count, bool secret);
    void sendToChosen(const _tagPropItems& gift, int count, bool secret);

    ui::CTabLayoutUI* m_classPages = nullptr;
};
