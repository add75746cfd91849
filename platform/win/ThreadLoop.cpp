/*
 * Posts closures to the GLib main context that was the thread default when the ThreadLoop was
 * made. Post moves each task into a heap std::function that rides on a one-shot idle source, and
 * copies share that context through its reference count.
 */
#include "platform/win/ThreadLoop.h"

#include <glib.h>

#include <utility>

namespace win {
namespace {

// Returning G_SOURCE_REMOVE runs each task once; GLib then calls FreeTask on the wrapper.
gboolean RunTask(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

void FreeTask(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

ThreadLoop::ThreadLoop() : context_(g_main_context_ref_thread_default()) {}

ThreadLoop::~ThreadLoop() { g_main_context_unref(context_); }

ThreadLoop::ThreadLoop(const ThreadLoop& other) : context_(g_main_context_ref(other.context_)) {}

void ThreadLoop::Post(std::function<void()> task) const {
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, &RunTask, new std::function<void()>(std::move(task)), &FreeTask);
    g_source_attach(source, context_);
    g_source_unref(source);
}

}  // namespace win
