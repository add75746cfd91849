// The classes the engine adds to the kit's object factories.
#pragma once

#include "platform/sui/ObjectFactoryMgr.h"

namespace pageant {

// The frame-list skin, the animation widget and the six easing curves.
void RegisterKitExtensions(sui::SObjectFactoryMgr& factories);
// The five animator kinds.
void RegisterAnimators(sui::SObjectFactoryMgr& factories);
// Takes out the animators, the skin and the widget (the curves stay).
void UnregisterEngineClasses(sui::SObjectFactoryMgr& factories);

}  // namespace pageant
