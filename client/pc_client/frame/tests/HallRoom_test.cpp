// The hall window's way into and out of a room, offscreen, with the
// audio/video model, the request facade and the room's other parts recorded:
// the entry chain and its failures, reconnecting, exiting, superseded
// attempts and the room timers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/LaunchQueue.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "files/tests/TestFolderName.h"
#include "facade/AppSendMsg.h"
#include "frame/ClientLayers.h"
#include "frame/ContextHost.h"
#include "frame/WndHall.h"
#include "controls/tests/OffscreenClientKit.h"
#include "frame/tests/ClosedHall.h"
#include "frame/tests/RoomSeams.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"
#include "webapi/WebsRecords.h"

namespace {

using roomtest::Journal;
using roomtest::Only;

// Answers the room-service request inside the call, as the web client does,
// with the reply the test set (none: the reply never comes).
class RoomSendMsg : public CAppSendMsg {
public:
    // Holds the journal by reference, so the journal must outlive this object; the fixture
    // declares it first for that reason.
    RoomSendMsg(CContextHost& host, Journal& journal) : CAppSendMsg(host, host), m_journal(journal) {}

    void closeRoom() override { m_journal.push_back("send.closeRoom"); }
    // Records the host and port and returns `connects`, so a test that clears `connects` makes the
    // room channel's connection fail.
    bool connectRoom(const char* host, unsigned short port) override {
        m_journal.push_back("send.connectRoom " + std::string(host) + " " + std::to_string(port));
        return connects;
    }
    bool sendExitRoom(_msg_exit_room_req request) override {
        m_journal.push_back("send.exitRoom " + std::to_string(request.roomid) + " " + std::to_string(request.userid));
        return true;
    }
    // The online flag is journaled as 1 or 0 and the token in UTF-8. With no `reply` set, the
    // callback is never called, which models a reply that never arrives. Otherwise a heap copy is
    // handed to the callback and deleted as soon as it returns, so the code under test must not
    // keep that pointer.
    void requestRoomService(int userid, bool online, std::wstring usertoken, int roomid,
                            RecordCallback<_msg_room_service_resp> callback) override {
        m_journal.push_back("send.requestRoomService " + std::to_string(userid) + " " + std::to_string(online) + " " +
                            win::WideToUtf8(usertoken) + " " + std::to_string(roomid));
        if (!reply) return;
        auto* record = new _msg_room_service_resp(*reply);
        callback(record);
        delete record;
    }

    // The answer for every later request until a test changes it; it is not cleared after use.
    std::optional<_msg_room_service_resp> reply;
    bool connects = true;

private:
    Journal& m_journal;
};

// Makes the context's audio/video model a recording one on the same journal; the fixture's `av()`
// casts to that type and relies on this override.
class RoomLayers : public CClientLayers {
public:
    RoomLayers(CAppContext& context, Journal& journal) : CClientLayers(context), m_journal(journal) {}
    std::shared_ptr<CAppAvModel> createAvModel() override {
        return std::make_shared<roomtest::RecordingAvModel>(m_journal);
    }

private:
    Journal& m_journal;
};

// Timers, messages, the hint and the fonts go to the journal.
class RoomHall : public CWndHall {
public:
    RoomHall(CAppContext& context, Journal& journal) : CWndHall(context), m_journal(journal) {}

    // Collects the texts that would be shown to the user, so tests can compare them with the
    // expected failure text.
    std::vector<std::wstring> messages;
    // The face names reported as installed; the font test replaces this list before entering a
    // room.
    std::vector<std::wstring> fonts{L"WenQuanYi Micro Hei"};

protected:
    // No real timer is started, so nothing ever fires; tests deliver `WM_TIMER` themselves when
    // they need a tick.
    void startHallTimer(ui::WPARAM id, ui::UINT milliseconds) override {
        m_journal.push_back("timer.start " + std::to_string(id) + " " + std::to_string(milliseconds));
    }
    void stopHallTimer(ui::WPARAM id) override { m_journal.push_back("timer.stop " + std::to_string(id)); }
    std::vector<std::wstring> installedFontNames() const override { return fonts; }
    void showRoomHint() override { m_journal.push_back("hint.show"); }
    void closeRoomHint() override { m_journal.push_back("hint.close"); }
    void showMessage(const std::wstring& text) override { messages.push_back(text); }

private:
    Journal& m_journal;
};

_msg_room_service_resp Reply(int roomid) {
    _msg_room_service_resp reply;
    reply.barsid = 3;
    reply.navsid = 4;
    reply.roomid = roomid;
    reply.roomport = 9601;
    reply.roomhost = L"127.0.0.1";
    reply.appkey = L"room-key";
    reply.roomimgs = L"room8001.png";
    return reply;
}

class HallRoom : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        // The folder name joins the test's name and the process id, and any leftover from an
        // earlier run is removed first.
        installRoot = std::filesystem::temp_directory_path() /
                      ("hallroom_" + TestFolderName() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(installRoot);
        std::filesystem::create_directories(installRoot / "config");
        layers = std::make_unique<RoomLayers>(context, journal);
        context.init(win::Utf8ToWide(installRoot.string() + "/"), layers.get());
        // The recording parts take the places of those the layers made.
        layers->destroySendMsg(std::exchange(context.m_pSendMsg, &sendMsg));
        layers->destroyItems(std::exchange(context.m_pItems, &items));
        layers->destroyVideo(std::exchange(context.m_pVideo, &video));
        layers->destroyChatMessage(std::exchange(context.m_pChatMessage, &chat));
        // This user id, name and token reappear in the journaled room-service request and
        // audio/video login lines.
        const auto user = context.getCurrentUser();
        user->setUserId(10002);
        user->setUserName(L"小红");
        user->setUserToken(L"tok");
        ASSERT_TRUE(hall.Create(ui::HWND(), CWndHall::kCaption, ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0));
        // Pumping handles the window's creation messages, and the journal is then cleared so each
        // test sees only its own steps.
        uitest::Pump();
        journal.clear();
    }

    // The hall is closed first, then the context's pointers to the fixture's recording members are
    // cleared before those members and the context are destroyed.
    void TearDown() override {
        frametest::CloseHallAndTakeItsQuit(hall);
        context.m_pSendMsg = nullptr;
        context.m_pItems = nullptr;
        context.m_pVideo = nullptr;
        context.m_pChatMessage = nullptr;
        std::filesystem::remove_all(installRoot);
    }

    // Valid only because `RoomLayers` makes every audio/video model a `RecordingAvModel`.
    roomtest::RecordingAvModel& av() { return static_cast<roomtest::RecordingAvModel&>(*context.getAvModel()); }
    CRoomObj& room() { return *context.getCurrentRoom(); }
    // Keeps only the entry chain's entries: channel calls, audio/video login and logout, the hint
    // and the clearing of items.
    Journal chain() { return Only(journal, {"send.", "av.loginRoom", "av.logoutRoom", "hint.", "items.clear"}); }
    bool roomPageShown() const { return hall.isRoomPageShown(); }

    // Enters room `roomId` up to the room channel's connection.
    void enterConnected(int roomId) {
        sendMsg.reply = Reply(roomId);
        hall.enterRoom(roomId, false);
        av().answer(0);
        av().answer(0);
    }

    std::filesystem::path installRoot;
    // Declared first and so destroyed last, after every recorder that writes to it.
    Journal journal;
    // Made before the context and gone after it: the context's release uses them.
    std::unique_ptr<RoomLayers> layers;
    CAppContext context;
    // Wraps the context; the request facade is built on it.
    CContextHost host{context};
    RoomSendMsg sendMsg{host, journal};
    roomtest::RecordingItems items{context, journal};
    roomtest::RecordingVideo video{context, journal};
    roomtest::RecordingChat chat{context, journal};
    RoomHall hall{context, journal};
};

// Room 8003 is current beforehand, so entry starts by closing that channel and logging out of
// 8003. Nothing further happens until the logout is answered. Passing true makes the user online,
// which shows as the 1 in the request line.
TEST_F(HallRoom, EnteringLeavesTheOldRoomAsksTheAddressLogsInAndConnects) {
    room().setRoomId(8003);
    sendMsg.reply = Reply(8001);
    hall.enterRoom(8001, true);
    EXPECT_TRUE(context.getCurrentUser()->getOnlineStatus());
    EXPECT_EQ(chain(), (Journal{"send.closeRoom", "av.logoutRoom 8003"}));
    av().answer(0);
    av().answer(0);
    EXPECT_EQ(chain(), (Journal{"send.closeRoom", "av.logoutRoom 8003", "send.requestRoomService 10002 1 tok 8001",
                                "items.clear", "hint.show", "av.loginRoom 8001 10002 \xE5\xB0\x8F\xE7\xBA\xA2 room-key",
                                "send.connectRoom 127.0.0.1 9601"}));
    EXPECT_EQ(room().getRoomId(), 8001);
    EXPECT_EQ(room().getBarsId(), 3);
    EXPECT_EQ(room().getNavsId(), 4);
    EXPECT_EQ(room().getRoomPort(), 9601);
    EXPECT_EQ(room().getRoomHost(), L"127.0.0.1");
    EXPECT_TRUE(hall.messages.empty());
}

// Each case fails one step. A refused logout, or a reply with an empty host, port 0, port 70000
// (beyond an unsigned short) or another room's id, fails before the hint is shown, so no hint is
// closed. A refused login or connection fails after the hint is shown, so the hint is closed once.
TEST_F(HallRoom, AFailedStepEndsTheEntryWithItsTextAndNoRoom) {
    struct Case {
        const char* what;
        int logout;
        int login;
        bool connects;
        std::optional<_msg_room_service_resp> reply;
        const wchar_t* text;
        bool hintClosed;
    };
    auto reply = [](auto change) {
        _msg_room_service_resp r = Reply(8001);
        change(r);
        return std::optional<_msg_room_service_resp>(r);
    };
    const Case cases[] = {
        {"logout refused", 5, 0, true, Reply(8001), CWndHall::kRoomInfoFailed, false},
        {"login refused", 0, 7, true, Reply(8001), CWndHall::kRoomLoginFailed, true},
        {"connect refused", 0, 0, false, Reply(8001), CWndHall::kRoomConnectFailed, true},
        {"empty host", 0, 0, true, reply([](auto& r) { r.roomhost.clear(); }), CWndHall::kRoomInfoFailed, false},
        {"port 0", 0, 0, true, reply([](auto& r) { r.roomport = 0; }), CWndHall::kRoomInfoFailed, false},
        {"port 70000", 0, 0, true, reply([](auto& r) { r.roomport = 70000; }), CWndHall::kRoomInfoFailed, false},
        {"another room", 0, 0, true, reply([](auto& r) { r.roomid = 8002; }), CWndHall::kRoomInfoFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        hall.messages.clear();
        // Each case starts with no room, so a room id of 0 afterwards shows that the failure left
        // no room behind.
        room().reset();
        sendMsg.reply = c.reply;
        sendMsg.connects = c.connects;
        hall.enterRoom(8001, false);
        av().answer(c.logout);
        // A login is asked for only when the logout and the reply passed. In the other cases
        // nothing is pending after the first answer.
        if (av().hasPending()) av().answer(c.login);
        EXPECT_FALSE(av().hasPending());
        EXPECT_EQ(hall.messages, std::vector<std::wstring>{c.text});
        EXPECT_EQ(room().getRoomId(), 0);
        EXPECT_EQ(Only(journal, {"hint.close"}).size(), c.hintClosed ? 1u : 0u);
    }
}

// With 8001 already current, no channel call, logout or login is made and only the room page is
// shown.
TEST_F(HallRoom, EnteringTheRoomAlreadyEnteredOnlyShowsItsPage) {
    room().setRoomId(8001);
    hall.enterRoom(8001, false);
    EXPECT_TRUE(chain().empty());
    EXPECT_FALSE(av().hasPending());
    EXPECT_TRUE(roomPageShown());
}

// Both entries wait on their logouts. The reply is already set to 8002 when the older entry's
// answer arrives, and that answer produces no step. Two more answers complete the newer entry
// alone.
TEST_F(HallRoom, ANewerAttemptSupersedesTheAnswersOfTheOlderOne) {
    sendMsg.reply = Reply(8001);
    hall.enterRoom(8001, false);
    sendMsg.reply = Reply(8002);
    hall.enterRoom(8002, false);
    journal.clear();
    av().answer(0);  // the first entry's logout: superseded
    EXPECT_TRUE(chain().empty());
    av().answer(0);
    av().answer(0);
    EXPECT_EQ(Only(journal, {"send.connectRoom"}), (Journal{"send.connectRoom 127.0.0.1 9601"}));
    EXPECT_EQ(room().getRoomId(), 8002);
}

// The abandon message arrives after the logout answer, while the hint is up and the login is
// pending. The later login answer then neither connects nor shows a failure message.
TEST_F(HallRoom, AJoinGivenUpInItsHintNeverConnectsLater) {
    sendMsg.reply = Reply(8001);
    hall.enterRoom(8001, false);
    av().answer(0);
    hall.SendMessage(CWndHall::WM_ROOM_JOIN_ABANDONED);
    journal.clear();
    av().answer(0);
    EXPECT_TRUE(Only(journal, {"send.connectRoom"}).empty());
    EXPECT_TRUE(hall.messages.empty());
}

// After entering, the bars and nav ids are changed to 30 and 40. The reconnect's reply carries 3
// and 4 and a new port, 9602. The ids stay at 30 and 40 while the new port is used. No `hint.show`
// appears, and the false argument shows as online 0.
TEST_F(HallRoom, ReconnectingKeepsTheIdsShowsNoHintAndTipsOnTheJoinThatFollows) {
    enterConnected(8001);
    room().setBarsId(30);
    room().setNavsId(40);
    journal.clear();
    _msg_room_service_resp again = Reply(8001);
    again.roomport = 9602;
    sendMsg.reply = again;
    hall.reconnectRoom(8001, false);
    av().answer(0);
    av().answer(0);
    EXPECT_EQ(chain(), (Journal{"send.closeRoom", "av.logoutRoom 8001", "send.requestRoomService 10002 0 tok 8001",
                                "items.clear", "av.loginRoom 8001 10002 \xE5\xB0\x8F\xE7\xBA\xA2 room-key",
                                "send.connectRoom 127.0.0.1 9602"}));
    EXPECT_EQ(room().getBarsId(), 30);
    EXPECT_EQ(room().getNavsId(), 40);
    EXPECT_TRUE(hall.isRejoining());
    EXPECT_TRUE(Only(journal, {"chat.showLimitsTip"}).empty());
    // The rejoining flag set by the reconnect lasts until the room is shown. That is when the
    // reconnect tip goes to the chat and the flag clears.
    hall.showRoom();
    EXPECT_EQ(Only(journal, {"chat.showLimitsTip"}), (Journal{"chat.showLimitsTip 您与房间服务器重连成功！"}));
    EXPECT_FALSE(hall.isRejoining());
}

TEST_F(HallRoom, AFailedReconnectStaysSilentAndKeepsTheRoom) {
    // Logout answer 0 lets the login proceed to a refused connection, while 3 refuses the logout
    // itself. In both, no message is shown, the rejoining flag stays clear and room 8001 is kept.
    for (int logout : {0, 3}) {
        room().reset();
        enterConnected(8001);
        hall.messages.clear();
        sendMsg.connects = false;
        hall.reconnectRoom(8001, false);
        av().answer(logout);
        if (av().hasPending()) av().answer(0);
        EXPECT_TRUE(hall.messages.empty());
        EXPECT_FALSE(hall.isRejoining());
        EXPECT_EQ(room().getRoomId(), 8001) << logout;
        // Restored so the next round's `enterConnected` connects.
        sendMsg.connects = true;
    }
}

// The exit request waits for the logout's answer. Whether that answer is 0 or 9, it then carries
// room 8001 and user 10002, the room id returns to 0 and the room page is hidden.
TEST_F(HallRoom, ExitSendsTheExitAndResetsWhateverTheLogoutAnswers) {
    for (int logout : {0, 9}) {
        enterConnected(8001);
        hall.switchView(true);
        journal.clear();
        hall.exitRoom();
        EXPECT_TRUE(Only(journal, {"send.exitRoom"}).empty());
        av().answer(logout);
        EXPECT_EQ(Only(journal, {"send.exitRoom"}), (Journal{"send.exitRoom 8001 10002"})) << logout;
        EXPECT_EQ(room().getRoomId(), 0);
        EXPECT_FALSE(roomPageShown());
    }
}

// The logout is never answered, yet the exit request is still sent, before the single channel
// close.
TEST_F(HallRoom, ClosingTheProgramSendsTheExitBeforeTheChannelsClose) {
    enterConnected(8001);
    journal.clear();
    hall.exitRoom();
    hall.leaveRoom();
    hall.closeHall();
    EXPECT_EQ(Only(journal, {"send."}), (Journal{"send.exitRoom 8001 10002", "send.closeRoom"}));
}

// Showing the room starts three timers in this order: 1008 and 1006 at 300 ms, then 1007 at 300000
// ms. It also mutes the microphone and published audio around the chat's broadcast and language
// display. Leaving stops five timers, including 1003 and 1004, which this test never started.
TEST_F(HallRoom, TheRoomTimersStartInOrderAndEndWithTheRoom) {
    enterConnected(8001);
    journal.clear();
    hall.showRoom();
    EXPECT_EQ(Only(journal, {"timer."}),
              (Journal{"timer.start 1008 300", "timer.start 1006 300", "timer.start 1007 300000"}));
    EXPECT_EQ(Only(journal, {"av.", "chat."}), (Journal{"av.muteMicrophone 1", "chat.showRoomBroadcast",
                                                        "chat.showRoomLanguage", "av.mutePublishStreamAudio 1"}));
    journal.clear();
    hall.leaveRoom();
    EXPECT_EQ(Only(journal, {"timer."}),
              (Journal{"timer.stop 1007", "timer.stop 1003", "timer.stop 1004", "timer.stop 1008", "timer.stop 1006"}));
    EXPECT_EQ(Only(journal, {"items.", "video.", "chat."}),
              (Journal{"items.clear", "items.updateTabTitles", "video.hideAll", "chat.releaseAll"}));
}

// The gift timer ticks only while a gift rolls or a program waits, and only
// in a room; what was queued outside waits for the next room.
TEST_F(HallRoom, TheGiftTimerRunsOnlyWhileSomethingWaits) {
    // Sends the gift-queue timer's message directly, since the recording hall's timers never fire.
    auto tick = [this] { win::SendMessage(hall.GetHWND(), ui::WM_TIMER, CWndHall::TIMER_HALL_GIFT_QUEUE); };
    // Returns only the starts and stops of timer 1004 since the last call, and clears the journal.
    auto timers = [this] {
        Journal seen = Only(journal, {"timer.start 1004", "timer.stop 1004"});
        journal.clear();
        return seen;
    };
    // A gift queued before entering starts timer 1004 at 50 ms only once the room is shown.
    chat.pushGiftShow(chat.takeGiftShow());
    enterConnected(8001);
    journal.clear();
    hall.showRoom();
    EXPECT_EQ(timers(), Journal{"timer.start 1004 50"});
    // A second gift while the timer runs starts nothing new. With two gifts queued, the timer
    // stops on the second tick.
    chat.pushGiftShow(chat.takeGiftShow());
    EXPECT_EQ(timers(), Journal{});
    tick();
    EXPECT_EQ(timers(), Journal{});
    tick();
    EXPECT_EQ(timers(), Journal{"timer.stop 1004"});

    // A queued launch restarts the timer in the room. After the queue is cleared, one tick stops
    // it.
    context.m_pLaunchQueue->push(L"/nonexistent/player", {L"https://example.invalid/a.mp4"});
    EXPECT_EQ(timers(), Journal{"timer.start 1004 50"});
    context.m_pLaunchQueue->clear();
    tick();
    EXPECT_EQ(timers(), Journal{"timer.stop 1004"});

    // Outside a room, a newly queued gift starts no timer.
    hall.leaveRoom();
    journal.clear();
    chat.pushGiftShow(chat.takeGiftShow());
    EXPECT_EQ(timers(), Journal{});
}

TEST_F(HallRoom, TheRoomPageShowsTheRoomsIdNameAndTitle) {
    enterConnected(8001);
    room().setRoomName(L"欢乐大厅");
    hall.switchView(true);
    hall.showRoom();
    EXPECT_TRUE(roomPageShown());
    // The id label reads "ID:" followed by the room id, and the title joins the room name, the
    // user name and the user id.
    EXPECT_EQ(hall.GetPaintManager().FindControl(L"label_room_id")->GetText(), L"ID:8001");
    EXPECT_EQ(hall.GetPaintManager().FindControl(L"label_room_name")->GetText(), L"欢乐大厅");
    EXPECT_EQ(hall.GetWindowText(), L"欢乐大厅->小红(10002)");
}

TEST_F(HallRoom, LeavingTheRoomGivesTheWindowTheHallsTitleBack) {
    enterConnected(8001);
    room().setRoomName(L"欢乐大厅");
    hall.switchView(true);
    hall.showRoom();
    ASSERT_EQ(hall.GetWindowText(), L"欢乐大厅->小红(10002)");
    // The title returns to the hall caption only after the exit's logout is answered.
    hall.exitRoom();
    av().answer(0);
    EXPECT_FALSE(roomPageShown());
    EXPECT_EQ(hall.GetWindowText(), CWndHall::kCaption);
}

TEST_F(HallRoom, PicturesTheRoomAddedAreGivenBackWhenItIsLeft) {
    // A 4×4 PNG is written into the install root for the room page to load.
    const std::filesystem::path picture = installRoot / "room_picture.png";
    cairo_surface_t* drawn = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    ASSERT_EQ(cairo_surface_write_to_png(drawn, picture.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(drawn);
    ui::CPaintManagerUI& pictures = hall.GetPaintManager();
    // The mark taken before entry must come back after exiting and answering the logout, so
    // nothing the room page loaded stays with the hall.
    const std::size_t hallPictures = pictures.ImageMark();
    enterConnected(8001);
    hall.switchView(true);
    hall.showRoom();
    ASSERT_NE(pictures.GetImage(picture.wstring()), nullptr);
    hall.exitRoom();
    av().answer(0);
    EXPECT_EQ(pictures.ImageMark(), hallPictures);
}

// A face the machine lacks would draw Chinese in whatever face it
// substitutes (a Latin serif, at worst): the chat takes the Chinese face.
TEST_F(HallRoom, TheChatFontChoiceOffersChineseFacesAndTheSavedFaceIsOneTheMachineHas) {
    // Installed faces: two Latin ones, the face's English name, its traditional and simplified
    // names, and an '@' form. Only the traditional and simplified names are expected as choices.
    hall.fonts = {L"C059", L"DejaVu Sans", L"WenQuanYi Micro Hei", L"文泉驛微米黑", L"文泉驿微米黑", L"@文泉驿微米黑"};
    // The saved face "Sans" is not among the installed names. Loading replaces it with the
    // simplified Chinese face and keeps the saved size, color and effects.
    std::ofstream(installRoot / "config" / "Font.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n"
           "<chatFont name=\"Sans\" size=\"12\" color=\"3355443\" effects=\"2\"/>\n</root>\n";
    enterConnected(8001);
    hall.switchView(true);
    hall.showRoom();
    EXPECT_EQ(*context.m_pFontNames, (std::set<std::wstring>{L"文泉驛微米黑", L"文泉驿微米黑"}));
    const CHARFORMATW font = context.m_pConfig->loadFont(0);
    EXPECT_EQ(std::wstring(font.szFaceName), L"文泉驿微米黑");
    EXPECT_EQ(font.cbSize, 12u);
    EXPECT_EQ(font.crTextColor, 3355443u);
    EXPECT_EQ(font.dwEffects, 2u);
    // The combo lists just those two faces, with the loaded face selected.
    auto* faces = static_cast<ui::CComboUI*>(hall.GetPaintManager().FindControl(L"room_combo_chat_font"));
    ASSERT_NE(faces, nullptr);
    ASSERT_EQ(faces->GetCount(), 2);
    EXPECT_EQ(faces->GetItemAt(faces->GetCurSel())->GetText(), L"文泉驿微米黑");
}

TEST_F(HallRoom, MicButtonsFollowTheMicState) {
    struct Case {
        int state;
        bool upper, lower, leave;
    };
    // State 1 shows only the lower-mic button, 4 only the leave-mic button and 0 only the upper
    // menu.
    const Case cases[] = {{1, false, true, false}, {4, false, false, true}, {0, true, false, false}};
    // The room id is set directly, with no entry chain, before the view switches to the room.
    room().setRoomId(8001);
    hall.switchView(true);
    auto shown = [this](const wchar_t* name) { return hall.GetPaintManager().FindControl(name)->IsVisible(); };
    for (const Case& c : cases) {
        hall.setMicButtons(c.state);
        EXPECT_EQ(shown(L"btn_menu_upper"), c.upper) << c.state;
        EXPECT_EQ(shown(L"btn_lower_mic"), c.lower) << c.state;
        EXPECT_EQ(shown(L"btn_leave_mic"), c.leave) << c.state;
    }
    // An unlisted state, 9, leaves the upper menu shown.
    hall.setMicButtons(9);
    EXPECT_TRUE(shown(L"btn_menu_upper"));
}

}  // namespace
