// The room actions' client-side checks: each refusal is a tip or a
// continuation code, and nothing goes to the room service after it.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "frame/RoomActions.h"
#include "frame/tests/FrameTestIds.h"
#include "frame/tests/RoomTestWorld.h"
#include "platform/uikit/LabelUI.h"

namespace {

using roomtest::NewUser;

// Depot value given to the noble sender and target in these tests. A sender with it may send
// special gifts, while a sender with the default depot may not.
constexpr int kNobleDepot = 106;

// `host` records tips, prompts and openings. `send` records each request that would go to the room
// service.
class RoomActions : public roomtest::RoomWorld {
protected:
    // Sends the gift a moment after the previous one, so the throttle never
    // refuses it; returns the continuation's code, if any.
    std::optional<int> gift(int giftId, int target, int count = 1, ui::CControlUI* targetControl = nullptr) {
        // Each call moves the clock 1000 ms forward, well past the 100 ms throttle. `code` is read
        // right after `SendGift` returns, so a continuation that is never called yields nullopt.
        now += 1000;
        std::optional<int> code;
        SendGift(host, giftId, 0, count, target, false, targetControl, [&code](int32_t c) { code = c; });
        return code;
    }
    std::optional<int> mass(int giftId, int count = 1) {
        std::optional<int> code;
        // Unlike `gift`, this does not move the clock.
        SendMassGift(host, giftId, 3, count, false, [&code](int32_t c) { code = c; });
        return code;
    }
    // Returns an empty string when there is no tip, so "no tip" cases compare with L"".
    std::wstring lastTip() const { return host.tips.empty() ? std::wstring() : host.tips.back(); }
};

TEST_F(RoomActions, GiftChecksRefuseInTheirOrder) {
    addUser({20001, L"普通人"});
    addUser({20002, L"守麦员", 1, kMicGuardDepot});
    addUser({20003, L"贵族", 1, kNobleDepot});
    ui::CLabelUI disabledTarget;
    disabledTarget.SetEnabled(false);
    struct Case {
        const char* what;
        int giftId;
        int target;
        std::optional<int> code;
        const wchar_t* tip;
        bool sent;
    };
    // Each case fails one check and shows how that refusal surfaces. An unknown gift gives code 1
    // and a target outside the room gives code 0. A mic guard, oneself (10001 is the current user)
    // or a special gift from a plain sender gives a tip. None of these sends anything.
    const Case cases[] = {
        {"gift not in the catalogue", 987654, 20001, 1, L"", false},
        {"mic guard", kOrdinaryGift, 20002, std::nullopt, L"对不起，不能给守麦员赠送礼物", false},
        {"oneself", kOrdinaryGift, 10001, std::nullopt, L"对不起，不能给自己赠送礼物", false},
        {"target not in the room", kOrdinaryGift, 29999, 0, L"", false},
        {"special gift from a plain sender", kSpecialGift, 20003, std::nullopt, L"对不起，您的等级不能赠送此礼物！",
         false},
        {"ordinary gift", kOrdinaryGift, 20001, std::nullopt, L"", true},
        {"gift to all members", kGiftToAll, 0, std::nullopt, L"", true},
    };
    for (const Case& c : cases) {
        host.tips.clear();
        const size_t before = send->gifts.size();
        EXPECT_EQ(gift(c.giftId, c.target), c.code) << c.what;
        EXPECT_EQ(lastTip(), c.tip) << c.what;
        EXPECT_EQ(send->gifts.size(), before + (c.sent ? 1 : 0)) << c.what;
    }
    // The last case, a gift to all members, is sent with target 0 and send type 4.
    EXPECT_EQ(send->gifts.back().toid, 0);
    EXPECT_EQ(send->gifts.back().sendtype, 4);
    // A disabled target control is refused with code 1, even for a valid target in the room.
    EXPECT_EQ(gift(kOrdinaryGift, 20001, 1, &disabledTarget), 1);
}

TEST_F(RoomActions, SpecialGiftsNeedTheLevelOnBothSides) {
    self->setUserDepot(kNobleDepot);
    addUser({20001, L"普通人"});
    addUser({20003, L"贵族", 1, kNobleDepot});
    // Only the sender has the level here, so a special gift to the plain user is refused with a
    // tip.
    gift(kSpecialGift, 20001);
    EXPECT_EQ(lastTip(), L"对不起，该用户等级不能接受此礼物！");
    EXPECT_TRUE(send->gifts.empty());
    gift(kSpecialGift, 10001);
    // The same gift to oneself is sent with send type 8.
    ASSERT_EQ(send->gifts.size(), 1u) << "a special gift may go to oneself";
    EXPECT_EQ(send->gifts[0].sendtype, 8);
}

TEST_F(RoomActions, InvisibleSendersSendTypeOneAndCountsBelowOneSendNothing) {
    addUser({20001, L"普通人"});
    // `setOnlineStatus(true)` makes the sender invisible, which gives send type 1.
    self->setOnlineStatus(true);
    gift(kOrdinaryGift, 20001, 5);
    ASSERT_EQ(send->gifts.size(), 1u);
    EXPECT_EQ(send->gifts[0].sendtype, 1);
    EXPECT_EQ(send->gifts[0].propnum, 5);
    EXPECT_EQ(send->gifts[0].fromToken, L"token-10001");
    // Counts of 0 or below send nothing and never call the continuation.
    for (int count : {0, -99}) EXPECT_EQ(gift(kOrdinaryGift, 20001, count), std::nullopt);
    EXPECT_EQ(send->gifts.size(), 1u);
}

TEST_F(RoomActions, TheThrottleDropsASecondGiftWithin100Ms) {
    addUser({20001, L"普通人"});
    gift(kOrdinaryGift, 20001);
    now += 50;
    // Only 50 ms after the previous gift, this one is dropped.
    SendGift(host, kOrdinaryGift, 0, 1, 20001, false, nullptr, {});
    EXPECT_EQ(send->gifts.size(), 1u);
    now += 100;
    // This is 150 ms after the sent gift and 100 ms after the dropped one, so it goes.
    SendGift(host, kOrdinaryGift, 0, 1, 20001, false, nullptr, {});
    EXPECT_EQ(send->gifts.size(), 2u);
}

TEST_F(RoomActions, MassGiftsCheckChoiceConfirmationAndMoney) {
    addUser({20001, L"甲"});
    addUser({20002, L"乙"});
    self->setUserMoney(10);
    // The balance is 10 throughout.
    EXPECT_EQ(mass(kGiftToAll), 0);
    EXPECT_EQ(mass(kOrdinaryGift), 1) << "nobody chosen";
    // Three are chosen, but 29999 is not in the room.
    host.massSelection = {20002, 29999, 20001};
    // A prompt answer of 2 cancels without a code or a send.
    host.promptAnswer = 2;
    EXPECT_EQ(mass(kOrdinaryGift), std::nullopt);
    host.promptAnswer = 1;
    // With the ordinary gift priced at 1, 1 × 4 × 3 = 12 is above 10, giving code 2.
    EXPECT_EQ(mass(kOrdinaryGift, 4), 2) << "1 x 4 x 3 is more than 10";
    EXPECT_TRUE(send->masses.empty());
    // 1 × 3 × 3 = 9 fits. Only the two users in the room are sent, in ascending order, while the
    // prompt named all three.
    EXPECT_EQ(mass(kOrdinaryGift, 3), std::nullopt);
    ASSERT_EQ(send->masses.size(), 1u);
    EXPECT_EQ(send->masses[0].useritems, (std::vector<int>{20001, 20002}));
    EXPECT_EQ(send->masses[0].sendtype, 3);
    EXPECT_EQ(host.promptedPersons, 3);
}

TEST_F(RoomActions, AMassGiftCostingMoreThan64BitsSendsNothing) {
    int pricy = 0;
    for (const _tagPropItems& item : context.m_pConfig->getPropList(false)) {
        // Picks the last ordinary gift priced above 400000.
        if (item.nGiftAttr == 0 && item.nGiftPrice > 400000) pricy = item.nGiftId;
    }
    ASSERT_NE(pricy, 0);
    self->setUserMoney(INT64_MAX);
    for (int id = 1; id <= 20000; ++id) host.massSelection.push_back(id);
    // At least 400000 × 2147483647 × 20000 ≈ 1.7e19 exceeds INT64_MAX (≈ 9.2e18), even with the
    // balance at INT64_MAX. The result is the same code 2 as a short balance, and nothing is sent.
    EXPECT_EQ(mass(pricy, INT_MAX), 2);
    EXPECT_TRUE(send->masses.empty());
}

TEST_F(RoomActions, MicRequestsAndChatRefuseBarredAndInvisibleUsers) {
    addUser({20001, L"甲"});
    struct Case {
        const char* what;
        bool banned;
        bool invisible;
        const wchar_t* micTip;
        const wchar_t* chatTip;
    };
    const Case cases[] = {
        {"barred", true, false, L"对不起，您的排麦请求已被系统阻止！", L"对不起，您已被管理员禁止了发言！"},
        {"invisible", false, true, L"对不起，隐身用户不能排麦！", L""},
        {"allowed", false, false, L"", L""},
    };
    // The ban and invisibility flags are set per case and stay false after the last case. Only the
    // allowed case sends a mic request, while the invisible and allowed cases both send their
    // chat, making two chats.
    for (const Case& c : cases) {
        self->setBanChat(c.banned);
        self->setOnlineStatus(c.invisible);
        host.tips.clear();
        ApplyMicQueue(host, 4, 0, 0);
        EXPECT_EQ(lastTip(), c.micTip) << c.what;
        host.tips.clear();
        SendRoomChat(host, 20001, 0, L"你好");
        EXPECT_EQ(lastTip(), c.chatTip) << c.what;
    }
    ASSERT_EQ(send->mics.size(), 1u);
    EXPECT_EQ(send->mics[0].type, 4);
    EXPECT_EQ(send->chats.size(), 2u);
    SendRoomChat(host, 10001, 0, L"自言自语");
    EXPECT_EQ(lastTip(), L"对不起，您不能对自己发言！");
    // Message type 1 is a private chat, refused until the sender is made a manager.
    SendRoomChat(host, 20001, 1, L"悄悄话");
    EXPECT_EQ(lastTip(), L"对不起，您没有发送私聊权限！");
    EXPECT_EQ(send->chats.size(), 2u);
    makeSelfManager();
    SendRoomChat(host, 20001, 1, L"悄悄话");
    ASSERT_EQ(send->chats.size(), 3u);
    EXPECT_EQ(send->chats.back().msgtype, 1);
    EXPECT_EQ(send->chats.back().content, L"悄悄话");
}

TEST_F(RoomActions, ForcingProtectedUsersOntoMicsIsRefusedUnlessTheyGuardMics) {
    auto guarded = addUser({20001, L"防抱", 1});
    guarded->setRobot(true);
    auto guard = addUser({20002, L"守麦员", 1, kMicGuardDepot, 0, 4, 3});
    guard->setRobot(true);
    // The guarded robot refuses being forced onto a mic with a tip. The mic guard 20002 is forced
    // twice, once directly and once from the queue, while 29999 is not in the room and sends
    // nothing.
    ForceMicUp(host, 1, 20001, 2);
    EXPECT_EQ(lastTip(), L"对不起，您邀请的用户开启了防抱权限！");
    ForceMicUp(host, 1, 20002, 2);
    ForceMicUpQueued(host, 4, 1, 20002);
    ForceMicUp(host, 1, 29999, 0);
    ASSERT_EQ(send->forced.size(), 2u);
    EXPECT_EQ(send->forced[0].micpos, 2);
    EXPECT_EQ(send->forced[0].action, 0);
    EXPECT_EQ(send->forced[1].micpos, 3);
    EXPECT_EQ(send->forced[1].action, 1);
}

TEST_F(RoomActions, PrivateMicsAreWatchedOrAskedFor) {
    addUser({20001, L"私麦", 1, 0, 0, 2});
    addUser({20002, L"私麦三", 1, 0, 0, 3});
    addUser({20003, L"公麦", 1, 0, 0, 1});
    // 20001 is opened only after it is in the host's grid. 20002 gets a private mic request of
    // type 3, and 20003 gets nothing.
    ConnectPrivateMic(host, 20001);
    ConnectPrivateMic(host, 20002);
    ConnectPrivateMic(host, 20003);
    host.grid.insert(20001);
    ConnectPrivateMic(host, 20001);
    EXPECT_EQ(host.opened, (std::vector<int>{20001}));
    ASSERT_EQ(send->mics.size(), 1u);
    EXPECT_EQ(send->mics[0].type, 3);
    EXPECT_EQ(send->mics[0].toid, 20002);
}

TEST_F(RoomActions, ManagersAreAppointedAndDismissed) {
    auto target = addUser({20001, L"甲"});
    // An appointment sends one add for the target, and a dismissal sends one remove carrying the
    // sender's own token. A null target sends nothing.
    RoomSetManager(host, 1, true, target);
    RoomSetManager(host, 0, false, target);
    RoomSetManager(host, 0, false, nullptr);
    ASSERT_EQ(send->managersAdded.size(), 1u);
    ASSERT_EQ(send->managersRemoved.size(), 1u);
    EXPECT_EQ(send->managersAdded[0].toid, 20001);
    EXPECT_EQ(send->managersAdded[0].type, 1);
    EXPECT_EQ(send->managersRemoved[0].usertoken, L"token-10001");
}

TEST_F(RoomActions, WealthLabelsShowSeparatorsOnEveryUpdate) {
    ui::CLabelUI minute, money, value;
    self->setUserMoney(1234567);
    self->setUserMinute(89);
    self->setUserValue(1000);
    // Amounts show with a comma every three digits after the configured name, and each label's
    // user data keeps the raw digits.
    ShowUserWealth(host, &minute, &money, &value);
    const std::wstring moneyName = context.m_pConfig->getAppMoney();
    EXPECT_EQ(money.GetText(), moneyName + L"1,234,567");
    EXPECT_EQ(money.GetUserData(), L"1234567");
    EXPECT_EQ(value.GetText(), context.m_pConfig->getAppValue() + L"1,000");
    self->setUserMoney(7654321);
    RefreshSelfWealth(host, &minute, &money, &value);
    EXPECT_EQ(money.GetText(), moneyName + L"7,654,321");
    EXPECT_EQ(money.GetUserData(), L"7654321");
    // The refresh rewrites only amounts that changed, so the value label keeps its earlier text.
    EXPECT_EQ(value.GetText(), context.m_pConfig->getAppValue() + L"1,000") << "unchanged amounts keep their text";
}

TEST_F(RoomActions, TheRunButtonFollowsTheCursorOverTheTrack) {
    const ui::Rect track{100, 100, 300, 130};
    host.cursor = {150, 110};
    // The cursor (150, 110) is inside the track, so hovering sets the run button's tag to 7.
    // Leaving resets it to -1.
    TrackHoverTest(host, true, 7, track, {0, 0, 10, 10});
    EXPECT_EQ(host.runButtonTag, 7);
    TrackHoverTest(host, false, 7, track, {0, 0, 10, 10});
    EXPECT_EQ(host.runButtonTag, -1);
    host.cursor = {50, 110};
    // x = 50 is left of the track's left edge at 100, so hovering there keeps the tag at -1.
    TrackHoverTest(host, true, 8, track, {0, 0, 10, 10});
    EXPECT_EQ(host.runButtonTag, -1);
}

}  // namespace
