// The user card through the popup manager, offscreen: one card kept for the
// run, shown again for each user, following skin changes.
#include "frame/AppPopupMgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "account/WndUserInfo.h"
#include "controls/tests/OffscreenClientKit.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

class PopupUserInfo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        // The installed root is used in place, unlike the chat fixtures, since these tests save
        // nothing.
        context.init(kittest::InstalledRoot().wstring() + L"/");
        ASSERT_TRUE(owner.Create({}, L"owner"));
        owner.ShowWindow();
        // Two members are added to the current room, so the card can look them up by id.
        for (auto [id, name] : {std::pair{20001, L"小张"}, std::pair{20002, L"小李"}}) {
            auto member = std::make_shared<CUserObj>();
            member->setUserId(id);
            member->setUserName(name);
            context.getCurrentRoom()->addUser(id, member);
        }
    }
    void TearDown() override {
        owner.Close();
        uitest::Pump();
    }
    static std::wstring text(CWndUserInfo& card, const wchar_t* name) {
        ui::CControlUI* control = card.GetPaintManager().FindControl(name);
        return control ? control->GetText() : L"<none>";
    }

    CAppContext context;
    // The fixture's own broadcaster, handed to the manager so it can register the card it keeps.
    SkinObserver skins;
    uitest::TestWindow owner{L"<Window size='400,300'><VerticalLayout name='root'/></Window>"};
};

TEST_F(PopupUserInfo, OneCardShowsEachUserAskedFor) {
    // The manager is made inside the test, so it and the card it keeps are destroyed before the
    // fixture's context.
    CAppPopupMgr popups(&skins, &context);
    popups.showUserInfo(owner.GetHWND(), 20001);
    CWndUserInfo* card = popups.findKept<CWndUserInfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->IsWindowVisible());
    EXPECT_EQ(text(*card, L"label_user_name"), L"小张");

    // The card is hidden first, so the next call must show it again as well as fill it.
    card->ShowWindow(false, false);
    popups.showUserInfo(owner.GetHWND(), 20002);
    // Asking for another user reuses the same card and refills its labels.
    EXPECT_EQ(popups.findKept<CWndUserInfo>(), card);
    EXPECT_TRUE(card->IsWindowVisible());
    EXPECT_EQ(text(*card, L"label_user_name"), L"小李");
}

TEST_F(PopupUserInfo, CardFollowsTheSkin) {
    CAppPopupMgr popups(&skins, &context);
    popups.showUserInfo(owner.GetHWND(), 20001);
    CWndUserInfo* card = popups.findKept<CWndUserInfo>();
    ASSERT_NE(card, nullptr);
    // The broadcast must reach the kept card. The card's changeskin control then gets a frame
    // image named after skin 5.
    skins.broadcast(SkinChangedParam{5});
    const std::wstring frame = card->GetPaintManager().FindControl(L"changeskin")->GetBkImage();
    EXPECT_NE(frame.find(L"pf5.png"), std::wstring::npos) << frame;
}

}  // namespace
