// A row of the virtual list. Presses change the selection kept by the list's
// data source: Ctrl toggles a row, Shift selects from the anchor, a plain
// press selects the row alone; each press sends "itemclick".
#pragma once

#include "platform/uikit/ListUI.h"

class CVListUI;

class CVListContainerElementUI : public ui::CListContainerElementUI {
public:
    void DoEvent(ui::TEventUI& event) override;
    void clearHot();

private:
    CVListUI* list() const;
    void toOwner(ui::TEventUI& event);
    void onButtonDown(ui::TEventUI& event);
    void onButtonUp(ui::TEventUI& event);

    bool m_deselectOnRelease = false;
};
