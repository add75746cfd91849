// The horn window against the local room service: horn types and the room
// link, the price note, the input's rules, and a barred user's text.
#include "chat/WndSendHorn.h"

#include "config/AppConfig.h"
#include "frame/tests/ChatInputKit.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/tests/GoldenImage.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

using namespace chatinput;

// Opening every horn message starts with: the system font's style and colour, then bold.
const std::string kHornFont = "<font style=\"font-family:文泉驿微米黑;font-size:9pt;color:#FF0000\"><b>";
// Room link appended for room 8001.
const std::string kRoomLink = "<a href=\"tryroom://8001\">[房间入口]</a>";

// Wraps text as the service receives it. For example, Horn("a") closes the bold and font tags
// after "a".
std::string Horn(const std::string& text) { return kHornFont + text + "</b></font>"; }

class SendHorn : public ChatInputWindowTest<CWndSendHorn> {
protected:
    void SetUp() override {
        ChatInputTest::SetUp();
        if (HasFatalFailure()) return;
        // The price notes checked below show these values and this currency.
        context->m_pConfig->setSmallHornPrice(100);
        context->m_pConfig->setBigHornPrice(1000);
        context->m_pConfig->setAppMoney(L"金币");
        openWindow(std::make_unique<CWndSendHorn>(*context, frame));
        if (HasFatalFailure()) return;
        input = Find<ui::CRichEditUI>(*window, L"edit_horn_send");
        small = Find<ui::COptionUI>(*window, L"btn_small_horn");
        link = Find<ui::COptionUI>(*window, L"btn_add_room_media");
        ASSERT_TRUE(input && small && link);
    }

    // Inserts at the end through a selection replace, so the input's filtering and counter apply
    // to the text.
    void type(const std::wstring& text) {
        input->SetSel(-1, -1);
        input->ReplaceSel(text);
    }
    std::wstring text(const wchar_t* name) { return Find<ui::CControlUI>(*window, name)->GetText(); }

    ui::CRichEditUI* input = nullptr;
    ui::COptionUI* small = nullptr;
    ui::COptionUI* link = nullptr;
};

// A small horn goes out as type 5 and a big one as type 4. The room link is appended only when the
// link option is on for a non-small pick; choosing neither goes out as big.
TEST_F(SendHorn, HornTypesAndTheRoomLinkReachTheService) {
    enum Pick { Small, Large, Neither };
    const struct {
        const char* name;
        Pick pick;
        bool withLink;
        const wchar_t* send;
        int msgtype;
        bool linked;
    } cases[] = {
        {"small horn", Small, false, L"btn_send_horn", 5, false},
        {"big horn with the room link, sent by Enter", Large, true, L"return", 4, true},
        {"big horn without the link", Large, false, L"btn_send_horn", 4, false},
        {"no horn chosen goes out big, link and all", Neither, true, L"btn_send_horn", 4, true},
    };
    for (const auto& c : cases) {
        // A horn button is notified first to set the window's state. The options are then set
        // without notifying, to force each case's combination.
        Notify(*window, c.pick == Small ? L"btn_small_horn" : L"btn_large_horn");
        small->Selected(c.pick == Small, false);
        link->Selected(c.withLink, false);
        type(L"大家好");
        if (std::wstring(c.send) == L"return")
            Notify(*window, L"edit_horn_send", L"return");
        else
            Notify(*window, c.send);
        const auto sent = nextChat();
        ASSERT_TRUE(sent) << c.name;
        EXPECT_EQ(*sent, roomLine(c.msgtype, Horn("大家好") + (c.linked ? kRoomLink : ""))) << c.name;
        EXPECT_EQ(input->GetText(), L"") << c.name;
        // After sending, the counter is back at the full 200.
        EXPECT_EQ(text(L"label_word_hint"), L"您还可以输入200个字") << c.name;
    }
}

// The counter and the price note sit on the window's own ground.
TEST_F(SendHorn, LooksAsDrawn) {
    // Only an offscreen surface can be rendered and compared with the golden image.
    auto* surface = dynamic_cast<ui::OffscreenSurface*>(window->GetSurface());
    ASSERT_NE(surface, nullptr);
    cairo_surface_t* image = surface->Render();
    ASSERT_NE(image, nullptr);
    uitest::GoldenResult result = uitest::CompareWithGolden(image, "send_horn");
    EXPECT_EQ(result.pixels, 0) << "worst difference " << result.worst << ", see " << result.actualPath;
}

// Small is the starting state: price note 100 and the link disabled. Switching to big enables the
// link without selecting it, and switching back to small clears and disables it again.
TEST_F(SendHorn, SmallHornDisablesTheRoomLinkAndBigEnablesItUnchosen) {
    EXPECT_EQ(text(L"label_horn_price"), L"注：单条小喇叭价格为{c #00FF0000}100{/c}金币");
    EXPECT_FALSE(link->IsEnabled());
    Notify(*window, L"btn_large_horn");
    EXPECT_EQ(text(L"label_horn_price"), L"注：单条大喇叭价格为{c #00FF0000}1000{/c}金币");
    EXPECT_TRUE(link->IsEnabled());
    link->Selected(true, false);
    Notify(*window, L"btn_small_horn");
    EXPECT_FALSE(link->IsSelected());
    EXPECT_FALSE(link->IsEnabled());
    // After switching back to small, the input's default format is the saved system font.
    EXPECT_EQ(input->GetDefaultCharFormat(), context->m_pConfig->loadFont(CWndSendHorn::kSystemFont));
    Notify(*window, L"btn_large_horn");
    EXPECT_TRUE(link->IsEnabled());
    EXPECT_FALSE(link->IsSelected());
}

// Line breaks and control characters are dropped as text arrives, and the counter shows 200 minus
// what remains. For example, 6 kept characters leave 194, and 10000 characters are cut to 200.
TEST_F(SendHorn, TypedOrPastedTextLosesLineBreaksAndControlsAndStopsAtTheLimit) {
    const struct {
        const char* name;
        std::wstring typed;
        std::wstring kept;
        const wchar_t* counter;
    } cases[] = {
        {"line breaks", L"第一行\r\n第二行\n", L"第一行第二行", L"您还可以输入194个字"},
        {"control characters", L"a\x01\tb\x7f", L"ab", L"您还可以输入198个字"},
        {"10,000 characters", std::wstring(10000, L'字'), std::wstring(200, L'字'), L"您还可以输入0个字"},
        {"only line breaks", L"\r\n\r\n", L"", L"您还可以输入200个字"},
    };
    for (const auto& c : cases) {
        input->SetText(L"");
        type(c.typed);
        EXPECT_EQ(input->GetText(), c.kept) << c.name;
        EXPECT_EQ(text(L"label_word_hint"), c.counter) << c.name;
    }
    // The last case leaves the input empty, and an empty horn sends nothing.
    Notify(*window, L"btn_send_horn");
    EXPECT_TRUE(noChatSent());
}

// A barred user gets one tooltip, keeps the typed text, and nothing is sent.
TEST_F(SendHorn, ABarredUserKeepsHisTextAndSendsNothing) {
    context->getCurrentUser()->setBanChat(true);
    type(L"我的喇叭");
    Notify(*window, L"btn_send_horn");
    EXPECT_EQ(tips(), (std::vector<std::wstring>{L"对不起，您已被管理员禁止了发言！"}));
    EXPECT_EQ(input->GetText(), L"我的喇叭");
    EXPECT_TRUE(noChatSent());
}

TEST_F(SendHorn, AnEmoticonCountsOneAndAColourChangesTheSystemFont) {
    // The emoticon counts as one character of the limit and is sent as an img tag.
    win::SendMessage(window->GetHWND(), CDialogWnd::WM_EMOTION_SELECTED, 1, 0);
    EXPECT_EQ(input->GetTextLength(), 1);
    EXPECT_EQ(text(L"label_word_hint"), L"您还可以输入199个字");
    // The colour 0x00123456 is stored as 0x00563412, with its low and high colour bytes swapped.
    // It appears as #123456 in the sent font.
    win::SendMessage(window->GetHWND(), CDialogWnd::WM_FONT_COLOR_SELECTED, 0, 0x00123456);
    EXPECT_EQ(context->m_pConfig->loadFont(CWndSendHorn::kSystemFont).crTextColor, 0x00563412u);
    Notify(*window, L"btn_send_horn");
    const auto sent = nextChat();
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent, roomLine(5,
                              "<font style=\"font-family:文泉驿微米黑;font-size:9pt;color:#123456\"><b>"
                              "<img src='{FACE}1.gif'/></b></font>"));
}

}  // namespace
