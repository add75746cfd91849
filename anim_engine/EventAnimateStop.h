// The end of an animator: sender is the animator that stopped.
#pragma once

#include "anim_engine/AnimIds.h"
#include "platform/sui/Event.h"

namespace pageant {

struct EventAnimateStop : sui::EventArgs {
    explicit EventAnimateStop(sui::SObject* sender) : EventArgs(sender, EVT_ANI_STOP, L"EVT_ANI_STOP") {}
};

}  // namespace pageant
