// The gift animation engine's entry points (libPageant). The engine runs on a
// thread of its own; the handle's members only post to it and never block.
#pragma once

#include <cstdint>

#include "anim_engine/pageant/PlayPropMsg.h"
#include "platform/win/WindowTypes.h"

#define PAGEANT_API __attribute__((visibility("default")))

class PAGEANT_API CAppPageant {
public:
    CAppPageant(win::HWND owner, std::intptr_t instance);
    CAppPageant(const CAppPageant&) = default;
    ~CAppPageant();
    CAppPageant& operator=(const CAppPageant& other);

    // Moves the engine's window over `follow` (its recorded screen place).
    void setPos(win::HWND follow);
    void setSyscommand(unsigned command);
    // Copies the request; the caller keeps its own record.
    void animProp(const _msg_play_prop* prop);
    // The engine thread's body: only the engine thread calls it.
    void init();

    win::HWND m_owner;
    std::intptr_t m_instance;
};

// Starts the engine thread and returns its handle at once; a second call
// while the engine runs returns the running handle. Call it on the UI thread:
// the overlay that shows the engine's frames belongs to that thread.
extern "C" PAGEANT_API CAppPageant* InitPageant(std::intptr_t instance);
// Closes the engine and waits for its thread; on the UI thread, not on the
// engine's. Afterwards the handle is gone and calls are dropped.
extern "C" PAGEANT_API void DestoryPageant();
