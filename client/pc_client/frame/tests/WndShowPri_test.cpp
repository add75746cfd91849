// The private mic list: who is listed, choosing, watching and closing panes.
#include "frame/WndShowPri.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "controls/tests/OffscreenClientKit.h"
#include "frame/tests/RoomSeams.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

// Stands in for the window under test: each user id the window asks to connect is appended to
// `connected` in call order, so a test can compare it with the listed rows.
class RecordingShowPri : public CWndShowPri {
public:
    using CWndShowPri::CWndShowPri;
    std::vector<int> connected;

protected:
    void connectPrivateMic(int userId) override { connected.push_back(userId); }
};

class ShowPri : public ::testing::Test {
protected:
    // Makes the signed-in user id 1 in room 8001 and routes video calls to the recording video, so
    // closed panes land in the journal; the window is created only after the context holds these
    // values.
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        context.init(kittest::InstalledRoot().wstring() + L"/");
        context.m_pVideo = &video;
        context.getCurrentUser()->setUserId(1);
        context.getCurrentRoom()->setRoomId(8001);
        ASSERT_TRUE(window.Create(ui::HWND(), L"", ui::WS_POPUP, 0));
        uitest::Pump();
    }
    // The window is closed and pumped while `m_pVideo` still points at the recorder; the pointer
    // is cleared only after that.
    void TearDown() override {
        window.Close();
        uitest::Pump();
        context.m_pVideo = nullptr;
    }

    // Each user is named "user<id>" and carries the given mic status; the list test shows that
    // only statuses 2 and 3 get a row.
    void addUser(int id, int micStatus) {
        auto user = std::make_shared<CUserObj>();
        user->setUserId(id);
        user->setUserName(L"user" + std::to_wstring(id));
        user->setMicStatus(micStatus);
        context.getCurrentRoom()->addUser(id, user);
    }
    std::wstring count() { return window.GetPaintManager().FindControl(L"items_video_number")->GetText(); }
    void click(const wchar_t* name) {
        window.GetPaintManager().SendNotify(window.GetPaintManager().FindControl(name), L"click");
    }

    // Declared before `video` and `window` because both take `context` (and `video` also takes
    // `journal`) by reference in their initializers, and members are built in declaration order.
    roomtest::Journal journal;
    CAppContext context;
    roomtest::RecordingVideo video{context, journal};
    RecordingShowPri window{context};
};

// Of the six users, 1 is skipped although its status is 2, because it is the signed-in user; 2
// (status 2) and 3 (status 3) are listed, while statuses 1, 0 and 4 are not. The count therefore
// reads 2, and rows are compared as a set because their order is not asserted.
TEST_F(ShowPri, ListsOtherUsersOnAPrivateMicOnly) {
    window.refresh();
    EXPECT_EQ(count(), L"共0个私麦");
    EXPECT_TRUE(window.listedUsers().empty());
    addUser(1, 2);  // the signed-in user himself
    addUser(2, 2);
    addUser(3, 3);
    addUser(4, 1);
    addUser(5, 0);
    addUser(6, 4);
    window.refresh();
    EXPECT_EQ(count(), L"共2个私麦");
    const std::vector<int> listed = window.listedUsers();
    EXPECT_EQ(std::set<int>(listed.begin(), listed.end()), (std::set<int>{2, 3}));
}

// Connect calls `connectPrivateMic` once per row, in list order. Then panes are placed for users 2
// and 3, and disconnect must journal a close for user 2 alone; user 4 has no pane at all.
TEST_F(ShowPri, ConnectWatchesEveryRowInOrderAndDisconnectClosesOnlyShownPanes) {
    addUser(2, 2);
    addUser(3, 2);
    addUser(4, 3);
    window.refresh();
    click(L"btn_connect");
    EXPECT_EQ(window.connected, window.listedUsers());
    EXPECT_EQ(window.connected.size(), 3u);
    video.placeGridPane(2, 2);
    video.placeGridPane(3, 9);
    click(L"btn_disconnect");
    EXPECT_EQ(journal, (roomtest::Journal{"pane.closeVideo 2"}));
}

// The kit reports a click on a row with the row as sender; the row sits in
// the list's inner body.
TEST_F(ShowPri, ClickingARowTogglesItsChoice) {
    addUser(2, 2);
    addUser(3, 3);
    window.refresh();
    auto* list = static_cast<ui::CListUI*>(window.GetPaintManager().FindControl(L"room_mass_list"));
    ASSERT_EQ(list->GetCount(), 2);
    ui::CControlUI* row = list->GetItemAt(1);
    const int user = window.listedUsers()[1];
    auto* option = static_cast<ui::COptionUI*>(window.GetPaintManager().FindSubControlByName(row, L"btn_choose"));
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(row->GetName(), L"list_mass_items");
    // The same notification sent twice on one row toggles the choice back off, and the row's
    // option follows the choice each time.
    window.GetPaintManager().SendNotify(row, L"itemclick");
    EXPECT_EQ(window.chosenUsers(), (std::set<int>{user}));
    EXPECT_TRUE(option->IsSelected());
    window.GetPaintManager().SendNotify(row, L"itemclick");
    EXPECT_TRUE(window.chosenUsers().empty());
    EXPECT_FALSE(option->IsSelected());
}

// Each spelling must yield a control; the `unique_ptr` takes ownership of it and deletes it.
TEST_F(ShowPri, TheRowElementNameIsMatchedInAnyCase) {
    for (const wchar_t* tag : {L"ItemsPriElement", L"itemsprielement", L"ITEMSPRIELEMENT"}) {
        std::unique_ptr<ui::CControlUI> made(window.CreateControl(tag));
        EXPECT_NE(made, nullptr) << win::WideToUtf8(tag);
    }
}

// Selecting "btn_all_choose" chooses every listed row, and clearing it chooses none; after the
// close click, no rows remain.
TEST_F(ShowPri, ChoosingAllChoosesEveryRowAndClosingEmptiesTheList) {
    addUser(2, 2);
    addUser(3, 3);
    window.refresh();
    static_cast<ui::COptionUI*>(window.GetPaintManager().FindControl(L"btn_all_choose"))->Selected(true);
    EXPECT_EQ(window.chosenUsers(), (std::set<int>{2, 3}));
    static_cast<ui::COptionUI*>(window.GetPaintManager().FindControl(L"btn_all_choose"))->Selected(false);
    EXPECT_TRUE(window.chosenUsers().empty());
    click(L"btn_close");
    EXPECT_TRUE(window.listedUsers().empty());
}

}  // namespace
