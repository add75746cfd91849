// The skin picker, run modally over the hall: 28 skin buttons; a click
// restyles every window that follows skins, saves the choice and disables
// the chosen skin's button.
#pragma once

#include "controls/DialogWnd.h"

class CWndShowSkin : public CDialogWnd {
public:
    static constexpr int kSkinCount = 28;

    explicit CWndShowSkin(CAppContext& context);

    // Broadcasts, saves and shows `skin`.
    virtual void applySkin(int skin);

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void onWindowInit();
    void showSkin(int skin);
    void updateSkinButtons(int skin);
};
