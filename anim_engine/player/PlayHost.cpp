/*
 * Runs animations headless. The constructor makes the timeline manual and adds the scene before
 * CreateHost. OnEvent answers each EVT_ANI_STOP by recording and destroying the animation's
 * RootControl, and HandleMessage runs tasks posted as WM_HOST_TASK.
 */
#include "anim_engine/player/PlayHost.h"

#include <glib.h>

#include "anim_engine/AnimIds.h"
#include "anim_engine/AnimatorObj.h"
#include "anim_engine/HostTask.h"

namespace pageant {

PlayHost::PlayHost(int width, int height) : m_scene(std::make_shared<sui::SWindow>()) {
    SetManualTimeline(true);
    m_scene->SetName(L"Scene_EX");
    SetClientSize(width, height);
    InsertChild(m_scene);
    UpdateChildrenPosition();
    CreateHost();
}

bool PlayHost::OnEvent(sui::EventArgs& evt) {
    if (evt.id != EVT_ANI_STOP) return false;
    // Counted before the lookup, so a stop without a RootControl still shows in stopEvents but not
    // in finished.
    ++m_stopEvents;
    auto* set = dynamic_cast<IAnimatorObj*>(evt.sender);
    sui::SWindow* root = set ? set->findTargetByName(L"RootControl") : nullptr;
    if (!root) return true;
    m_finished.push_back(root->GetID());
    root->DestroyWindow();
    return true;
}

std::int64_t PlayHost::HandleMessage(win::Message& msg) {
    if (msg.message == WM_HOST_TASK) {
        RunHostTask(msg);
        return 0;
    }
    return SHostWnd::HandleMessage(msg);
}

void PlayHost::pumpMessages() {
    GMainContext* context = g_main_context_get_thread_default();
    if (!context) context = g_main_context_default();
    // Non-blocking iterations repeat until no source is ready, so the call never waits for new
    // events.
    while (g_main_context_iteration(context, FALSE)) {
    }
}

}  // namespace pageant
