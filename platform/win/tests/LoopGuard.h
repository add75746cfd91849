// Ends a test's message loop with a failure instead of hanging forever.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>

#include "platform/win/MessageLoop.h"

namespace win::testing {

// Each guard arms one 30-second timer for its lifetime and disarms it when destroyed.
class LoopGuard {
public:
    LoopGuard() : source_(g_timeout_source_new_seconds(30)) {
        g_source_set_callback(
            source_,
            [](gpointer) -> gboolean {
                ADD_FAILURE() << "the message loop did not end";
                // The quit code -999 marks a loop ended by the guard; G_SOURCE_REMOVE makes the
                // timer fire only once.
                PostQuitMessage(-999);
                return G_SOURCE_REMOVE;
            },
            nullptr, nullptr);
        // A null context attaches the timer to GLib's global default main context.
        g_source_attach(source_, nullptr);
    }
    // Destroying detaches the timer so it cannot fire after the test; unref drops the reference
    // the source was created with.
    ~LoopGuard() {
        g_source_destroy(source_);
        g_source_unref(source_);
    }
    // A copy would destroy and unref the same source twice.
    LoopGuard(const LoopGuard&) = delete;
    LoopGuard& operator=(const LoopGuard&) = delete;

private:
    GSource* source_;
};

}  // namespace win::testing
