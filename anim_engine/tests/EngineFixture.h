// An engine on the test's thread: the kit application on a hand-driven clock
// with the engine's classes, the engine's managers and a play host.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "anim_engine/AnimIds.h"
#include "anim_engine/AnimWidget.h"
#include "anim_engine/AnimatorPool.h"
#include "anim_engine/EngineClasses.h"
#include "anim_engine/ResourcePoolMgr.h"
#include "anim_engine/player/PlayHost.h"
#include "platform/sui/Application.h"

namespace pageant::test {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        app.SetClock(clock);
        RegisterKitExtensions(app.GetFactoryMgr());
        RegisterAnimators(app.GetFactoryMgr());
    }

    // A widget made from `xml` (an animWidget element) in the scene.
    SAnimWidget* Widget(const char* xml) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(xml));
        auto widget = std::make_shared<SAnimWidget>();
        host->scene()->InsertChild(widget);
        widget->InitFromXml(doc.first_child());
        host->scene()->UpdateChildrenPosition();
        return widget.get();
    }

    // Advances the clock and ticks `n` times, running posted tasks after each.
    void Tick(int n = 1, int ms = 50) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(ms);
            host->TickTimeline();
            PlayHost::pumpMessages();
        }
    }

    sui::SApplication app;
    std::shared_ptr<sui::ManualClock> clock = std::make_shared<sui::ManualClock>();
    SAnimatorPoolMgr animatorPools;
    SResourcePoolMgr packages;
    std::shared_ptr<PlayHost> host = std::make_shared<PlayHost>(400, 300);
};

}  // namespace pageant::test
