/*
 * Starts and stops the process's single engine thread under the state's lock. Each start hands the
 * thread the current generation, and each clear bumps it, so a thread that was given up on finds a
 * newer generation and leaves the state alone. Stop asks the host window to close and waits in
 * rounds up to a limit. It then joins a finished thread or detaches a stuck one, and destroys the
 * presenter outside the lock.
 */
#include <dlfcn.h>

#include "anim_engine/pageant/EngineState.h"
#include "platform/sui/Log.h"
#include "platform/sui/SuiTypes.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"

namespace pageant {

EngineState& Engine() {
    // Never destroyed: an engine thread left behind may still end after exit
    // has begun.
    static EngineState* state = new EngineState;
    return *state;
}

std::wstring EngineInstallRoot() {
    Dl_info info{};
    // Empty when the library holding this function cannot be located.
    if (!dladdr(reinterpret_cast<void*>(&EngineInstallRoot), &info) || !info.dli_fname) return {};
    return win::InstallRootOf(win::Utf8ToWide(info.dli_fname));
}

namespace {

thread_local unsigned t_servedGeneration = 0;

}  // namespace

unsigned ServedGeneration() { return t_servedGeneration; }

void SetServedGeneration(unsigned generation) { t_servedGeneration = generation; }

namespace {

// Runs on the new thread with its own copy of the handle; only while still serving does it mark
// the engine ended and wake a waiting stop.
void EngineThreadProc(CAppPageant handle, unsigned generation) {
    SetServedGeneration(generation);
    handle.init();
    auto& engine = Engine();
    std::lock_guard lock(engine.mutex);
    if (engine.generation != generation) return;
    engine.threadDone = true;
    engine.phase = EnginePhase::Ended;
    engine.host = {};
    engine.threadEnded.notify_all();
}

// Takes what a stopped or ended engine left: its thread, handle and
// presenter. The presenter goes on the calling (UI) thread.
std::unique_ptr<layered::FramePresenter> ClearLocked(EngineState& engine, bool threadDone) {
    // A thread not known to be done is detached, so the caller never blocks on it.
    if (engine.thread.joinable()) {
        if (threadDone)
            engine.thread.join();
        else
            engine.thread.detach();
    }
    ++engine.generation;
    delete engine.handle;
    engine.handle = nullptr;
    engine.host = {};
    engine.engineThread = {};
    engine.phase = EnginePhase::NotStarted;
    engine.sink = {};
    // Handed back so the caller can destroy it after releasing the lock.
    return std::move(engine.presenter);
}

}  // namespace

CAppPageant* StartEngine(std::intptr_t instance, const PresenterFactory& makePresenter,
                         const std::wstring& installRoot) {
    auto& engine = Engine();
    std::unique_lock lock(engine.mutex);
    // A start while the engine is starting or running returns the same handle.
    if (engine.phase == EnginePhase::Starting || engine.phase == EnginePhase::Running) return engine.handle;
    std::unique_ptr<layered::FramePresenter> old;
    if (engine.phase == EnginePhase::Ended) old = ClearLocked(engine, engine.threadDone);
    // No window of this system is "active": the overlay belongs to no owner.
    engine.handle = new CAppPageant(win::HWND(), instance);
    engine.presenter = makePresenter ? makePresenter() : nullptr;
    engine.sink = engine.presenter ? engine.presenter->sink() : layered::FrameSink();
    engine.installRoot = installRoot;
    engine.phase = EnginePhase::Starting;
    engine.stopRequested = false;
    engine.threadDone = false;
    engine.thread = std::thread(EngineThreadProc, *engine.handle, engine.generation);
    engine.engineThread = engine.thread.get_id();
    return engine.handle;
}

void StopEngine(std::chrono::milliseconds round, std::chrono::milliseconds limit) {
    auto& engine = Engine();
    std::unique_lock lock(engine.mutex);
    if (engine.phase == EnginePhase::NotStarted) return;
    // Waiting here for this very thread to end could never succeed.
    if (std::this_thread::get_id() == engine.engineThread) {
        sui::LogLine("engine: stop refused on the engine's own thread");
        return;
    }
    engine.stopRequested = true;
    win::HWND host = engine.host;
    lock.unlock();
    // Posted, not sent: an engine that hangs must not hold the caller past
    // the limit.
    if (host) win::PostMessage(host, sui::WM_CLOSE);
    lock.lock();
    std::chrono::milliseconds waited{0};
    // With the defaults of a 1000 ms round and a 10 s limit, it gives up after ten timed-out
    // rounds, about ten seconds.
    while (!engine.threadEnded.wait_for(lock, round, [&] { return engine.threadDone; })) {
        waited += round;
        if (waited >= limit) {
            sui::LogLine("engine: its thread did not end in time; left behind");
            break;
        }
        sui::LogLine("engine: still waiting for its thread to end");
    }
    auto presenter = ClearLocked(engine, engine.threadDone);
    lock.unlock();
    presenter.reset();
}

}  // namespace pageant
