// The room actions' host in the hall window: tips go to the chat renderer,
// the video panes come from the video side, the cursor from the hall (none
// without a hall).
#pragma once

#include "frame/RoomActionHost.h"

class CWndHall;

class CHallActionHost : public IRoomActionHost {
public:
    CHallActionHost(CWndHall* hall, CAppContext& context);
    // The main frame's hall in the process's context.
    CHallActionHost();

    CAppContext& context() override { return m_context; }
    void showLimitsTip(const std::wstring& text) override;
    int micWindowUser(int window) const override;
    int micWindowUserOf(int userId) const override;
    bool gridWindowShows(int userId) const override;
    void openGridWindow(std::shared_ptr<CUserObj> user) override;
    // The mass-gift window's choice and the confirmation over the hall.
    std::vector<int> getMassSelection() const override;
    int showGiftPrompt(const _tagPropItems& gift, int count, int persons) override;
    ui::Point cursorInHall() const override;
    // The gift track's run button, through the popup manager.
    void showRunButtonAt(const ui::Rect& button, uintptr_t tag) override;
    void hideRunButton() override;

private:
    CWndHall* m_hall;
    CAppContext& m_context;
};
