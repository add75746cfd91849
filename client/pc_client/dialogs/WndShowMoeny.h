// The toast of the signed-in user's money gains (lucky wins, red envelopes,
// exchanges): every amount waits its turn, all in the larger font.
#pragma once

#include "dialogs/WndShowAmount.h"

class CWndShowMoeny : public CWndShowAmount {
public:
    using CWndShowAmount::CWndShowAmount;

protected:
    int fontFor(std::int64_t) const override { return 1; }
    std::size_t keptEntries() const override { return 0; }
};
