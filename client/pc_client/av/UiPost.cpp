/*
 * Queues work as a one-shot idle source on the calling thread's default GLib context. The heap
 * copy of the function is freed by the destroy callback.
 */
#include "av/UiPost.h"

#include <glib.h>

void PostToUiThread(std::function<void()> work)
{
    GMainContext* context = g_main_context_ref_thread_default();
    GSource* source = g_idle_source_new();
    g_source_set_callback(
        source,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            // Removing the source after one call makes the work run once.
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(work)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    g_source_attach(source, context);
    g_source_unref(source);
    g_main_context_unref(context);
}
