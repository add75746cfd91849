// What the main frame tests share: the kit over the built installation's
// skins, an application context over a scratch installation folder, a
// request facade that records what the frame sends, and a main frame whose
// timers, updater start, message boxes and chat tips are recorded instead of
// run.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channels/RoomRequests.h"
#include "controls/ClientKit.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "files/tests/TestFolderName.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/ClientLayers.h"
#include "frame/ContextHost.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"
#include "platform/uikit/WindowWnd.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"
#include "webapi/WebsRecords.h"
#include "controls/tests/OffscreenClientKit.h"
#include "frame/tests/RoomSeams.h"

namespace mainfrmtest {

// Records the requests of the main frame; nothing reaches a service. The
// catalogue requests keep their callbacks so that a test can answer them.
class FrameSendMsg : public CAppSendMsg {
public:
    FrameSendMsg(IChannelHost& channelHost, IWebsContext& websContext) : CAppSendMsg(channelHost, websContext) {}

    // Each request is only counted or stored; the comma expression reports success without sending
    // anything.
    bool sendLoginHeartBeat() override { return ++loginBeats, true; }
    bool sendRoomHeartBeat() override { return ++roomBeats, true; }
    bool sendJoinRoom(_msg_join_room_req request) override { return joins.push_back(request), true; }
    bool sendUserList(_msg_user_list_req) override { return ++userLists, true; }
    bool sendTrackList(_msg_track_list_req) override { return ++trackLists, true; }
    bool sendSiegeList(_msg_siege_list_req) override { return ++siegeLists, true; }
    void closeRoom() override { ++roomCloses; }
    bool connectRoom(const char*, unsigned short) override { return ++roomConnects, true; }
    // Returns the number of connectRoom calls, so each new connection yields a different value.
    std::uint64_t roomConnection() const override { return static_cast<std::uint64_t>(roomConnects); }
    // Answers inside the call with `roomReply` when it is set.
    void requestRoomService(int, bool, std::wstring, int, RecordCallback<_msg_room_service_resp> callback) override {
        if (!roomReply) return;
        auto* record = new _msg_room_service_resp(*roomReply);
        callback(record);
        delete record;
    }
    void closeLogin() override { ++loginCloses; }
    void requestInitResConf(RecordCallback<_msg_init_res_conf_resp>) override { ++initResConfs; }
    // Only this callback is kept, in propReply, for a test to answer; the other catalogue requests
    // are recorded as "<kind> <version>" and never answered.
    void requestPropItems(int version, RecordCallback<_msg_prop_data_resp> callback) override {
        catalogueRequests.push_back(L"prop " + std::to_wstring(version));
        propReply = std::move(callback);
    }
    void requestSealItems(int version, RecordCallback<_msg_seal_data_resp>) override {
        catalogueRequests.push_back(L"seal " + std::to_wstring(version));
    }
    void requestLevelItems(int version, RecordCallback<_msg_level_items_resp>) override {
        catalogueRequests.push_back(L"level " + std::to_wstring(version));
    }
    void requestFlowerItems(int version, RecordCallback<_msg_flower_items_resp>) override {
        catalogueRequests.push_back(L"flower " + std::to_wstring(version));
    }
    void requestLimitsItems(int version, RecordCallback<_msg_limits_items_resp>) override {
        catalogueRequests.push_back(L"limits " + std::to_wstring(version));
    }
    void requestEmotionItems(int version, RecordCallback<_msg_emotion_items_resp>) override {
        catalogueRequests.push_back(L"emotion " + std::to_wstring(version));
    }
    void requestJoinRoomUserItems(int version, RecordCallback<_msg_join_room_user_resp>) override {
        catalogueRequests.push_back(L"joinroom " + std::to_wstring(version));
    }

    int loginBeats = 0;
    int roomBeats = 0;
    int userLists = 0;
    int trackLists = 0;
    int siegeLists = 0;
    int roomCloses = 0;
    int roomConnects = 0;
    std::optional<_msg_room_service_resp> roomReply;
    int loginCloses = 0;
    int initResConfs = 0;
    std::vector<_msg_join_room_req> joins;
    std::vector<std::wstring> catalogueRequests;
    RecordCallback<_msg_prop_data_resp> propReply;
};

class TestLayers : public CClientLayers {
public:
    explicit TestLayers(CAppContext& context) : CClientLayers(context), m_host(context) {}
    // The same CContextHost serves as both the channel host and the web context.
    CAppSendMsg* createSendMsg() override { return new FrameSendMsg(m_host, m_host); }
    // The audio/video model answers only when the test says so.
    std::shared_ptr<CAppAvModel> createAvModel() override {
        // The audio/video model and the popup manager write to one shared journal, so tests can
        // check the order of their calls together.
        return std::make_shared<roomtest::RecordingAvModel>(journal);
    }

    CAppPopupMgr* createPopupMgr() override { return new roomtest::RecordingPopupMgr(journal); }

    roomtest::Journal journal;

private:
    CContextHost m_host;
};

// Calls every handler through the frame's dispatch and records which ran.
class TestMainFrm : public CWndMainFrm {
public:
    using CWndMainFrm::CWndMainFrm;

// Defines one override per handler named by CORVINA_MAIN_FRAME_HANDLERS. Each records the message
// in handled_messages and then runs the frame's handler, so dispatch itself is left unchanged.
#define MAINFRMTEST_RECORD(message, handler)                                           \
    LRESULT handler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled) override { \
        handled_messages.push_back(uMsg);                                              \
        return CWndMainFrm::handler(uMsg, wParam, lParam, handled);                    \
    }
    CORVINA_MAIN_FRAME_HANDLERS(MAINFRMTEST_RECORD)
#undef MAINFRMTEST_RECORD

    bool startTimer(std::uintptr_t id, unsigned milliseconds) override {
        // Maps each id to its interval; starting a running timer again overwrites that interval.
        timers[id] = milliseconds;
        return true;
    }
    // Reports success only when the id was running, so stopping a timer twice returns false.
    bool stopTimer(std::uintptr_t id) override { return timers.erase(id) == 1; }
    bool startUpdater(const std::wstring& updaterPath) override {
        updaterStarts.push_back(updaterPath);
        // Tests set updaterStarts_succeed to false to make the start fail; the path is recorded
        // either way.
        return updaterStarts_succeed;
    }
    void endClientProcesses() override { ++processEnds; }
    int showToolTip(ui::HWND, const std::wstring& text) override {
        boxes.push_back(text);
        return 1;
    }
    void showChatTip(const std::wstring& text) override { chatTips.push_back(text); }
    // Tests set hallMaker to supply their own hall; when it is empty, the frame builds its usual
    // hall.
    CWndHall* newHall() override { return hallMaker ? hallMaker() : CWndMainFrm::newHall(); }

    // Makes the hall createHall opens; the real one when empty.
    std::function<CWndHall*()> hallMaker;
    std::vector<UINT> handled_messages;
    std::map<std::uintptr_t, unsigned> timers;
    std::vector<std::wstring> updaterStarts;
    bool updaterStarts_succeed = true;
    int processEnds = 0;
    std::vector<std::wstring> boxes;
    std::vector<std::wstring> chatTips;
};

// The frame's window over a scratch installation: config/ exists and starts
// empty, so every setting is at its default.
class MainFrmTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";

        // The test name and process id make the folder unique, and the earlier remove_all clears
        // whatever an aborted run left behind.
        installRoot =
            std::filesystem::temp_directory_path() / ("mainfrm_" + TestFolderName() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(installRoot);
        std::filesystem::create_directories(installRoot / "config");
        layers = std::make_unique<TestLayers>(context);
        startFrame();
    }

    // The context over installRoot with `layers`, and the frame's hidden window.
    void startFrame() {
        context.init(win::Utf8ToWide(installRoot.string() + "/"), layers.get());
        // The cast holds because TestLayers creates the facade as a FrameSendMsg.
        sendMsg = static_cast<FrameSendMsg*>(context.m_pSendMsg);

        frame = std::make_unique<TestMainFrm>(context);
        // When creation fails, the skin error is streamed, which shows why the window could not be
        // built.
        ASSERT_TRUE(frame->Create({}, L"Main", ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0))
            << win::WideToUtf8(frame->GetSkinError());
        frame->ShowWindow(false);
    }

    void TearDown() override {
        // The frame is destroyed before its installation folder is removed.
        frame.reset();
        std::filesystem::remove_all(installRoot);
    }

    ui::LRESULT send(ui::UINT message, ui::WPARAM wParam = 0, ui::LPARAM lParam = 0, win::Payload payload = {}) {
        // SendMessage runs the handler before returning, so results are visible on the next line.
        return win::SendMessage(frame->GetHWND(), message, wParam, lParam, std::move(payload));
    }

    // Puts the signed-in user into room `roomid`, listed with the others.
    void enterRoom(int roomid, int signedInId, const std::vector<int>& others) {
        context.getCurrentUser()->setUserId(signedInId);
        const auto room = context.getCurrentRoom();
        room->setRoomId(roomid);
        auto self = std::make_shared<CUserObj>();
        self->setUserId(signedInId);
        room->addUser(signedInId, self);
        for (int id : others) {
            auto user = std::make_shared<CUserObj>();
            user->setUserId(id);
            user->setUserName(L"user" + std::to_wstring(id));
            room->addUser(id, user);
        }
    }

    // The cast holds because TestLayers creates a RecordingAvModel.
    roomtest::RecordingAvModel& av() { return static_cast<roomtest::RecordingAvModel&>(*context.getAvModel()); }

    std::filesystem::path installRoot;
    std::unique_ptr<TestLayers> layers;
    // Declared after layers, so the context is destroyed before the layers it was initialised
    // with; frame is declared last and is destroyed first.
    CAppContext context;
    FrameSendMsg* sendMsg = nullptr;
    std::unique_ptr<TestMainFrm> frame;
};

}  // namespace mainfrmtest
