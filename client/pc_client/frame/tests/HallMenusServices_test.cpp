// The user menu's chat bar against the local room service: picked in the
// hall's menu, the bar and its lifting reach the service as it receives
// them, for the chat target only.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/WndHall.h"
#include "frame/tests/ChatInputKit.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/win/MessageLoop.h"

namespace {

using namespace chatinput;

constexpr int kBarred = 20005;

class TargetHall : public CWndHall {
public:
    explicit TargetHall(CAppContext& context) : CWndHall(context) {}
    int chatTargetUserId() const override { return target; }
    int target = kBarred;
};

class HallMenusServices : public ChatInputTest {
protected:
    void SetUp() override {
        ChatInputTest::SetUp();
        if (HasFatalFailure()) return;
        auto barred = std::make_shared<CUserObj>();
        barred->setUserId(kBarred);
        context->getCurrentRoom()->addUser(kBarred, barred);
        hall = std::make_unique<TargetHall>(*context);
        ASSERT_TRUE(hall->Create(ui::HWND(), CWndHall::kCaption, ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0));
        uitest::Pump();
    }
    void TearDown() override {
        ui::CMenuWnd::CloseAll();
        uitest::Pump();
        if (hall) hall->Close();
        uitest::Pump();
        hall.reset();
        ChatInputTest::TearDown();
    }

    void pick(const std::wstring& item) {
        const std::wstring xml = L"<Window><Menu><MenuElement name=\"" + item + L"\" text=\"x\"/></Menu></Window>";
        ui::CMenuWnd* menu = ui::CMenuWnd::CreateMenu(xml, {10, 10}, &hall->GetPaintManager());
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(uitest::Click(*menu, item));
        uitest::Pump();
    }

    std::optional<Json::Value> next(const std::string& type, std::chrono::milliseconds wait = kWait) {
        const auto request = running->journal().waitForRequest(type, wait, m_from);
        if (!request) return std::nullopt;
        m_from = request->sequence + 1;
        return request->data;
    }

    Json::Value expected(bool add) const {
        Json::Value data;
        data["roomid"] = kOpenRoom;
        data["fromid"] = kDemoUser;
        data["usertoken"] = token;
        data["toid"] = kBarred;
        if (add) data["bantime"] = 900;
        return data;
    }

    std::unique_ptr<TargetHall> hall;
    std::size_t m_from = 0;
};

TEST_F(HallMenusServices, TheBarAndItsLiftingReachTheRoomService) {
    pick(L"_menu_add_spwak");
    const auto bar = next("_msg_add_ban_chat_req");
    ASSERT_TRUE(bar);
    EXPECT_EQ(*bar, expected(true));
    pick(L"_menu_del_spwak");
    const auto lift = next("_msg_del_ban_chat_req");
    ASSERT_TRUE(lift);
    EXPECT_EQ(*lift, expected(false));
}

TEST_F(HallMenusServices, ATargetWhoLeftIsNotBarred) {
    context->getCurrentRoom()->removeUser(kBarred);
    pick(L"_menu_add_spwak");
    EXPECT_FALSE(next("_msg_add_ban_chat_req", kQuiet));
}

// The tray's exit leaves the room as the room page's close does: the room
// service is told, so it never keeps a user who is gone. Then the program
// ends.
TEST_F(HallMenusServices, TheTraysExitTellsTheRoomServiceAndEndsTheProgram) {
    pick(L"menu_user_exte");
    const auto exit = next("_msg_exit_room_req");
    ASSERT_TRUE(exit);
    EXPECT_EQ((*exit)["roomid"].asInt(), kOpenRoom);
    EXPECT_EQ((*exit)["userid"].asInt(), kDemoUser);
    EXPECT_EQ(context->getCurrentRoom()->getRoomId(), 0);
    EXPECT_EQ(win::RunMessageLoop(), 0);
}

}  // namespace
