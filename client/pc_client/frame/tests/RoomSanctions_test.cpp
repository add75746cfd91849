// The managers' sanctions against the local room service: the confirmation
// names the user, the chosen reason and duration go out as the room service
// receives them, and closing sends nothing.
#include "dialogs/WndBlacklist.h"
#include "dialogs/WndForzenUser.h"
#include "dialogs/WndKickedUser.h"

#include "frame/tests/RoomAdminKit.h"
#include "platform/uikit/ComboUI.h"

namespace {

using namespace roomadmin;

// The user id that every sanction below is aimed at.
constexpr int kTarget = 20001;

class RoomSanctions : public RoomAdminTest {
protected:
    // Chooses the duration entry (-1: none), confirms, and returns the
    // request as the room service received it.
    template <class Window>
    std::optional<Json::Value> confirmWithDuration(const wchar_t* combo, int index, const std::string& type) {
        // The dialog is built over the context with the target's id and then run modally. The
        // lambda acts on it while it is showing.
        Window window(*context, kTarget);
        const ui::UINT result = RunModalWith<Window>(window, [&](Window& w) {
            // Index -1 clears the selection; otherwise it picks that duration entry.
            Find<ui::CComboUI>(w, combo)->SelectItem(index, false, false);
            Notify(w, L"btn_confirm");
        });
        // A result of 1 is also what closing or cancelling returns (see the last tests), so only
        // the request tells a confirmation apart.
        EXPECT_EQ(1u, result);
        return nextRequest(type);
    }
};

TEST_F(RoomSanctions, KickAndFreezeSendTheChosenDurationAndReason) {
    addRoomUser(kTarget, L"阿强");
    const struct {
        int index;
        int kickSeconds;
        int freezeSeconds;
    } cases[] = {{0, 300, 604800}, {1, 900, 1296000}, {2, 1800, 2592000}, {-1, 3600, 0}};
    for (const auto& c : cases) {
        const auto kick = confirmWithDuration<CWndKickedUser>(L"btn_kicke_time", c.index, "_msg_kick_out_room_req");
        ASSERT_TRUE(kick) << c.index;
        Json::Value expected = ownPart();
        expected["toid"] = kTarget;
        // The reason combo is never touched here, so this is the reason sent by default.
        expected["kickwhys"] = "扰乱房间秩序";
        expected["kicktime"] = c.kickSeconds;
        EXPECT_EQ(expected, *kick) << c.index;

        const auto freeze = confirmWithDuration<CWndForzenUser>(L"btn_foezen_time", c.index, "_msg_forbid_user_req");
        ASSERT_TRUE(freeze) << c.index;
        expected = ownPart();
        expected["toid"] = kTarget;
        expected["forbidwhys"] = "扰乱房间秩序";
        expected["forbidtime"] = c.freezeSeconds;
        EXPECT_EQ(expected, *freeze) << c.index;
    }
}

TEST_F(RoomSanctions, AnotherReasonOrNoneGoesOutAsChosen) {
    // Reason index 2 sends its own text, while no selection sends an empty reason.
    for (const int reason : {2, -1}) {
        CWndKickedUser window(*context, kTarget);
        RunModalWith<CWndKickedUser>(window, [&](CWndKickedUser& w) {
            Find<ui::CComboUI>(w, L"btn_kicke_whys")->SelectItem(reason, false, false);
            Notify(w, L"btn_confirm");
        });
        const auto kick = nextRequest("_msg_kick_out_room_req");
        ASSERT_TRUE(kick);
        EXPECT_EQ(reason == 2 ? "言语辱骂他人" : "", (*kick)["kickwhys"].asString());
        // The duration combo is left alone, so kick time stays at 300, the value its first entry
        // sends.
        EXPECT_EQ(300, (*kick)["kicktime"].asInt());
    }
}

TEST_F(RoomSanctions, TheBlacklistSendsTheTargetOnly) {
    CWndBlacklist window(*context, kTarget);
    // The blacklist has no combos, so its request is only the sender's part plus `toid`.
    EXPECT_EQ(1u, RunModalWith<CWndBlacklist>(window, [](CWndBlacklist& w) { Notify(w, L"btn_confirm"); }));
    const auto listed = nextRequest("_msg_black_list_req");
    ASSERT_TRUE(listed);
    Json::Value expected = ownPart();
    expected["toid"] = kTarget;
    EXPECT_EQ(expected, *listed);
}

TEST_F(RoomSanctions, TheConfirmationNamesTheUserCutToEightCharacters) {
    const struct {
        const wchar_t* name;
        const wchar_t* shown;
    } names[] = {{L"一二三四五六七八", L"一二三四五六七八"},
                 {L"一二三四五六七八九", L"一二三四五六七八"},
                 {L"<b>x</b>", L"<b>x</b>"}};
    for (const auto& n : names) {
        // The same id is added again on each pass, with the name under test.
        addRoomUser(kTarget, n.name);
        std::wstring black, freeze, kick;
        CWndBlacklist b(*context, kTarget);
        RunModalWith<CWndBlacklist>(b, [&](CWndBlacklist& w) {
            black = Find<ui::CControlUI>(w, L"label_black_info")->GetText();
            Notify(w, L"btn_cancel");
        });
        CWndForzenUser f(*context, kTarget);
        RunModalWith<CWndForzenUser>(f, [&](CWndForzenUser& w) {
            freeze = Find<ui::CControlUI>(w, L"label_foezen_info")->GetText();
            Notify(w, L"btn_close");
        });
        CWndKickedUser k(*context, kTarget);
        RunModalWith<CWndKickedUser>(k, [&](CWndKickedUser& w) {
            kick = Find<ui::CControlUI>(w, L"label_kicke_info")->GetText();
            Notify(w, L"btn_cancel");
        });
        EXPECT_EQ(std::wstring(L"您确定要把 ") + n.shown + L" 加入黑名单吗？", black);
        EXPECT_EQ(std::wstring(L"您确定要冻结 ") + n.shown + L" 吗？", freeze);
        EXPECT_EQ(std::wstring(L"您确定要踢出 ") + n.shown + L" 吗？", kick);
    }
}

TEST_F(RoomSanctions, ClosingOrCancellingSendsNothing) {
    addRoomUser(kTarget, L"阿强");
    for (const wchar_t* button : {L"btn_close", L"btn_cancel"}) {
        CWndBlacklist b(*context, kTarget);
        // Every dialog returns 1 for both close and cancel, and the checks after the loop show
        // nothing was sent.
        EXPECT_EQ(1u, RunModalWith<CWndBlacklist>(b, [&](CWndBlacklist& w) { Notify(w, button); }));
        CWndForzenUser f(*context, kTarget);
        EXPECT_EQ(1u, RunModalWith<CWndForzenUser>(f, [&](CWndForzenUser& w) { Notify(w, button); }));
        CWndKickedUser k(*context, kTarget);
        EXPECT_EQ(1u, RunModalWith<CWndKickedUser>(k, [&](CWndKickedUser& w) { Notify(w, button); }));
    }
    EXPECT_TRUE(nothingSent("_msg_black_list_req"));
    EXPECT_TRUE(nothingSent("_msg_forbid_user_req"));
    EXPECT_TRUE(nothingSent("_msg_kick_out_room_req"));
}

// A user who left keeps the layout's text, and the request still goes out.
TEST_F(RoomSanctions, ATargetWhoLeftIsStillSent) {
    // No user is added for the target here, so the label keeps the layout's own sentence.
    std::wstring shown;
    CWndKickedUser window(*context, kTarget);
    RunModalWith<CWndKickedUser>(window, [&](CWndKickedUser& w) {
        shown = Find<ui::CControlUI>(w, L"label_kicke_info")->GetText();
        Notify(w, L"btn_confirm");
    });
    EXPECT_EQ(L"您确定要踢出该用户吗？", shown);
    const auto kick = nextRequest("_msg_kick_out_room_req");
    ASSERT_TRUE(kick);
    EXPECT_EQ(kTarget, (*kick)["toid"].asInt());
}

}  // namespace
