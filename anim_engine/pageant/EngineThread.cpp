/*
 * Runs the engine thread's life: it builds an application with the default package, script module,
 * and animator and package managers, runs the host window's loop, then tears them down in order.
 * Every change to the shared state happens under its lock, and only while this thread's generation
 * is current.
 */
#include <memory>

#include "anim_engine/AnimatorPool.h"
#include "anim_engine/EngineClasses.h"
#include "anim_engine/PackagePassword.h"
#include "anim_engine/ResourcePoolMgr.h"
#include "anim_engine/pageant/EngineState.h"
#include "anim_engine/pageant/LuaScriptModule.h"
#include "anim_engine/pageant/MainDlg.h"
#include "platform/sui/Application.h"
#include "platform/sui/Log.h"
#include "platform/sui/ResProviderZip.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"

namespace pageant {

namespace {

// Whether this thread still serves the engine: a thread given up on by a
// stop must leave the state of a newer engine alone (the lock is held).
bool Serving(const EngineState& engine) { return engine.generation == ServedGeneration(); }

// Makes the host and runs its loop unless a stop came first.
void RunHost(EngineState& engine, const std::wstring& installRoot, const std::wstring& password) {
    layered::FrameSink sink;
    {
        std::lock_guard lock(engine.mutex);
        // A stop that arrives before the host exists means no window is made.
        if (engine.stopRequested || !Serving(engine)) return;
        sink = engine.sink;
    }
    auto host = std::make_shared<CMainDlg>(installRoot + L"prop/", password);
    host->setFrameSink(sink);
    // Runs when the window is destroyed: it clears the stored host and ends this thread's message
    // loop.
    host->setOnClosed([&engine] {
        {
            std::lock_guard lock(engine.mutex);
            if (Serving(engine)) engine.host = {};
        }
        win::PostQuitMessage(0);
    });
    if (!host->CreateHost()) {
        sui::LogLine("engine: its window cannot be made");
        return;
    }
    win::SendMessage(host->GetHwnd(), WM_INITDIALOG);
    bool run = false;
    {
        std::lock_guard lock(engine.mutex);
        // Checked again because a stop may have come while the window was being made; engine.host
        // is set only here, so an earlier stop had no window to post to.
        run = !engine.stopRequested && Serving(engine);
        if (run) {
            engine.host = host->GetHwnd();
            engine.phase = EnginePhase::Running;
        }
    }
    if (run)
        win::RunMessageLoop();
    else
        host->DestroyHost();
}

}  // namespace

void RunEngineThread() {
    auto& engine = Engine();
    std::wstring installRoot;
    {
        std::lock_guard lock(engine.mutex);
        // Set only by a thread still serving, and cleared the same way at the end.
        if (Serving(engine)) engine.decoderName = L"imgdecoder-png";
        installRoot = engine.installRoot;
    }
    const std::wstring password = PackagePassword();
    auto app = std::make_unique<sui::SApplication>(L"SOUIHOST");
    app->SetInstallRoot(installRoot);
    auto defaults = std::make_shared<sui::SResProviderZip>();
    bool hasDefaults = defaults->Init(installRoot + L"skin/auires.zip", win::WideToAnsi(password));
    if (!hasDefaults) sui::LogLine("engine: no default package; no gift will show");
    RegisterKitExtensions(app->GetFactoryMgr());
    if (hasDefaults) app->AddResProvider(defaults, L"uidef:xml_init");
    app->SetScriptModule(std::make_shared<LuaScriptModule>());
    // Both managers exist only while the host runs, so the host's plays find them through
    // getSingletonPtr on this thread.
    auto animatorPools = std::make_unique<SAnimatorPoolMgr>();
    auto packages = std::make_unique<SResourcePoolMgr>();
    RegisterAnimators(app->GetFactoryMgr());

    RunHost(engine, installRoot, password);

    // The factories go before the managers and the application they belong to are destroyed.
    UnregisterEngineClasses(app->GetFactoryMgr());
    app->GetFactoryMgr().UnregisterFactory(L"animator", sui::kTypeAnimator);
    animatorPools.reset();
    packages.reset();
    app.reset();
    std::lock_guard lock(engine.mutex);
    if (Serving(engine)) engine.decoderName.clear();
}

}  // namespace pageant
