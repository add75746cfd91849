// The head and skin pickers offscreen: the head previews, the group tabs'
// pages, saving a head through the web service into the personal window;
// a picked skin restyles the receivers, is saved, disables its button and
// alone carries the tick.
#include "account/PersonalFrame.h"
#include "account/WndPersonal.h"
#include "account/WndSettingsHead.h"
#include "account/WndShowSkin.h"
#include "files/AppRoute.h"
#include "platform/uikit/ButtonUI.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/TabLayoutUI.h"

#include "AccountTestHost.h"

namespace {

using accounttest::OwnConfigTest;
using Texts = std::vector<std::wstring>;

// Records only tray refreshes. Every other frame call does nothing or returns empty, so calls
// shows whether a head save refreshed the tray.
class RecordingHeadSkinFrame : public IPersonalFrame {
public:
    std::vector<SoundDevice> soundDevices(int) override { return {}; }
    std::string defaultSoundDevice(int) override { return {}; }
    void useSoundDevice(int, const std::string&) override {}
    void refreshTrayTip() override { calls.push_back(L"tray"); }
    void showCarStarted(const std::wstring&) override {}
    void showSettingsHead(CWndPersonal&) override {}
    void showSettingsPasswd(win::HWND) override {}
    void showSettingsPhone(win::HWND, int) override {}
    void showSettingsVideo(win::HWND) override {}
    int showCarRefuel(win::HWND, int) override { return 0; }
    Texts calls;
};

class WndSettingsHeadTest : public OwnConfigTest {
protected:
    // SetUp stores a full profile and loads it into the personal window, then opens the head
    // picker over it and clears the requests both windows made.
    void SetUp() override {
        OwnConfigTest::SetUp();
        user->setUserName(L"小红");
        user->setUserHeadId(7);
        user->setBirthday(L"1998-11-02");
        user->setProvince(L"四川");
        user->setCity(L"成都");
        user->setSignature(L"唱歌的人");
        user->setUserSeks(2);
        ASSERT_TRUE(owner.createHidden({}));
        owner.loadUserInfo();
        ASSERT_TRUE(head.createHidden({}));
        head.loadHeadPage();
        web.clearRequests();
    }
    void TearDown() override {
        if (head.hasWindow()) head.Close(0);
        if (owner.hasWindow()) owner.Close(0);
        OwnConfigTest::TearDown();
    }
    // The expected image path is the photo folder, then the id, "_", the size and ".png"; head 15
    // at size 2 gives "15_2.png".
    std::wstring photo(int id, int size) const {
        return context.m_pRoute->getPhotoPath() + std::to_wstring(id) + L"_" + std::to_wstring(size) + L".png";
    }
    // The background images of the three preview labels, in order.
    Texts previews() {
        Texts images;
        for (const wchar_t* name : {L"Label_head_img_1", L"Label_head_img_2", L"Label_head_img_3"})
            images.push_back(find(head, name)->GetBkImage());
        return images;
    }
    int headPage() { return dynamic_cast<ui::CTabLayoutUI*>(find(head, L"btn_head_page"))->GetCurSel(); }

    RecordingHeadSkinFrame personal;
    // Declared after personal and before head, so it is built before the picker that holds a
    // reference to it and destroyed after that picker.
    CWndPersonal owner{context, frame, personal};
    CWndSettingsHead head{context, frame, personal, owner};
};

// Picking a head updates the three previews and chosenHead only. Nothing is sent, and the stored
// head stays 7 until the choice is confirmed.
TEST_F(WndSettingsHeadTest, PreviewsFollowTheChosenHeadUntilConfirmed) {
    EXPECT_EQ(previews(), (Texts{photo(7, 1), photo(7, 2), photo(7, 3)}));
    click(head, L"btn_head_child_15");
    EXPECT_EQ(previews(), (Texts{photo(15, 1), photo(15, 2), photo(15, 3)}));
    EXPECT_EQ(head.chosenHead(), 15);
    EXPECT_TRUE(web.requests().empty());
    EXPECT_EQ(user->getUserHeadId(), 7);
}

// Class tab n selects page n-1. The test sends class 9 through SendNotify on a stack button,
// because no such tab exists, and the page stays where it was.
TEST_F(WndSettingsHeadTest, AGroupTabShowsThePageOfThatGroup) {
    EXPECT_EQ(headPage(), 0);
    click(head, L"btn_head_class_3");
    EXPECT_EQ(headPage(), 2);
    click(head, L"btn_head_class_2");
    EXPECT_EQ(headPage(), 1);
    ui::CButtonUI unknown;
    unknown.SetName(L"btn_head_class_9");
    head.GetPaintManager().SendNotify(&unknown, L"click");
    EXPECT_EQ(headPage(), 1);
}

// The save sends the whole stored profile with only photoid changed; country comes out as 中国
// although SetUp stores none. On success, the stored head, the owner's head label and the tray are
// updated, and the picker closes.
TEST_F(WndSettingsHeadTest, ConfirmSavesTheStoredDataWithTheNewHead) {
    click(head, L"btn_head_child_15");
    click(head, L"btn_confirm");
    ASSERT_EQ(requestTypes(), std::vector<std::string>{"_msg_user_info_setting_req"});
    const Json::Value sent = lastRequest().data;
    EXPECT_EQ(sent["photoid"].asInt(), 15);
    EXPECT_EQ(sent["gender"].asInt(), 2);
    EXPECT_EQ(sent["nickname"].asString(), "小红");
    EXPECT_EQ(sent["birthday"].asString(), "1998-11-02");
    EXPECT_EQ(sent["country"].asString(), "中国");
    EXPECT_EQ(sent["province"].asString(), "四川");
    EXPECT_EQ(sent["city"].asString(), "成都");
    EXPECT_EQ(sent["signature"].asString(), "唱歌的人");
    EXPECT_EQ(user->getUserHeadId(), 15);
    EXPECT_EQ(find(owner, L"label_head_set")->GetBkImage(), photo(15, 1));
    EXPECT_EQ(personal.calls, Texts{L"tray"});
    EXPECT_TRUE(closed(head));
}

TEST_F(WndSettingsHeadTest, AFailedSaveKeepsTheWindowAndTheOldHead) {
    // Service code 3 fails the save, so the head, the label and the tray stay as they were.
    web.script("_msg_user_info_setting_req", webservice::ScriptedReply::withServiceCode(3));
    click(head, L"btn_head_child_15");
    click(head, L"btn_confirm");
    EXPECT_FALSE(closed(head));
    EXPECT_EQ(user->getUserHeadId(), 7);
    EXPECT_EQ(find(owner, L"label_head_set")->GetBkImage(), photo(7, 1));
    EXPECT_TRUE(personal.calls.empty());
}

TEST_F(WndSettingsHeadTest, InTheRoomTheHeadGoesByTheRoomChannelAndTheWindowCloses) {
    // In the room no web request is made, and the picker still closes.
    frame.inRoom = true;
    click(head, L"btn_head_child_15");
    click(head, L"btn_confirm");
    EXPECT_TRUE(web.requests().empty());
    EXPECT_TRUE(closed(head));
}

class SkinCounter : public SkinReceiver {
public:
    // Records each broadcast skin number and returns 1.
    int receive(SkinChangedParam param) override {
        skins.push_back(param.skin);
        return 1;
    }
    std::vector<int> skins;
};

class WndShowSkinTest : public OwnConfigTest {
protected:
    // Creates the window hidden, lays it out and pumps messages, so the swatches have positions
    // before the tests read or render them.
    std::unique_ptr<CWndShowSkin> open() {
        auto window = std::make_unique<CWndShowSkin>(context);
        EXPECT_TRUE(window->createHidden({}));
        window->GetPaintManager().UpdateLayout();
        uitest::Pump();
        return window;
    }
    // Indexes of btn_skin_0 up to kSkinCount-1 whose buttons are disabled.
    static std::vector<int> disabled(CWndShowSkin& window) {
        std::vector<int> off;
        for (int i = 0; i < CWndShowSkin::kSkinCount; ++i) {
            if (!enabled(window, (L"btn_skin_" + std::to_wstring(i)).c_str())) off.push_back(i);
        }
        return off;
    }
    // The swatches whose drawn picture holds the white tick.
    static std::vector<int> ticked(CWndShowSkin& window) {
        auto* surface = dynamic_cast<ui::OffscreenSurface*>(window.GetSurface());
        // Without an offscreen surface the result is {-1}, which matches no expected list, so the
        // test fails instead of seeing no ticks.
        if (!surface) return {-1};
        cairo_surface_t* image = surface->Render();
        std::vector<int> marked;
        for (int i = 0; i < CWndShowSkin::kSkinCount; ++i) {
            const ui::Rect rc =
                find(window, (L"btn_skin_" + std::to_wstring(i)).c_str())->GetPos().Deflate({2, 2, 2, 2});
            int white = 0;
            for (int y = rc.top; y < rc.bottom; ++y) {
                for (int x = rc.left; x < rc.right; ++x) {
                    const uint32_t pixel = uitest::PixelAt(image, x, y);
                    // Red, green and blue sit in bits 16-23, 8-15 and 0-7. A pixel counts as white
                    // when each channel is at least 0xF0.
                    white += (pixel >> 16 & 0xFF) >= 0xF0 && (pixel >> 8 & 0xFF) >= 0xF0 && (pixel & 0xFF) >= 0xF0;
                }
            }
            // A swatch needs more than 8 white pixels to count as ticked, so a few stray light
            // pixels are not mistaken for the tick.
            if (white > 8) marked.push_back(i);
        }
        return marked;
    }
};

TEST_F(WndShowSkinTest, APickedSkinRestylesIsSavedAndDisablesItsButton) {
    SkinCounter receiver;
    context.m_skinObserver.addReceiver(&receiver);
    auto window = open();
    // Skin 1 is current at the start, so only its button is disabled.
    EXPECT_EQ(disabled(*window), std::vector<int>{1});
    EXPECT_EQ(find(*window, L"changeskin")->GetBkImage(), context.m_pConfig->getSkinFrameAttr(1));
    click(*window, L"btn_skin_5");
    EXPECT_EQ(receiver.skins, std::vector<int>{5});
    EXPECT_EQ(context.m_pConfig->loadSkin(), 5);
    EXPECT_EQ(disabled(*window), std::vector<int>{5});
    EXPECT_EQ(find(*window, L"changeskin")->GetBkImage(), context.m_pConfig->getSkinFrameAttr(5));
    window->Close(0);
    uitest::Pump();
    // A new window opened after the close reads skin 5 back from the config.
    EXPECT_EQ(disabled(*open()), std::vector<int>{5});
    context.m_skinObserver.removeReceiver(&receiver);
}

TEST_F(WndShowSkinTest, OnlyTheCurrentSwatchIsTicked) {
    auto window = open();
    // The tick follows the current skin, moving from 1 to 12.
    EXPECT_EQ(ticked(*window), std::vector<int>{1});
    click(*window, L"btn_skin_12");
    EXPECT_EQ(ticked(*window), std::vector<int>{12});
}

// Any number is broadcast and saved, also one no button shows (which then
// disables none); user data that is no number picks nothing.
TEST_F(WndShowSkinTest, AnyNumberedButtonPicksItsSkinAndOthersNothing) {
    SkinCounter receiver;
    context.m_skinObserver.addReceiver(&receiver);
    auto window = open();
    // Of these user data values, only "-3" and "40" are whole integers ("5x" is refused), so only
    // they are broadcast, in order, and the last one is saved.
    for (const wchar_t* data : {L"", L"five", L"-3", L"5x", L"40"}) {
        ui::CButtonUI odd;
        odd.SetName(L"btn_skin_odd");
        odd.SetUserData(data);
        window->GetPaintManager().SendNotify(&odd, L"click");
    }
    EXPECT_EQ(receiver.skins, (std::vector<int>{-3, 40}));
    EXPECT_EQ(context.m_pConfig->loadSkin(), 40);
    // No button has skin 40, so none is disabled.
    EXPECT_TRUE(disabled(*window).empty());
    click(*window, L"btn_close");
    EXPECT_TRUE(closed(*window));
    context.m_skinObserver.removeReceiver(&receiver);
}

}  // namespace
