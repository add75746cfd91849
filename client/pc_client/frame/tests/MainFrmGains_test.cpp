// The signed-in user's gains float over the room in the hall's toasts, and
// the wages reach their window: only his own, score gains only while the
// room page shows, wages only when the window exists.
#include "frame/tests/FrameTestIds.h"
#include "frame/tests/MainFrmTestHost.h"

#include "channels/ChannelRecords.h"
#include "dialogs/WndRoomWages.h"
#include "dialogs/WndShowMinute.h"
#include "dialogs/WndShowMoeny.h"
#include "dialogs/WndShowValue.h"
#include "frame/AppPopupMgr.h"
#include "frame/WndHall.h"
#include "platform/uikit/TabLayoutUI.h"

namespace mainfrmtest {
namespace {

// Fixture for the gain tests. Each test starts with a hall and a room holding the signed-in user
// kSelf and one peer kPeer, so every message can come either from the user himself or from someone
// else.
class MainFrmGains : public MainFrmTest {
protected:
    void SetUp() override {
        MainFrmTest::SetUp();
        // Points the global main-frame pointer at this test's frame before the hall is made and
        // any message is sent. TearDown clears it before the base teardown so the global does not
        // outlive this frame.
        g_pMainFrm = frame.get();
        frame->createHall();
        ASSERT_NE(frame->getHall(), nullptr);
        enterRoom(kRoom, kSelf, {kPeer});
    }
    void TearDown() override {
        g_pMainFrm = nullptr;
        MainFrmTest::TearDown();
    }
    // Selects a page of the hall's tab layout. In these tests page 1 is the room page, where score
    // gains float, and page 0 is another page, where they do not.
    void showPage(int page) {
        auto* pages = static_cast<ui::CTabLayoutUI*>(frame->getHall()->GetPaintManager().FindControl(L"btn_tab_pages"));
        ASSERT_NE(pages, nullptr);
        pages->SelectItem(page);
    }
    // Copies the text of each entry still held by a toast, in arrival order, so a test can compare
    // the whole queue in one check.
    static std::vector<std::wstring> waiting(const CWndShowAmount* toast) {
        std::vector<std::wstring> texts;
        for (const auto& entry : toast->entries()) texts.push_back(entry.text);
        return texts;
    }
    // Builds a red-envelope grab record for kRoom. A nonzero errorid marks a failed grab, and the
    // test expects such a grab to add nothing, even for kSelf.
    win::Payload grab(int userid, int errorid, std::int64_t amount) {
        auto record = std::make_unique<_tagRedEnvelopeGrabResp>();
        record->roomid = kRoom;
        record->userid = userid;
        record->errorid = errorid;
        record->usermoney = amount;
        return win::Payload(std::move(record));
    }
};

// Page 0 blocks even the user's own score gains, and page 1 still ignores a peer's. Only kSelf on
// page 1 fills the minute and value toasts, and neither kind of score gain touches the money
// toast.
TEST_F(MainFrmGains, OwnScoreGainsFloatOnlyWhileTheRoomPageShows) {
    CWndHall* hall = frame->getHall();
    const std::int64_t big = 5000000000;
    showPage(0);
    send(WM_UPDATE_USER_SCORE_MINUTE, kSelf, 10);
    send(WM_UPDATE_USER_SCORE_VALUE, kSelf, 20);
    EXPECT_TRUE(hall->minuteToast()->entries().empty());
    EXPECT_TRUE(hall->valueToast()->entries().empty());

    showPage(1);
    send(WM_UPDATE_USER_SCORE_MINUTE, kPeer, 10);
    send(WM_UPDATE_USER_SCORE_VALUE, kPeer, 20);
    EXPECT_TRUE(hall->minuteToast()->entries().empty());
    EXPECT_TRUE(hall->valueToast()->entries().empty());

    // 5000000000 does not fit in 32 bits. The expected "+5000000000" shows the frame carries the
    // amount through the message whole, and "+-3" shows the plus sign is put in front whatever the
    // sign of the value.
    send(WM_UPDATE_USER_SCORE_MINUTE, kSelf, static_cast<ui::LPARAM>(big));
    send(WM_UPDATE_USER_SCORE_VALUE, kSelf, static_cast<ui::LPARAM>(-3));
    EXPECT_EQ(std::vector<std::wstring>{L"+5000000000"}, waiting(hall->minuteToast()));
    EXPECT_EQ(std::vector<std::wstring>{L"+-3"}, waiting(hall->valueToast()));
    EXPECT_TRUE(hall->minuteToast()->IsWindowVisible());
    EXPECT_TRUE(hall->moneyToast()->entries().empty());
}

// On the room page, a peer's successful grab and the user's failed grab (errorid 8) both leave the
// money toast empty; only kSelf with errorid 0 floats, showing "+66".
TEST_F(MainFrmGains, AGrabbedEnvelopeFloatsInTheMoneyToastForTheGrabberOnly) {
    CWndHall* hall = frame->getHall();
    showPage(1);
    send(WM_RED_ENVELOPE_GRAB, 0, 0, grab(kPeer, 0, 50));
    send(WM_RED_ENVELOPE_GRAB, 0, 0, grab(kSelf, 8, 50));
    EXPECT_TRUE(hall->moneyToast()->entries().empty());
    send(WM_RED_ENVELOPE_GRAB, 0, 0, grab(kSelf, 0, 66));
    EXPECT_EQ(std::vector<std::wstring>{L"+66"}, waiting(hall->moneyToast()));
}

// A lucky win is announced across the service; the winner's toast floats
// whatever page the hall shows.
TEST_F(MainFrmGains, AnOwnLuckyWinFloatsInTheMoneyToastOnEitherPage) {
    CWndHall* hall = frame->getHall();
    auto lucky = [](int fromid, std::int64_t amount) {
        auto record = std::make_unique<_tagLuckyPropResp>();
        record->roomid = kRoom;
        record->fromid = fromid;
        record->usermoney = amount;
        return win::Payload(std::move(record));
    };
    // Page 0 blocked score gains in the test above, but here the user's lucky win floats on it. A
    // peer's win of 40 adds nothing.
    showPage(0);
    send(WM_LUCKY_PROP, 0, 0, lucky(kPeer, 40));
    EXPECT_TRUE(hall->moneyToast()->entries().empty());
    send(WM_LUCKY_PROP, 0, 0, lucky(kSelf, 5000000000));
    EXPECT_EQ(std::vector<std::wstring>{L"+5000000000"}, waiting(hall->moneyToast()));
    showPage(1);
    send(WM_LUCKY_PROP, 0, 0, lucky(kSelf, 70));
    // A second own win on page 1 is queued after the first rather than replacing it.
    EXPECT_EQ((std::vector<std::wstring>{L"+5000000000", L"+70"}), waiting(hall->moneyToast()));
}

// Four minute gains leave three entries in the toast. leaveRoom must then empty the toast and hide
// it.
TEST_F(MainFrmGains, LeavingTheRoomDropsWaitingGains) {
    CWndHall* hall = frame->getHall();
    showPage(1);
    for (int i = 0; i < 4; ++i) send(WM_UPDATE_USER_SCORE_MINUTE, kSelf, 10 + i);
    EXPECT_EQ(3u, hall->minuteToast()->entries().size());
    hall->leaveRoom();
    EXPECT_TRUE(hall->minuteToast()->entries().empty());
    EXPECT_FALSE(hall->minuteToast()->IsWindowVisible());
}

// Wages are written into an existing wages window and do not open one.
TEST_F(MainFrmGains, WagesReachTheirWindowOnlyWhenItExists) {
    auto wages = [](int onlinetime) {
        auto record = std::make_unique<_tagUserWagesResp>();
        record->pastwages = 77;
        record->onlinetime = onlinetime;
        return win::Payload(std::move(record));
    };
    // Sent while no wages window is kept; the check that follows proves this message did not
    // create one.
    send(WM_USER_WAGES, 0, 0, wages(1));
    ASSERT_EQ(nullptr, context.m_pPopupMgr->findKept<CWndRoomWages>());
    context.m_pPopupMgr->showRoomWages(frame->getHall()->GetHWND());
    auto* window = context.m_pPopupMgr->findKept<CWndRoomWages>();
    ASSERT_NE(nullptr, window);
    // Only this second record reaches the window. Its pastwages 77 fills the wages label, and its
    // onlinetime 2 appears inside the colour tag of the time label.
    send(WM_USER_WAGES, 0, 0, wages(2));
    EXPECT_EQ(L"77", window->GetPaintManager().FindControl(L"label_pastwages")->GetText());
    EXPECT_EQ(L"您在本房间昨日()在线{c #00F97A7A}2{/c}小时",
              window->GetPaintManager().FindControl(L"label_pasttime")->GetText());
}

}  // namespace
}  // namespace mainfrmtest
