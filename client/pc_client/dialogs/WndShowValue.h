// The toast of the signed-in user's charm value gains; it behaves as the
// minute toast.
#pragma once

#include "dialogs/WndShowMinute.h"

class CWndShowValue : public CWndShowMinute {
public:
    using CWndShowMinute::CWndShowMinute;
};
