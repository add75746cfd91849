// Puts a user out of the room for 5, 15 or 30 minutes (an hour without a
// choice) with a reason, after the manager confirms.
#pragma once

#include "dialogs/WndSanction.h"

class CWndKickedUser : public CWndSanction {
public:
    CWndKickedUser(CAppContext& context, int targetId);

    // Seconds for the duration combo's index; an hour for any other index
    // or none.
    static int durationSeconds(int index);

protected:
    std::wstring confirmText(const std::wstring& name) const override;
    void send(const std::wstring& reason, int durationIndex) override;
};
