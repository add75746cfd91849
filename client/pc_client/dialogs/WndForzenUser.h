// Freezes a user of the room for 7, 15 or 30 days with a reason, after the
// manager confirms.
#pragma once

#include "dialogs/WndSanction.h"

class CWndForzenUser : public CWndSanction {
public:
    CWndForzenUser(CAppContext& context, int targetId);

    // Seconds for the duration combo's index; 0 for any other index or none.
    static int durationSeconds(int index);

protected:
    std::wstring confirmText(const std::wstring& name) const override;
    void send(const std::wstring& reason, int durationIndex) override;
};
