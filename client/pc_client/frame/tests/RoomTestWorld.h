// A signed-in user in a room of the installed configuration, with a request
// facade that records what would go to the room service and a host that
// stands in for the chat tips, the video panes and the gift popups.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "files/tests/TestFolderName.h"
#include "facade/AppSendMsg.h"
#include "frame/ClientLayers.h"
#include "frame/ContextHost.h"
#include "frame/RoomActionHost.h"
#include "controls/tests/OffscreenClientKit.h"

namespace roomtest {

// Replaces each of seven room requests with a recorder: the request is kept by value in its vector
// and the call reports success, so nothing leaves the process.
class RecordingSendMsg : public CAppSendMsg {
public:
    using CAppSendMsg::CAppSendMsg;
    // The comma expression records the request first and then yields true.
    bool sendChatMsg(_msg_chat_msg_req r) override { return chats.push_back(r), true; }
    bool sendSendProp(_msg_send_prop_req r) override { return gifts.push_back(r), true; }
    bool sendSendMass(_msg_send_mass_req r) override { return masses.push_back(r), true; }
    bool sendRoomMic(_msg_room_mic_req r) override { return mics.push_back(r), true; }
    bool sendForceMicUp(_msg_force_mic_up_req r) override { return forced.push_back(r), true; }
    bool sendAddRoomManager(_msg_add_room_manager_req r) override { return managersAdded.push_back(r), true; }
    bool sendDelRoomManager(_msg_del_room_manager_req r) override { return managersRemoved.push_back(r), true; }
    // Counts the recorded requests of all seven kinds together.
    size_t total() const {
        return chats.size() + gifts.size() + masses.size() + mics.size() + forced.size() + managersAdded.size() +
               managersRemoved.size();
    }

    std::vector<_msg_chat_msg_req> chats;
    std::vector<_msg_send_prop_req> gifts;
    std::vector<_msg_send_mass_req> masses;
    std::vector<_msg_room_mic_req> mics;
    std::vector<_msg_force_mic_up_req> forced;
    std::vector<_msg_add_room_manager_req> managersAdded;
    std::vector<_msg_del_room_manager_req> managersRemoved;
};

// Makes the context's request facade a RecordingSendMsg; the cast in RoomWorld::SetUp holds only
// because createSendMsg returns that type.
class RecordingLayers : public CClientLayers {
public:
    explicit RecordingLayers(CAppContext& context) : CClientLayers(context), m_host(context) {}
    // The same host is passed for both of the facade's host parameters.
    CAppSendMsg* createSendMsg() override { return new RecordingSendMsg(m_host, m_host); }

private:
    CContextHost m_host;
};

// Stands in for the room's screen: tips and opened grid windows are recorded, and mic windows,
// grid contents, mass selection, cursor and prompt answer come from public fields that tests set.
class FakeHost : public IRoomActionHost {
public:
    explicit FakeHost(CAppContext& context) : m_context(context) { micWindows.fill(0); }
    CAppContext& context() override { return m_context; }
    void showLimitsTip(const std::wstring& text) override { tips.push_back(text); }
    // Only windows 0 to 5 exist; any other index, such as 6 or -1, gives -1.
    int micWindowUser(int window) const override {
        return window >= 0 && window < 6 ? micWindows[static_cast<size_t>(window)] : -1;
    }
    // A user's mic order is used as the window index; a user not found in the room gives -1.
    int micWindowUserOf(int userId) const override {
        auto user = m_context.getCurrentRoom()->findUser(userId);
        return user ? micWindowUser(user->getMicOrders()) : -1;
    }
    bool gridWindowShows(int userId) const override { return grid.count(userId) > 0; }
    void openGridWindow(std::shared_ptr<CUserObj> user) override { opened.push_back(user->getUserId()); }
    std::vector<int> getMassSelection() const override { return massSelection; }
    // Records how many persons the prompt was for and gives promptAnswer, 1 unless a test changes
    // it.
    int showGiftPrompt(const _tagPropItems&, int, int persons) override {
        promptedPersons = persons;
        return promptAnswer;
    }
    ui::Point cursorInHall() const override { return cursor; }
    // The tag is kept as an int; hiding the button sets it back to -1.
    void showRunButtonAt(const ui::Rect&, uintptr_t tag) override { runButtonTag = static_cast<int>(tag); }
    void hideRunButton() override { runButtonTag = -1; }

    std::vector<std::wstring> tips;
    std::array<int, 6> micWindows{};
    std::set<int> grid;
    std::vector<int> opened;
    std::vector<int> massSelection;
    int promptAnswer = 1;
    int promptedPersons = 0;
    ui::Point cursor;
    int runButtonTag = -1;

private:
    CAppContext& m_context;
};

// Plan for RoomWorld::addUser: fields left out default to level 1 and 0 for the rest, and mic 4
// also queues the user.
struct NewUser {
    int id;
    std::wstring name;
    int level = 1;
    int depot = 0;
    int host = 0;
    int mic = 0;
    int micOrder = 0;
};

// The signed-in user is 10001; the room is 8003, owned by 10000.
class RoomWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT names the built installation";
        ::setenv("XDG_DATA_HOME", (std::string(::testing::TempDir()) + TestFolderName()).c_str(), 1);
        // XDG_DATA_HOME points at a folder under the test's temporary directory before the context
        // is set up.
        context.init(kittest::InstalledRoot().wstring() + L"/", &layers);
        self = context.getCurrentUser();
        room = context.getCurrentRoom();
        self->setUserId(10001);
        self->setUserName(L"我自己");
        self->setUserLevel(1);
        self->setUserToken(L"token-10001");
        room->setRoomId(8003);
        room->setOwnerId(10000);
        room->addUser(10001, self);
        // Valid only because RecordingLayers created the facade.
        send = static_cast<RecordingSendMsg*>(context.m_pSendMsg);
    }

    std::shared_ptr<CUserObj> addUser(const NewUser& plan) {
        auto user = std::make_shared<CUserObj>();
        user->setUserId(plan.id);
        user->setUserName(plan.name);
        user->setUserLevel(plan.level);
        user->setUserDepot(plan.depot);
        user->setUserHost(plan.host);
        user->setMicStatus(plan.mic);
        user->setMicOrders(plan.micOrder);
        room->addUser(plan.id, user);
        // Only mic status 4 also places the user in the room's mic queue.
        if (plan.mic == 4) room->addMicQueue(plan.id, user);
        return user;
    }

    // The signed-in user as a vice owner of host group 201, who may do
    // everything to ordinary users.
    void makeSelfManager() {
        self->setUserHost(201);
        self->setRoomVice(true);
    }

    // The context's clock reads this value through the lambda below, so a test can move time by
    // assigning to now.
    int64_t now = 1000;
    // The layers outlive the context, which only keeps a reference to them.
    RecordingLayers layers{context};
    CAppContext context{[this] { return now; }};
    std::shared_ptr<CUserObj> self;
    std::shared_ptr<CRoomObj> room;
    RecordingSendMsg* send = nullptr;
    // Declared after the context, so the context is constructed before the host takes its
    // reference.
    FakeHost host{context};
};

}  // namespace roomtest
