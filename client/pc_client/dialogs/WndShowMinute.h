// The toast of the signed-in user's minute (points) gains: the last three
// wait, the big ones in the larger font.
#pragma once

#include "dialogs/WndShowAmount.h"

class CWndShowMinute : public CWndShowAmount {
public:
    static constexpr std::size_t kKept = 3;
    using CWndShowAmount::CWndShowAmount;

protected:
    int fontFor(std::int64_t amount) const override { return amount >= kBigAmount ? 1 : 0; }
    std::size_t keptEntries() const override { return kKept; }
};
