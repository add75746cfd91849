// The room broadcast window against the local room service: written and
// saved broadcasts, common messages through the frame, the room font, and a
// barred user's text.
#include "chat/RoomLines.h"
#include "chat/WndRoomBroad.h"

#include "config/AppConfig.h"
#include "frame/tests/ChatInputKit.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

using namespace chatinput;

// Opens a broadcast window on the chat input kit, then finds its input and its three combos.
class RoomBroad : public ChatInputWindowTest<CWndRoomBroad> {
protected:
    void SetUp() override {
        ChatInputTest::SetUp();
        if (HasFatalFailure()) return;
        openWindow(std::make_unique<CWndRoomBroad>(*context, frame));
        if (HasFatalFailure()) return;
        // Fonts and message lists are loaded by hand before the controls are read, so the combos
        // hold the configured entries.
        window->loadFontSettings();
        window->loadMessageList();
        input = Find<ui::CRichEditUI>(*window, L"edit_broad_send");
        broads = Find<ui::CComboUI>(*window, L"room_combo_broad");
        messages = Find<ui::CComboUI>(*window, L"room_combo_message");
        sizes = Find<ui::CComboUI>(*window, L"btn_font_size");
        ASSERT_TRUE(input && broads && messages && sizes);
    }
    ui::CRichEditUI* input = nullptr;
    ui::CComboUI* broads = nullptr;
    ui::CComboUI* messages = nullptr;
    ui::CComboUI* sizes = nullptr;
};

// The same text goes out by button click and by Return in the edit. Each time it is escaped for
// HTML, wrapped in the room font, and sent as type 2, and the input is emptied.
TEST_F(RoomBroad, AWrittenBroadcastGoesOutInTheRoomFontByButtonOrEnter) {
    for (const wchar_t* send : {L"btn_sned_htmt_broad", L"edit_broad_send"}) {
        input->SetText(L"今晚<开播>");
        Notify(*window, send, std::wstring(send) == L"edit_broad_send" ? L"return" : L"click");
        const auto sent = nextChat();
        ASSERT_TRUE(sent);
        EXPECT_EQ(*sent, roomLine(2,
                                  "<font style=\"font-family:文泉驿微米黑;font-size:9pt;color:#333333\">"
                                  "今晚&lt;开播&gt;</font>"));
        EXPECT_EQ(input->GetText(), L"");
    }
    // Return on the now empty input sends nothing.
    Notify(*window, L"edit_broad_send", L"return");
    EXPECT_TRUE(noChatSent());
}

// The config holds two saved broadcasts, with the first selected. The second is sent exactly as
// stored, markup included, without the font wrapper.
TEST_F(RoomBroad, ASavedBroadcastGoesOutAsStored) {
    ASSERT_EQ(broads->GetCount(), 2);
    EXPECT_EQ(broads->GetCurSel(), 0);
    EXPECT_EQ(broads->GetItemAt(1)->GetText(), L"感谢礼物");
    broads->SelectItem(1);
    Notify(*window, L"btn_sned_broad");
    const auto sent = nextChat();
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent, roomLine(2, "感谢各位朋友的礼物和支持，爱你们！<img src='{FACE}1.gif'/>"));
}

// A target who left the room makes the message public.
TEST_F(RoomBroad, ACommonMessageGoesAsChatToTheHallsTargetInTheRoom) {
    ASSERT_EQ(messages->GetCount(), 4);
    auto present = std::make_shared<CUserObj>();
    present->setUserId(20001);
    // Only 20001 is added to the room; 20009 is not in it.
    context->getCurrentRoom()->addUser(20001, present);
    // The frame's chosen target and dense flag shape the call. A target in the room is kept, an
    // absent one becomes 0, and the flag passes as 1 or 0.
    const struct {
        int target;
        bool dense;
        const wchar_t* call;
    } cases[] = {
        {20001, true, L"sendRoomChat:20001:1:谢谢你的礼物，么么哒！"},
        {20009, false, L"sendRoomChat:0:0:谢谢你的礼物，么么哒！"},
        {0, true, L"sendRoomChat:0:1:谢谢你的礼物，么么哒！"},
    };
    // The third common message is used for every case.
    messages->SelectItem(2);
    for (const auto& c : cases) {
        frame.calls.clear();
        frame.target = c.target;
        frame.dense = c.dense;
        Notify(*window, L"btn_send_message");
        EXPECT_EQ(frame.calls, std::vector<std::wstring>{c.call}) << c.target;
    }
}

// Each send button shows one tooltip for a barred user. The typed text stays, and nothing reaches
// the service.
TEST_F(RoomBroad, ABarredUserKeepsHisTextAndSendsNothing) {
    context->getCurrentUser()->setBanChat(true);
    input->SetText(L"我的广播");
    Notify(*window, L"btn_sned_htmt_broad");
    Notify(*window, L"btn_sned_broad");
    EXPECT_EQ(tips(), (std::vector<std::wstring>(2, L"对不起，您已被管理员禁止了发言！")));
    EXPECT_EQ(input->GetText(), L"我的广播");
    EXPECT_TRUE(noChatSent());
}

// The size combo starts at 9. Picking 14 saves the room font at once and applies it to the input's
// default format.
TEST_F(RoomBroad, SizeAndColourChangeAndSaveTheRoomFont) {
    EXPECT_EQ(sizes->GetItemAt(sizes->GetCurSel())->GetText(), L"9");
    for (int i = 0; i < sizes->GetCount(); ++i) {
        if (sizes->GetItemAt(i)->GetText() == L"14") sizes->SelectItem(i);
    }
    EXPECT_EQ(context->m_pConfig->loadFont(kRoomFont).cbSize, 14u);
    EXPECT_EQ(input->GetDefaultCharFormat().cbSize, 14u);
    // The colour 0x00FF8000 is stored as 0x000080FF, with its low and high colour bytes swapped,
    // both in the config and in the input.
    win::SendMessage(window->GetHWND(), CDialogWnd::WM_FONT_COLOR_SELECTED, 0, 0x00FF8000);
    EXPECT_EQ(context->m_pConfig->loadFont(kRoomFont).crTextColor, 0x000080FFu);
    EXPECT_EQ(input->GetDefaultCharFormat().crTextColor, 0x000080FFu);
}

// After each editor returns, its combo is rebuilt from the config. Emptied lists give empty
// combos, and the send buttons then send nothing.
TEST_F(RoomBroad, TheCombosAreFilledAnewAfterTheEditorsWhateverTheyReturn) {
    context->m_pConfig->m_broads.clear();
    Notify(*window, L"btn_edit_broad");
    EXPECT_EQ(broads->GetCount(), 0);
    Notify(*window, L"btn_sned_broad");
    context->m_pConfig->m_messages.clear();
    Notify(*window, L"btn_edit_message");
    EXPECT_EQ(messages->GetCount(), 0);
    Notify(*window, L"btn_send_message");
    // The frame was asked to open each editor once, in order.
    EXPECT_EQ(frame.calls, (std::vector<std::wstring>{L"showEditBroad", L"showEditMsg"}));
    EXPECT_TRUE(noChatSent());
}

}  // namespace
