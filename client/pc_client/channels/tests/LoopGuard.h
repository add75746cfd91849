// Ends a test's message loop with a failure after a generous limit, instead
// of hanging, when the step it waits for never comes. The limit says nothing
// about speed.
#pragma once

#include "platform/win/MessageLoop.h"

#include <glib.h>
#include <gtest/gtest.h>

class LoopGuard {
public:
    // `what` says in the failure what never happened.
    explicit LoopGuard(const char* what) : m_source(g_timeout_source_new_seconds(60)) {
        g_source_set_callback(
            m_source,
            [](gpointer what) -> gboolean {
                ADD_FAILURE() << static_cast<const char*>(what);
                win::PostQuitMessage(-1);
                return G_SOURCE_REMOVE;
            },
            const_cast<char*>(what), nullptr);
        g_source_attach(m_source, nullptr);
    }
    ~LoopGuard() {
        g_source_destroy(m_source);
        g_source_unref(m_source);
    }
    LoopGuard(const LoopGuard&) = delete;
    LoopGuard& operator=(const LoopGuard&) = delete;

private:
    GSource* m_source;
};
