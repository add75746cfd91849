/*
 * Registers the engine's classes with the kit's object factories, each under a name and a kind
 * (skin, window, interpolator or animator), and unregisters them. Each curve is registered under
 * the name its GetObjectClass returns. Unregistering works by name and kind, so the names in
 * UnregisterEngineClasses must match the ones used to register.
 */
#include "anim_engine/EngineClasses.h"

#include "anim_engine/AnimWidget.h"
#include "anim_engine/AnimatorBezier.h"
#include "anim_engine/AnimatorFrame.h"
#include "anim_engine/AnimatorScale.h"
#include "anim_engine/AnimatorSet.h"
#include "anim_engine/EasingCurves.h"
#include "anim_engine/SkinImgList.h"

namespace pageant {

void RegisterKitExtensions(sui::SObjectFactoryMgr& f) {
    f.Register<GSSkinImgList>(L"gsimglist", sui::kTypeSkin);
    f.Register<SAnimWidget>(L"animWidget", sui::kTypeWindow);
    f.Register<SSineCurveInterpolator>(L"SineCurve", sui::kTypeInterpolator);
    f.Register<SOutInElasticInterpolator>(L"OutInElastic", sui::kTypeInterpolator);
    f.Register<SOutQuintInterpolator>(L"OutQuint", sui::kTypeInterpolator);
    f.Register<SOutQuartInterpolator>(L"OutQuart", sui::kTypeInterpolator);
    f.Register<SOutExpoInterpolator>(L"OutExpo", sui::kTypeInterpolator);
    f.Register<SOutCircInterpolator>(L"OutCirc", sui::kTypeInterpolator);
}

void RegisterAnimators(sui::SObjectFactoryMgr& f) {
    // The property animator "animator" is not among these, because SAnimatorPoolMgr registers it.
    f.Register<CAnimatorSet>(L"animatorSet", sui::kTypeAnimator);
    f.Register<CAnimatorPos>(L"animatorPos", sui::kTypeAnimator);
    f.Register<CAnimatorFrame>(L"animatorFrame", sui::kTypeAnimator);
    f.Register<CAnimatorScale>(L"animatorScale", sui::kTypeAnimator);
    f.Register<CAnimatorBezier>(L"animatorBezier", sui::kTypeAnimator);
}

void UnregisterEngineClasses(sui::SObjectFactoryMgr& f) {
    // Each name is removed under the animator kind it was registered with.
    for (const wchar_t* name : {L"animatorSet", L"animatorPos", L"animatorFrame", L"animatorScale", L"animatorBezier"})
        f.UnregisterFactory(name, sui::kTypeAnimator);
    f.UnregisterFactory(L"gsimglist", sui::kTypeSkin);
    f.UnregisterFactory(L"animWidget", sui::kTypeWindow);
}

}  // namespace pageant
