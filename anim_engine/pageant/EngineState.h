// The one engine of the process: its phase, thread, host window and the
// presenter of its frames, all behind one lock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "anim_engine/pageant/Pageant.h"
#include "platform/layered/FramePresenter.h"

namespace pageant {

enum class EnginePhase { NotStarted, Starting, Running, Ended };

struct EngineState {
    std::mutex mutex;
    std::condition_variable threadEnded;
    EnginePhase phase = EnginePhase::NotStarted;
    CAppPageant* handle = nullptr;
    std::thread thread;
    std::thread::id engineThread;
    bool threadDone = false;
    bool stopRequested = false;
    win::HWND host;
    std::wstring decoderName;
    std::wstring installRoot;
    // Bumped by every stop: a thread given up on no longer touches the state.
    unsigned generation = 0;
    std::unique_ptr<layered::FramePresenter> presenter;
    layered::FrameSink sink;
};

EngineState& Engine();

using PresenterFactory = std::function<std::unique_ptr<layered::FramePresenter>()>;

// Starts the engine of the installation at `installRoot` with frames going to
// a presenter `makePresenter` makes on the calling thread; the running
// handle when one runs.
CAppPageant* StartEngine(std::intptr_t instance, const PresenterFactory& makePresenter,
                         const std::wstring& installRoot);
// Stops the engine; `round` is the wait between checks of its thread.
void StopEngine(std::chrono::milliseconds round = std::chrono::milliseconds(1000),
                std::chrono::milliseconds limit = std::chrono::seconds(10));

// The engine thread's work, between start-up and shut-down.
void RunEngineThread();

// The generation the calling engine thread was started for; it changes the
// state only while that is still the engine's generation.
unsigned ServedGeneration();
void SetServedGeneration(unsigned generation);

// The installation root (ending in '/'): the folder above the one holding
// this library.
std::wstring EngineInstallRoot();

}  // namespace pageant
