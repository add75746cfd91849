// The chat input windows' way to the room: a quick message goes out as the
// room service expects it, through the room's checks, and without a hall
// there is no target and no private option.
#include "frame/ChatFrameImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "chat/WndShortcut.h"
#include "frame/AppPopupMgr.h"
#include "frame/tests/RoomTestWorld.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

// Gathers the six compared fields into one tuple, so a mismatch prints all of them together.
auto Fields(const _msg_chat_msg_req& r) {
    return std::make_tuple(r.roomid, r.fromid, r.fromToken, r.toid, r.content, r.msgtype);
}

class ChatFrameTest : public roomtest::RoomWorld {
protected:
    void SetUp() override {
        RoomWorld::SetUp();
        // The configured messages are swapped out for one message with id 3, so the quick-send
        // list has exactly one row. TearDown swaps the originals back.
        saved.swap(context.m_pConfig->m_messages);
        auto message = std::make_unique<_tagCommonMessages>();
        message->id = 3;
        message->text = L"大家好";
        context.m_pConfig->m_messages.push_back(std::move(message));
    }
    void TearDown() override { saved.swap(context.m_pConfig->m_messages); }

    void clickFirstRow(CWndShortcut& window) {
        auto* list = dynamic_cast<ui::CListUI*>(window.GetPaintManager().FindControl(L"list_shortsend"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 1);
        list->SelectItem(0);
        // Selects the row and then sends itemclick, as a user's click would.
        window.GetPaintManager().SendNotify(list->GetItemAt(0), L"itemclick");
    }

    CommonMessageList saved;
    CAppPopupMgr popups{nullptr, &context};
};

TEST_F(ChatFrameTest, WithoutAHallThereIsNoTargetAndNoPrivateOption) {
    // The frame comes from a manager that has no hall window.
    CChatFrame& frame = popups.chatFrame();
    EXPECT_EQ(frame.hallWindow(), win::HWND());
    // With no hall, there is no chat target and the private option is off.
    EXPECT_EQ(frame.chatTargetUserId(), 0);
    EXPECT_FALSE(frame.isSendDense());
}

TEST_F(ChatFrameTest, AQuickMessageReachesTheRoomServiceUnlessTheUserIsBarred) {
    CWndShortcut window(context, popups.chatFrame());
    ASSERT_TRUE(window.createHidden({}));
    // The list is filled from the config messages set in SetUp.
    window.loadMessageList();
    clickFirstRow(window);
    ASSERT_EQ(send->chats.size(), 1u);
    _msg_chat_msg_req expected;
    // The room, the user and the token come from the room world's signed-in user. toid 0 addresses
    // the whole room, and msgtype is 0.
    expected.roomid = 8003;
    expected.fromid = 10001;
    expected.fromToken = L"token-10001";
    expected.toid = 0;
    expected.content = L"大家好";
    expected.msgtype = 0;
    EXPECT_EQ(Fields(send->chats[0]), Fields(expected));

    // Once the user is barred from chat, the same click must send nothing more.
    self->setBanChat(true);
    clickFirstRow(window);
    EXPECT_EQ(send->chats.size(), 1u);
    // Closes the window and pumps, so it goes away before the fixture tears down.
    window.Close();
    uitest::Pump();
}

}  // namespace
