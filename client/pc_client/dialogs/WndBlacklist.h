// Puts a user of the room on its blacklist, after the manager confirms.
#pragma once

#include "dialogs/WndSanction.h"

class CWndBlacklist : public CWndSanction {
public:
    CWndBlacklist(CAppContext& context, int targetId);

protected:
    std::wstring confirmText(const std::wstring& name) const override;
    void send(const std::wstring& reason, int durationIndex) override;
};
