// The colour window: the hidden owner of the colour dialog, and a grid of
// colour cells ("label_color_" + n) that each pick their own colour. A pick
// reaches the owner as WM_FONT_COLOR_SELECTED (lParam 0x00RRGGBB) and closes
// the window, as does losing the activation.
#pragma once

#include "controls/DialogWnd.h"

class CWndFontColor : public CDialogWnd {
public:
    static constexpr int kWidth = 528;
    static constexpr int kHeight = 420;

    explicit CWndFontColor(CAppContext& context);

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    void onDeactivate() override;
};
