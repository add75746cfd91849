// The track-gift window: the gifts that run on the gift track, twelve to a
// page with page buttons, a receiver and a count, opened for one user. A
// click sends the gift to the chosen receiver at once: no throttle, no
// catalogue lookup and no mass sending, and the count is read only after
// the receiver passed its first checks.
#pragma once

#include "dialogs/WndGiftPanel.h"

class CViewPropBigUI;

namespace ui {
class CTabLayoutUI;
}

class CWndShowProp : public CWndGiftPanel {
public:
    CWndShowProp(CAppContext& context, IGiftPickerHost& host);

    void InitWindow() override;

    // Both page buttons enabled, the page shown, then the left one disabled
    // on page 0 and the right one on the last page.
    void showPage(int page);
    int page() const { return m_page; }
    void sendGift(int giftId, bool secret) override;

protected:
    ui::CControlUI* makeGiftView() override;
    bool offersSecretSend(const _tagPropItems& gift) const override;
    void onClick(ui::CControlUI* sender) override;

private:
    int lastPage() const;

    CViewPropBigUI* m_view = nullptr;
    ui::CTabLayoutUI* m_pages = nullptr;
    int m_page = 0;
};
