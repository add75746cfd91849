// The room administration windows against the local room and web services:
// the chat input kit's signed-in demo user with his room channel, the web
// service the client's configuration names, any room request type awaited
// in the service's journal, and a modal window driven from inside its own
// loop.
#pragma once

#include <glib.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "WebService.h"
#include "config/AppConfig.h"
#include "frame/tests/ChatInputKit.h"

namespace roomadmin {

using namespace chatinput;

class RoomAdminTest : public ChatInputTest {
protected:
    void SetUp() override {
        ChatInputTest::SetUp();
        if (HasFatalFailure()) return;
        web.start();
        context->m_pConfig->setAppUrl(win::Utf8ToWide(web.url()));
    }
    void TearDown() override {
        ChatInputTest::TearDown();
        web.stop();
    }

    // The web requests of `type` received so far, their data in order.
    std::vector<Json::Value> webRequests(const std::string& type) const {
        std::vector<Json::Value> found;
        for (const webservice::WebRequest& request : web.requests()) {
            if (request.type == type) found.push_back(request.data);
        }
        return found;
    }

    // The next request of `type` that reached the room service after the
    // previous one this fixture took.
    std::optional<Json::Value> nextRequest(const std::string& type, std::chrono::milliseconds wait = kWait) {
        const auto request = running->journal().waitForRequest(type, wait, m_from);
        if (!request) return std::nullopt;
        m_from = request->sequence + 1;
        return request->data;
    }
    bool nothingSent(const std::string& type) { return !nextRequest(type, kQuiet); }

    // The signed-in user's part of every room request.
    Json::Value ownPart() const {
        Json::Value data;
        data["roomid"] = kOpenRoom;
        data["userid"] = kDemoUser;
        data["usertoken"] = token;
        return data;
    }

    // A user of the client's room model.
    std::shared_ptr<CUserObj> addRoomUser(int id, const std::wstring& name) {
        auto user = std::make_shared<CUserObj>();
        user->setUserId(id);
        user->setUserName(name);
        context->getCurrentRoom()->addUser(id, user);
        return user;
    }

    webservice::WebService web{webservice::WebServiceOptions{CORVINA_WEB_DEMO_FILE, {}, 0}};

private:
    std::size_t m_from = 0;
};

// Runs `window` modally with no owner; `act` runs once inside the modal
// loop, after the layout is ready. The modal result.
template <class Window>
ui::UINT RunModalWith(Window& window, std::function<void(Window&)> act) {
    struct Step {
        Window* window;
        std::function<void(Window&)> act;
    } step{&window, std::move(act)};
    return window.runModal({}, [&] {
        g_idle_add(
            [](gpointer data) -> gboolean {
                auto* s = static_cast<Step*>(data);
                // The layout is ready, "windowinit" handled, before the act.
                s->window->GetPaintManager().UpdateLayout();
                s->act(*s->window);
                return G_SOURCE_REMOVE;
            },
            &step);
    });
}

}  // namespace roomadmin
