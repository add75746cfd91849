// The main frame's dispatch table and its login-channel results: every
// channel message reaches its one handler and leaves no record behind; the
// greeting starts the login beat, fetches newer catalogues (the version is
// raised only once the catalogue is saved) and starts the update for a newer
// client; the sign-in refusals show their texts.
#include "frame/tests/MainFrmTestHost.h"

#include <fstream>
#include <iterator>
#include <set>

#include "channels/ChannelRecords.h"
#include "config/AppConfig.h"
#include "files/AppRoute.h"
#include "platform/win/FileLock.h"
#include "webapi/WebsRecords.h"

namespace mainfrmtest {
namespace {

// A record of the type each message carries; nothing for plain messages.
win::Payload RecordFor(ui::UINT message) {
    // Messages that share a record type map to the same one, as the four mic messages share
    // _tagRoomMicResp; the default case gives an empty payload, so every other message is sent
    // with no record at all.
    switch (message) {
        case WM_CONNECT_LOGIN_SERVICE:
            return win::Payload::Make<_tagConnectLoginServiceResp>();
        case WM_WECHAT_CODE:
        case WM_ROOM_BROADCAST:
            return win::Payload::Make<std::wstring>(L"text");
        case WM_EXIT_ROOM:
            return win::Payload::Make<_tagExitRoomResp>();
        case WM_CHAT_MSG:
            return win::Payload::Make<_tagChatMsgResp>();
        case WM_THANK_YOU:
            return win::Payload::Make<_tagThankYouResp>();
        case WM_FORWARD:
            return win::Payload::Make<_tagForwardResp>();
        case WM_SEND_PROP:
            return win::Payload::Make<_tagSendPropResp>();
        case WM_TRACK_LIST:
            return win::Payload::Make<_tagTrackListResp>();
        case WM_SIEGE_LIST:
            return win::Payload::Make<_tagSiegeListResp>();
        case WM_LUCKY_PROP:
            return win::Payload::Make<_tagLuckyPropResp>();
        case WM_LOTTERY_PROP:
            return win::Payload::Make<_tagLotteryPropResp>();
        case WM_ROOM_MIC:
        case WM_FORCE_MIC_UP:
        case WM_USER_REPAIR_MICROP:
        case WM_USER_SEIZE_MICROP:
            return win::Payload::Make<_tagRoomMicResp>();
        case WM_ROOM_PROPERTY_SET:
            return win::Payload::Make<_tagRoomPropertySetResp>();
        case WM_ADD_ROOM_MANAGER:
        case WM_DEL_ROOM_MANAGER:
            return win::Payload::Make<_tagRoomManagerResp>();
        case WM_KICK_OUT_ROOM:
            return win::Payload::Make<_tagKickOutRoomResp>();
        case WM_BLACK_LIST:
            return win::Payload::Make<_tagBlackListResp>();
        case WM_FORBID_USER:
            return win::Payload::Make<_tagForbidUserResp>();
        case WM_ADD_BAN_CHAT:
        case WM_DEL_BAN_CHAT:
            return win::Payload::Make<_tagBanChatResp>();
        case WM_RESPONSE_INVITE:
            return win::Payload::Make<_tagResponseInviteResp>();
        case WM_EXIT_USER_CHAT:
            return win::Payload::Make<_tagExitUserChatResp>();
        case WM_RED_ENVELOPE:
            return win::Payload::Make<_tagRedEnvelopeResp>();
        case WM_RED_ENVELOPE_GRAB:
            return win::Payload::Make<_tagRedEnvelopeGrabResp>();
        case WM_USER_WAGES:
            return win::Payload::Make<_tagUserWagesResp>();
        case WM_START_ROTARY:
            return win::Payload::Make<_tagStartRotaryResp>();
        default:
            return {};
    }
}

// The table must be contiguous: entry i handles kFirstChannelMessage + i, so a gap or a swapped
// entry fails here; collecting the names in a set and comparing its size with the count shows that
// no handler name appears twice.
TEST(MainFrmDispatchTable, HasOneHandlerPerChannelMessageInOrder) {
    std::size_t count = 0;
    const CWndMainFrm::Route* routes = CWndMainFrm::dispatchTable(count);
    // The count of 47 is pinned, so adding or removing a channel message means updating this
    // number.
    ASSERT_EQ(count, 47u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(routes[i].message, kFirstChannelMessage + i);
        EXPECT_NE(routes[i].handler, nullptr);
        names.insert(routes[i].name);
    }
    EXPECT_EQ(names.size(), count);
    EXPECT_STREQ(routes[0].name, "onConnectLoginService");
    // The index is computed as an offset from the first message, which checks that a message in
    // the middle of the range lands at its own position.
    EXPECT_STREQ(routes[WM_ROOM_RESERVED - kFirstChannelMessage].name, "onRoomReserved");
    EXPECT_STREQ(routes[count - 1].name, "onRoomBroadcast");
}

// Each message runs exactly its own handler, with or without its record, and
// every record is gone afterwards (run under AddressSanitizer, a record left
// behind is reported as a leak).
TEST_F(MainFrmTest, EveryChannelMessageRunsItsHandlerAndFreesItsRecord) {
    // Each message is sent twice, once with the record RecordFor builds and once without one; both
    // times exactly that one message must show up in handled_messages, so a handler has to cope
    // with a missing record.
    std::size_t count = 0;
    const CWndMainFrm::Route* routes = CWndMainFrm::dispatchTable(count);
    for (std::size_t i = 0; i < count; ++i) {
        const ui::UINT message = routes[i].message;
        SCOPED_TRACE(routes[i].name);
        // Cleared before each send so that the comparison sees only this message's handler.
        frame->handled_messages.clear();
        // 99: a login error code and a join result that show nothing.
        EXPECT_EQ(send(message, 0, 99, RecordFor(message)), 0);
        EXPECT_EQ(frame->handled_messages, std::vector<ui::UINT>{message});
        frame->handled_messages.clear();
        EXPECT_EQ(send(message, 0, 99), 0);
        EXPECT_EQ(frame->handled_messages, std::vector<ui::UINT>{message});
    }
    // Because every send used code 99, no handler may have opened a message box.
    EXPECT_TRUE(frame->boxes.empty());
}

// The users of a mic list belong to the record unless the frame took them
// into the room's mic queue.
TEST_F(MainFrmTest, MicRecordsOfAnotherRoomLeaveNothingBehind) {
    // The mic records below carry roomid 8, which differs from the 7 passed to enterRoom.
    enterRoom(7, 1, {2});
    for (ui::UINT message : {WM_ROOM_MIC, WM_FORCE_MIC_UP, WM_USER_REPAIR_MICROP, WM_USER_SEIZE_MICROP}) {
        auto mic = std::make_unique<_tagRoomMicResp>();
        mic->roomid = 8;
        mic->action = 1;
        mic->fromid = 2;
        mic->micsitems.push_back(std::make_shared<CUserObj>());
        // The weak_ptr observes the user without owning it, so once the record is freed it expires
        // unless something else still holds the user; an expired pointer means nothing was queued
        // and nothing was leaked.
        std::weak_ptr<CUserObj> queued = mic->micsitems.front();
        send(message, 0, 0, win::Payload(std::move(mic)));
        EXPECT_TRUE(queued.expired()) << message;
    }
}

TEST_F(MainFrmTest, UnknownMessagesAreLeftToTheKit) {
    bool handled = true;
    // One past the last channel message is outside the table: the result is 0 and handled is set
    // to false, so the caller passes the message on.
    EXPECT_EQ(frame->HandleCustomMessage(kLastChannelMessage + 1, 0, 0, handled), 0);
    EXPECT_FALSE(handled);
    // A timer id the frame does not own is also left unhandled.
    EXPECT_EQ(frame->HandleCustomMessage(ui::WM_TIMER, 4711, 0, handled), 0);
    EXPECT_FALSE(handled);
}

// The greeting sets the login beat timer to 10000 and sends one beat at once; each timer tick
// sends one more, so after two ticks the count is 1 + 2 = 3. A greeting with default fields starts
// no updater.
TEST_F(MainFrmTest, GreetingStartsTheLoginBeatAndSendsOneAtOnce) {
    send(WM_CONNECT_LOGIN_SERVICE, 0, 0, win::Payload::Make<_tagConnectLoginServiceResp>());
    EXPECT_EQ(frame->timers.at(TIMER_LOGIN_HEART_BEAT), 10000u);
    EXPECT_EQ(sendMsg->loginBeats, 1);
    send(ui::WM_TIMER, TIMER_LOGIN_HEART_BEAT);
    send(ui::WM_TIMER, TIMER_LOGIN_HEART_BEAT);
    EXPECT_EQ(sendMsg->loginBeats, 3);
    EXPECT_TRUE(frame->updaterStarts.empty());
}

// A catalogue is requested only when its announced version is above the stored one: seal 4 equals
// the stored 4 and level 2 is below 5, so both are skipped. Prop 3, flower 1, limits 6, emotion 7
// and joinroom 8 are above the unset versions, which read 0 as the checks below show.
TEST_F(MainFrmTest, GreetingAsksOnlyForNewerCataloguesWithTheirVersions) {
    CAppConfig& config = *context.m_pConfig;
    config.setSealVersion(4);
    config.setLevelVersion(5);
    auto greeting = std::make_unique<_tagConnectLoginServiceResp>();
    greeting->propVersion = 3;
    greeting->sealVersion = 4;   // equal: nothing
    greeting->levelVersion = 2;  // older: nothing
    greeting->flowerVersion = 1;
    greeting->limitsVersion = 6;
    greeting->emotionVersion = 7;
    greeting->joinroomVersion = 8;
    send(WM_CONNECT_LOGIN_SERVICE, 0, 0, win::Payload(std::move(greeting)));
    EXPECT_EQ(sendMsg->catalogueRequests,
              (std::vector<std::wstring>{L"prop 3", L"flower 1", L"limits 6", L"emotion 7", L"joinroom 8"}));
    // Nothing is raised before the catalogue itself is saved.
    EXPECT_EQ(config.getPropVersion(), 0);
    EXPECT_EQ(config.getFlowerVersion(), 0);
}

// propReply is the callback the frame handed over with its request. Passing a new reply through it
// hands the record to the frame, which clears the caller's pointer, saves Prop.xml under the
// install root's config folder and only then raises the prop version to 3.
TEST_F(MainFrmTest, CatalogueVersionRisesOnceTheCatalogueIsSaved) {
    auto greeting = std::make_unique<_tagConnectLoginServiceResp>();
    greeting->propVersion = 3;
    send(WM_CONNECT_LOGIN_SERVICE, 0, 0, win::Payload(std::move(greeting)));
    ASSERT_TRUE(sendMsg->propReply);
    auto* reply = new _msg_prop_data_resp();
    sendMsg->propReply(reply);
    EXPECT_EQ(reply, nullptr);
    EXPECT_EQ(context.m_pConfig->getPropVersion(), 3);
    EXPECT_TRUE(std::filesystem::exists(installRoot / "config" / "Prop.xml"));
}

// Removing the config folder makes the save fail, so the prop version stays 0 and the next
// greeting asks for the catalogue again.
TEST_F(MainFrmTest, CatalogueThatCannotBeSavedKeepsItsOldVersion) {
    auto greeting = std::make_unique<_tagConnectLoginServiceResp>();
    greeting->propVersion = 3;
    send(WM_CONNECT_LOGIN_SERVICE, 0, 0, win::Payload(std::move(greeting)));
    std::filesystem::remove_all(installRoot / "config");
    auto* reply = new _msg_prop_data_resp();
    sendMsg->propReply(reply);
    EXPECT_EQ(context.m_pConfig->getPropVersion(), 0);
}

// One row of the update table: the configured client version, the updateWinVersion the greeting
// announces, and whether an updater is expected to start.
struct UpdateCase {
    int localVersion;
    int announcedVersion;
    bool updaterStarts;
};

class MainFrmUpdateTest : public MainFrmTest, public ::testing::WithParamInterface<UpdateCase> {};

// Only a strictly newer announced version starts the updater. It is started from Bin/update under
// the install root, lastver.xml is written for it, and the client then ends its own process once.
TEST_P(MainFrmUpdateTest, OnlyANewerClientVersionStartsTheUpdate) {
    context.m_pConfig->setClientVersion(GetParam().localVersion);
    auto greeting = std::make_unique<_tagConnectLoginServiceResp>();
    greeting->updateWinVersion = GetParam().announcedVersion;
    send(WM_CONNECT_LOGIN_SERVICE, 0, 0, win::Payload(std::move(greeting)));
    if (GetParam().updaterStarts) {
        ASSERT_EQ(frame->updaterStarts.size(), 1u);
        EXPECT_EQ(std::filesystem::path(win::WideToUtf8(frame->updaterStarts[0])), installRoot / "Bin" / "update");
        EXPECT_TRUE(std::filesystem::exists(installRoot / "config" / "lastver.xml"));
        EXPECT_EQ(frame->processEnds, 1);
    } else {
        EXPECT_TRUE(frame->updaterStarts.empty());
        EXPECT_EQ(frame->processEnds, 0);
    }
}

// 5→6 starts the update, while 5→5 and 5→4 do not; the name generator turns each case into a name
// such as local5_announced6.
INSTANTIATE_TEST_SUITE_P(Versions, MainFrmUpdateTest,
                         ::testing::Values(UpdateCase{5, 6, true}, UpdateCase{5, 5, false}, UpdateCase{5, 4, false}),
                         [](const auto& info) {
                             return "local" + std::to_string(info.param.localVersion) + "_announced" +
                                    std::to_string(info.param.announcedVersion);
                         });

// An updater that cannot be started ends nothing: the client goes on.
TEST_F(MainFrmTest, ClientKeepsRunningWhenTheUpdaterCannotStart) {
    // With updaterStarts_succeed false the start is still attempted and recorded, but because it
    // fails processEnds stays 0.
    frame->updaterStarts_succeed = false;
    auto greeting = std::make_unique<_tagConnectLoginServiceResp>();
    greeting->updateWinVersion = 9;
    send(WM_CONNECT_LOGIN_SERVICE, 0, 0, win::Payload(std::move(greeting)));
    EXPECT_EQ(frame->updaterStarts.size(), 1u);
    EXPECT_EQ(frame->processEnds, 0);
}

// A client started while an updater of its installation runs reads the
// version as 0 (the description is still marked) but starts no second one
// and leaves the description and the processes to that updater.
TEST_F(MainFrmTest, NoSecondUpdaterWhileOneRuns) {
    // The file written here stands in for the running updater's description, and holding the
    // updater lock file plays the updater itself; held() confirms the lock was taken before the
    // greeting announces version 9.
    const std::filesystem::path lastver = installRoot / "config" / "lastver.xml";
    std::ofstream(lastver, std::ios::binary) << "running updater's description";
    const win::FileLock runningUpdater(context.m_pRoute->getUpdaterLockPath());
    ASSERT_TRUE(runningUpdater.held());
    auto greeting = std::make_unique<_tagConnectLoginServiceResp>();
    greeting->updateWinVersion = 9;
    send(WM_CONNECT_LOGIN_SERVICE, 0, 0, win::Payload(std::move(greeting)));
    EXPECT_TRUE(frame->updaterStarts.empty());
    EXPECT_EQ(frame->processEnds, 0);
    // The description must be byte for byte what the running updater wrote.
    std::ifstream file(lastver, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
              "running updater's description");
}

// The update description names the announced version only when the updater
// got it, marked as not installed until the updater has put the new files in
// place, so a start before that reads 0; otherwise the installed version
// stays. Either way the next start offers the update again.
struct LastverCase {
    // Whether an installed lastver.xml exists beforehand, whether the updater start succeeds, and
    // the client version the next start should read.
    bool installedFile;
    bool updaterStarts;
    int versionAfter;  // -1: no file
};

// gtest uses this overload to print the parameter in failure messages instead of dumping raw
// bytes.
void PrintTo(const LastverCase& c, std::ostream* out) {
    *out << (c.installedFile ? "installed file, " : "no file, ") << (c.updaterStarts ? "starts" : "fails");
}

class MainFrmLastverTest : public MainFrmTest, public ::testing::WithParamInterface<LastverCase> {
protected:
    std::filesystem::path lastver() const { return installRoot / "config" / "lastver.xml"; }

    // The version the next start reads, or -1 when there is no file.
    int versionOnDisk() {
        if (!std::filesystem::exists(lastver())) return -1;
        CAppConfig& config = *context.m_pConfig;
        config.setClientVersion(-2);
        config.loadLastver();
        return config.getClientVersion();
    }

    // Reads the whole file in binary mode, so the \r\n line ends stay as written.
    std::string bytesOnDisk() const {
        std::ifstream file(lastver(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

TEST_P(MainFrmLastverTest, AnnouncedVersionIsWrittenOnlyForAStartedUpdater) {
    CAppConfig& config = *context.m_pConfig;
    std::string installedBytes;
    // saveLastver writes the description with a Pending mark. Removing "<Pending>1</Pending>\r\n"
    // makes the file look installed, so it reads as version 5.
    if (GetParam().installedFile) {
        _tagConnectLoginServiceResp installed;
        installed.updateWinVersion = 5;
        installed.update_url = L"http://old/";
        config.saveLastver(installed);
        // As the updater leaves it once the files are in place.
        installedBytes = bytesOnDisk();
        const std::string mark = "<Pending>1</Pending>\r\n";
        ASSERT_NE(installedBytes.find(mark), std::string::npos);
        installedBytes.erase(installedBytes.find(mark), mark.size());
        std::ofstream(lastver(), std::ios::binary | std::ios::trunc) << installedBytes;
    }
    // The configured version matches the file: 5 when one is installed, otherwise 0.
    config.setClientVersion(GetParam().installedFile ? 5 : 0);
    frame->updaterStarts_succeed = GetParam().updaterStarts;
    auto greeting = std::make_unique<_tagConnectLoginServiceResp>();
    greeting->updateWinVersion = 9;
    greeting->update_url = L"http://new/";
    send(WM_CONNECT_LOGIN_SERVICE, 0, 0, win::Payload(std::move(greeting)));
    // Version 9 is newer in every case, so each case attempts exactly one start.
    ASSERT_EQ(frame->updaterStarts.size(), 1u);
    EXPECT_EQ(versionOnDisk(), GetParam().versionAfter);
    if (GetParam().updaterStarts) {
        // A started updater gets a description that names 9.
        EXPECT_NE(bytesOnDisk().find("<version>9</version>"), std::string::npos) << bytesOnDisk();
    }
    // A failed start must leave the installed description unchanged, byte for byte.
    if (GetParam().installedFile && !GetParam().updaterStarts) {
        EXPECT_EQ(bytesOnDisk(), installedBytes);
    }
}

// A started updater leaves the file pending, so it reads 0 whether or not a file existed. A failed
// start keeps the installed 5, and with no file beforehand it writes none, which reads as -1.
INSTANTIATE_TEST_SUITE_P(StartOutcomes, MainFrmLastverTest,
                         ::testing::Values(LastverCase{true, true, 0}, LastverCase{false, true, 0},
                                           LastverCase{true, false, 5}, LastverCase{false, false, -1}),
                         [](const ::testing::TestParamInfo<LastverCase>& info) {
                             return std::string(info.param.installedFile ? "Installed" : "NoFile") +
                                    (info.param.updaterStarts ? "Started" : "NotStarted");
                         });

TEST(MainFrmLoginErrors, EachCodeShowsItsText) {
    // Code 2 gives a different text depending on the hall flag; codes 4 and -1 fall outside the
    // known codes and give an empty text.
    const struct {
        int code;
        bool hall;
        const wchar_t* text;
    } cases[] = {
        {0, false, L"对不起，您输入的账号密码错误"},
        {1, false, L"对不起，您输入的账号已被冻结"},
        {2, false, L"网络错误"},
        {2, true, L"危险，您的账号已在别处登录"},
        {3, false, L"对不起，您登录的账号不存在"},
        {4, false, L""},
        {-1, false, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CWndMainFrm::loginErrorText(c.code, c.hall), c.text) << c.code;
    }
}

// Code 4 has an empty text, so it opens no box: only two boxes appear. None of these errors closes
// the login channel.
TEST_F(MainFrmTest, LoginErrorBeforeTheHallShowsItsBox) {
    send(WM_USER_LOGIN_ERROR, 0, 0);
    send(WM_USER_LOGIN_ERROR, 0, 2);
    send(WM_USER_LOGIN_ERROR, 0, 4);
    EXPECT_EQ(frame->boxes, (std::vector<std::wstring>{L"对不起，您输入的账号密码错误", L"网络错误"}));
    EXPECT_EQ(sendMsg->loginCloses, 0);
}

// A success for user 11 is ignored while the current user is 10; the matching id starts the
// resource setup exactly once.
TEST_F(MainFrmTest, LoginSuccessOfAnotherUserDoesNothing) {
    context.getCurrentUser()->setUserId(10);
    send(WM_USER_LOGIN_SUCCESS, 0, 11);
    EXPECT_EQ(sendMsg->initResConfs, 0);
    send(WM_USER_LOGIN_SUCCESS, 0, 10);
    EXPECT_EQ(sendMsg->initResConfs, 1);
}

}  // namespace
}  // namespace mainfrmtest
