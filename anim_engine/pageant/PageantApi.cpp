/*
 * Exported handle members and entry points. Each member takes the engine's mutex and posts a
 * message to the engine's host window, and drops the call when no host is live. init runs the
 * engine loop on a GLib context of its own, and the entry points start and stop the engine thread.
 */
#include <glib.h>

#include "anim_engine/pageant/EngineState.h"
#include "platform/sui/Log.h"
#include "platform/win/Window.h"

CAppPageant::CAppPageant(win::HWND owner, std::intptr_t instance) : m_owner(owner), m_instance(instance) {}

CAppPageant::~CAppPageant() = default;

CAppPageant& CAppPageant::operator=(const CAppPageant& other) {
    m_owner = other.m_owner;
    m_instance = other.m_instance;
    return *this;
}

void CAppPageant::setPos(win::HWND follow) {
    auto& engine = pageant::Engine();
    std::lock_guard lock(engine.mutex);
    // The check and the post happen under the engine's lock, so a call made before a start or
    // after a stop is dropped.
    if (engine.host) win::PostMessage(engine.host, pageant::WM_ANIM_SETPOS, follow.id());
}

void CAppPageant::setSyscommand(unsigned command) {
    auto& engine = pageant::Engine();
    std::lock_guard lock(engine.mutex);
    if (engine.host) win::PostMessage(engine.host, pageant::WM_SYSCOMMAND, command);
}

void CAppPageant::animProp(const _msg_play_prop* prop) {
    if (!prop) return;
    auto& engine = pageant::Engine();
    std::lock_guard lock(engine.mutex);
    if (!engine.host) return;
    // A post that fails frees the copy with its payload.
    win::PostMessage(engine.host, pageant::WM_ANIM_PLAYPROP, 0, 0, win::Payload::Make<_msg_play_prop>(*prop));
}

void CAppPageant::init() {
    // The engine's windows and timers are served by a context of its own,
    // never by the caller's.
    GMainContext* context = g_main_context_new();
    // The context is pushed before the loop runs so the sources it creates attach here, and it is
    // popped before the unref.
    g_main_context_push_thread_default(context);
    pageant::RunEngineThread();
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
}

extern "C" CAppPageant* InitPageant(std::intptr_t instance) {
    return pageant::StartEngine(instance, &layered::MakeOverlayPresenter, pageant::EngineInstallRoot());
}

extern "C" void DestoryPageant() { pageant::StopEngine(); }
