/*
 * Fills a factory manager with the kit's own classes, each under a name and a kind: three window
 * classes, one skin class registered under two names, and nine interpolators.
 */
#include "platform/sui/Application.h"
#include "platform/sui/Interpolator.h"
#include "platform/sui/SkinImgFrame.h"
#include "platform/sui/Static.h"
#include "platform/sui/Window.h"

namespace sui {

void RegisterDefaultObjects(SObjectFactoryMgr& factories) {
    // Window and skin names are lower case, while interpolator names are capitalised, and each is
    // registered exactly as written.
    factories.Register<SWindow>(L"window", kTypeWindow);
    factories.Register<SStatic>(L"text", kTypeWindow);
    factories.Register<SButton>(L"button", kTypeWindow);
    // Both "imgframe" and "imglist" create the same SSkinImgFrame class.
    factories.Register<SSkinImgFrame>(L"imgframe", kTypeSkin);
    factories.Register<SSkinImgFrame>(L"imglist", kTypeSkin);
    factories.Register<SLinearInterpolator>(L"Linear", kTypeInterpolator);
    factories.Register<SAccelerateInterpolator>(L"Accelerate", kTypeInterpolator);
    factories.Register<SDecelerateInterpolator>(L"Decelerate", kTypeInterpolator);
    factories.Register<SAccelerateDecelerateInterpolator>(L"AccelerateDecelerate", kTypeInterpolator);
    factories.Register<SAnticipateInterpolator>(L"Anticipate", kTypeInterpolator);
    factories.Register<SAnticipateOvershootInterpolator>(L"AnticipateOvershoot", kTypeInterpolator);
    factories.Register<SBounceInterpolator>(L"Bounce", kTypeInterpolator);
    factories.Register<SCycleInterpolator>(L"Cycle", kTypeInterpolator);
    factories.Register<SOvershootInterpolator>(L"Overshoot", kTypeInterpolator);
}

}  // namespace sui
