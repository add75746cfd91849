// The popup manager's horn and room broadcast windows: made once, set up and
// shown on every call.
#include <memory>

#include "chat/RoomLines.h"
#include "chat/WndRoomBroad.h"
#include "chat/WndSendHorn.h"
#include "config/AppConfig.h"
#include "frame/AppPopupMgr.h"
#include "frame/tests/ChatInputKit.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

using namespace chatinput;

using PopupBroad = ChatInputTest;

TEST_F(PopupBroad, TheHornWindowIsMadeOnceInTheRoomFontAndShownOnEveryCall) {
    CAppPopupMgr& popups = *context->m_pPopupMgr;
    // The first call makes the horn window and keeps it. Later calls must hand back the same
    // object and show it again.
    popups.showSendHorn({});
    CWndSendHorn* horn = popups.findKept<CWndSendHorn>();
    ASSERT_TRUE(horn);
    EXPECT_TRUE(horn->isShown());
    // The send box's default character format must equal the font saved under kRoomFont, so the
    // room font is applied to the box.
    EXPECT_EQ(Find<ui::CRichEditUI>(*horn, L"edit_horn_send")->GetDefaultCharFormat(),
              context->m_pConfig->loadFont(kRoomFont));
    // Closing only hides the kept window. It is not released.
    Notify(*horn, L"btn_close");
    EXPECT_FALSE(horn->isShown());
    popups.showSendHorn({});
    EXPECT_EQ(popups.findKept<CWndSendHorn>(), horn);
    EXPECT_TRUE(horn->isShown());
}

TEST_F(PopupBroad, TheRoomBroadcastWindowTakesTheTextAndReadsItsListsAnew) {
    CAppPopupMgr& popups = *context->m_pPopupMgr;
    popups.showRoomBroad({}, L"欢迎 小红(20001) 进入房间");
    CWndRoomBroad* window = popups.findKept<CWndRoomBroad>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isShown());
    EXPECT_EQ(Find<ui::CRichEditUI>(*window, L"edit_broad_send")->GetText(), L"欢迎 小红(20001) 进入房间");
    // The counts 2 and 4 are the sizes of the configured broadcast and message lists at the first
    // show.
    EXPECT_EQ(Find<ui::CComboUI>(*window, L"room_combo_broad")->GetCount(), 2);
    EXPECT_EQ(Find<ui::CComboUI>(*window, L"room_combo_message")->GetCount(), 4);

    Notify(*window, L"btn_close");
    EXPECT_FALSE(window->isShown());
    // The config lists are shrunk before the second show. With one broadcast fewer the combo must
    // show 1, and with no messages it must show 0. This proves the combos are refilled from the
    // config on every show and not kept from the first one.
    context->m_pConfig->m_broads.pop_back();
    context->m_pConfig->m_messages.clear();
    // An empty text must replace the earlier text rather than leave it in the box.
    popups.showRoomBroad({}, L"");
    EXPECT_EQ(popups.findKept<CWndRoomBroad>(), window);
    EXPECT_TRUE(window->isShown());
    EXPECT_EQ(Find<ui::CRichEditUI>(*window, L"edit_broad_send")->GetText(), L"");
    EXPECT_EQ(Find<ui::CComboUI>(*window, L"room_combo_broad")->GetCount(), 1);
    EXPECT_EQ(Find<ui::CComboUI>(*window, L"room_combo_message")->GetCount(), 0);
}

}  // namespace
