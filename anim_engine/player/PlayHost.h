// A host that plays gift packages headless: it runs the tasks animators post
// to it, and when an animation's end reaches it, it removes the window named
// "RootControl" on the animation's path, as the engine's host does. Tests,
// the package maker's check, benchmarks and fuzz targets use it.
#pragma once

#include <vector>

#include "platform/sui/HostWnd.h"

namespace pageant {

class PlayHost : public sui::SHostWnd {
public:
    // A host of the size with one scene window, "Scene_EX", filling it, and a
    // manual timeline.
    PlayHost(int width, int height);

    sui::SWindow* scene() const { return m_scene.get(); }
    bool OnEvent(sui::EventArgs& evt) override;
    // Ids of the windows whose animation ended, in order.
    const std::vector<int>& finished() const { return m_finished; }
    int stopEvents() const { return m_stopEvents; }

    // Runs every message waiting for this thread's windows.
    static void pumpMessages();

protected:
    std::int64_t HandleMessage(win::Message& msg) override;

private:
    sui::SWindowPtr m_scene;
    std::vector<int> m_finished;
    int m_stopEvents = 0;
};

}  // namespace pageant
